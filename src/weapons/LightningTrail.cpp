/*
 * Stretches one sprite into a line between two points. SpawnLine gets the effect and hands it to
 * SetLine, which places, turns and scales it; MakeTemplate puts this component on the root so that
 * the cast in SpawnLine succeeds.
 */
#include "weapons/LightningTrail.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "services/Helper.h"

namespace {

constexpr float MIN_LENGTH = 0.00001f;

}  // namespace

void LightningTrail::SetLine(const Vector3& start, const Vector3& end) {
    Vector3 along = end - start;
    along.z = 0.0f;
    const float length = along.Magnitude();
    transform().SetPosition((start + end) * 0.5f);
    // Points that coincide give no direction, so the line lies at angle zero.
    transform().SetRotation(length > MIN_LENGTH ? Helper::Get2DAngle(along) : 0.0f);
    const float width = spr != nullptr && spr->sprite().valid() ? spr->sprite().worldSize().x : 0.0f;
    // Without a sprite width there is nothing to divide by, and the scale stays as it was.
    if (width <= 0.0f) return;
    const Vector3 scale = transform().localScale();
    // A sprite 2 units wide between points 6 apart gets an x scale of 3. The scale is replaced,
    // not multiplied, so earlier stretches do not add up.
    transform().SetLocalScale({length / width, scale.y, scale.z});
}

void LightningTrail::SpawnLine(const Template& line, const Vector3& start, const Vector3& end) {
    auto* trail = dynamic_cast<LightningTrail*>(Helper::SpawnEffect(line, start, nullptr, 1.0f));
    if (trail != nullptr) trail->SetLine(start, end);
}

Template LightningTrail::MakeTemplate(const EffectConfig& config, const SpriteCache& sprites) {
    return AnimationEffect::MakeTemplate(config, sprites, [](GameObject& root) -> AnimationEffect* {
        return root.AddComponent<LightningTrail>();
    });
}
