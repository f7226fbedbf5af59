/*
 * Builds a small playable arena and moves its hero and slimes. Build lays the ground, creates the
 * sprites and points the camera at the hero; it also fills hero_ and slimes_, which Update relies
 * on. Pointer events only store a direction in dragDirection_, and Update applies it on the next
 * frame unless a movement key is held. The hero moves before the slimes, so their ring is centred
 * on his new position.
 */
#include "app/PreviewScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Constant.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FollowCamera.h"
#include "platform/Input.h"
#include "platform/PointerEvent.h"
#include "platform/Scene.h"
#include "platform/SpriteCache.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/Time.h"
#include "services/Helper.h"

namespace {
constexpr float TILE = 2.0f;
constexpr int SLIME_COUNT = 6;
constexpr float DRAG_DEAD_ZONE = 12.0f;

// The name serves both as the object's name and as the key of its sprite. The sorting order is
// derived from the position, so anything that moves later must set it again.
SpriteRenderer* AddSprite(Scene& scene, const SpriteCache& sprites, const char* name, const Vector3& at,
                          std::string_view layer, Transform* parent = nullptr) {
    GameObject* go = scene.CreateGameObject(name, parent);
    go->transform().SetPosition(at);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprites.Find(name));
    renderer->SetSortingLayer(Constant::SortingLayerIndex(layer));
    renderer->SetSortingOrder(Helper::GetSorting(at));
    return renderer;
}

void BuildGround(Scene& scene, const SpriteCache& sprites) {
    // 12 / 2 gives 6 tiles on each side of the origin, so x and y run from -6 to 5. The half step
    // puts tile centres at -11, -9 and so on to 11, and the tiles cover exactly -12 to 12.
    int tiles = static_cast<int>(PreviewScene::ARENA_HALF_SIZE / TILE);
    for (int x = -tiles; x < tiles; ++x) {
        for (int y = -tiles; y < tiles; ++y) {
            AddSprite(scene, sprites, "ground_tile", {(x + 0.5f) * TILE, (y + 0.5f) * TILE, 0}, "BackGround");
        }
    }
    // The border pieces are centred at 12.5, half a unit beyond the limit that MoveHero clamps to.
    // Each step of t places one piece on all four sides.
    float edge = PreviewScene::ARENA_HALF_SIZE + 0.5f;
    for (float t = -edge; t <= edge; t += 1.0f) {
        for (const Vector3& at : {Vector3{t, edge, 0}, Vector3{t, -edge, 0}, Vector3{edge, t, 0}, Vector3{-edge, t, 0}}) {
            AddSprite(scene, sprites, "arena_border", at, "Obstacle");
        }
    }
}
}  // namespace

PreviewScene* PreviewScene::Build(Scene& scene, const SpriteCache& sprites) {
    BuildGround(scene, sprites);
    GameObject* root = scene.CreateGameObject("PreviewScene");
    auto* preview = root->AddComponent<PreviewScene>();
    preview->hero_ = &AddSprite(scene, sprites, "hero_preview", {0, 0, 0}, "Object")->transform();
    for (int i = 0; i < SLIME_COUNT; ++i) {
        // Six slimes stand 60 degrees apart on a circle of radius 5, each with a coin further out
        // in the same direction, at radius 8.
        float angle = static_cast<float>(i) * 6.2831853f / SLIME_COUNT;
        Vector3 at{std::cos(angle) * 5.0f, std::sin(angle) * 5.0f, 0};
        preview->slimes_.push_back(&AddSprite(scene, sprites, "slime_preview", at, "Object")->transform());
        AddSprite(scene, sprites, "coin_preview", at * 1.6f, "Object");
    }

    // As a child of the hero, the title keeps its offset above him while he moves.
    GameObject* label = scene.CreateGameObject("Title", preview->hero_);
    label->transform().SetLocalPosition({0, 2.2f, 0});
    auto* text = label->AddComponent<TextRenderer>();
    text->SetText("Morvane Survival");
    text->SetSize(0.6f);
    text->SetSortingLayer(Constant::SortingLayerIndex("UI"));

    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(9.0f);
    auto* follow = cameraObject->AddComponent<FollowCamera>();
    follow->SetCamera(camera);
    follow->SetTarget(preview->hero_);
    follow->SetSoftZoneWidth(0.2f);
    follow->SetSoftZoneHeight(0.2f);
    // Snapping comes after the camera and target are set, so the view starts on the hero instead
    // of travelling to him.
    follow->SnapToTarget();
    return preview;
}

