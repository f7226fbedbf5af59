/*
 * Answers placement questions from half the box's size and fades the ground's tint.
 */
#include "arena/MapController.h"

#include <algorithm>

#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "platform/SpriteRenderer.h"

Vector2 MapController::HalfSize() const {
    return mapBox != nullptr ? mapBox->size() * 0.5f : Vector2{};
}

Vector2 MapController::ClampInMap(const Vector2& input) const {
    const Vector2 half = HalfSize();
    // With no box the half size is zero, so every input lands on the origin.
    return {std::clamp(input.x, -half.x, half.x), std::clamp(input.y, -half.y, half.y)};
}

Vector2 MapController::GetRandomItemPos() const {
    const Vector2 half = HalfSize();
    Random& random = engine().random();
    // A box 20 wide gives x from -9 to 9.
    const float x = random.Range(ITEM_MARGIN - half.x, half.x - ITEM_MARGIN);
    const float y = random.Range(ITEM_MARGIN - half.y, half.y - ITEM_MARGIN);
    return {x, y};
}

void MapController::SetBG(const Color& co) {
    if (bg == nullptr) return;
    Scheduler& scheduler = engine().scheduler();
    // A fade from an earlier call may still be running and would fight over the colour.
    scheduler.KillTweens(static_cast<const ColorTarget*>(bg));
    scheduler.TweenColor(*bg, co, BG_TWEEN_TIME);
}