void PreviewScene::OnEnable() { engine().input().AddListener(*this, Input::WORLD_PRIORITY); }

// Pairs with OnEnable, so the input does not keep calling a disabled scene.
void PreviewScene::OnDisable() { engine().input().RemoveListener(*this); }

bool PreviewScene::OnPointerEvent(const PointerEvent& event) {
    // The drag is measured from where the press began, not from the last event, so holding the
    // pointer still away from that point keeps the hero walking. Up, or a drag of 12 units or
    // less, stops him.
    Vector2 drag = event.position - event.pressPosition;
    bool steering = event.phase != PointerPhase::Up && drag.Magnitude() > DRAG_DEAD_ZONE;
    // Canvas y grows downward, the world's upward.
    dragDirection_ = steering ? Vector2{drag.x, -drag.y}.Normalized() : Vector2{};
    return true;
}

Vector2 PreviewScene::KeyboardDirection() const {
    const Input& input = engine().input();
    Vector2 d;
    if (input.IsKeyHeld("a") || input.IsKeyHeld("left")) d.x -= 1;
    if (input.IsKeyHeld("d") || input.IsKeyHeld("right")) d.x += 1;
    if (input.IsKeyHeld("w") || input.IsKeyHeld("up")) d.y += 1;
    if (input.IsKeyHeld("s") || input.IsKeyHeld("down")) d.y -= 1;
    // Opposite keys cancel out, and normalizing keeps diagonals from being faster: (1, 1) becomes
    // about (0.71, 0.71).
    return d.Normalized();
}

void PreviewScene::Update() {
    Vector2 keys = KeyboardDirection();
    MoveHero(keys.SqrMagnitude() > 0 ? keys : dragDirection_);
    MoveSlimes();
}

void PreviewScene::MoveHero(const Vector2& direction) {
    // Scaling by the frame time makes the speed 4 units per second at any frame rate.
    Vector3 p = hero_->position() + direction.ToVector3() * (HERO_SPEED * Time::deltaTime());
    p.x = std::clamp(p.x, -ARENA_HALF_SIZE, ARENA_HALF_SIZE);
    p.y = std::clamp(p.y, -ARENA_HALF_SIZE, ARENA_HALF_SIZE);
    hero_->SetPosition(p);
    hero_->gameObject().GetComponent<SpriteRenderer>()->SetSortingOrder(Helper::GetSorting(p));
}

void PreviewScene::MoveSlimes() {
    float t = static_cast<float>(Time::time());
    for (size_t i = 0; i < slimes_.size(); ++i) {
        // The angle comes from the total time rather than from a running sum, so the slimes stay
        // evenly spaced. At 0.6 radians per second a full turn takes about 10.5 seconds.
        float angle = t * 0.6f + static_cast<float>(i) * 6.2831853f / static_cast<float>(slimes_.size());
        Vector3 p = hero_->position() + Vector3{std::cos(angle), std::sin(angle), 0} * 4.0f;
        slimes_[i]->SetPosition(p);
        slimes_[i]->gameObject().GetComponent<SpriteRenderer>()->SetSortingOrder(Helper::GetSorting(p));
        // The slimes circle counterclockwise, so in the upper half, where the sine is positive,
        // they move left relative to the hero and are flipped.
        slimes_[i]->gameObject().GetComponent<SpriteRenderer>()->SetFlipX(std::sin(angle) > 0);
    }
}
