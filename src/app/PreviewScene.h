#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/InputListener.h"
#include "platform/Vector2.h"

class Scene;
class SpriteCache;
class Transform;

// The arena the hosts open until the run itself is wired in: a tiled ground inside a border, a hero
// steered by dragging or by WASD/arrows, a few slimes circling it and coins, followed by the camera.
class PreviewScene : public Behaviour, public InputListener {
public:
    static constexpr float ARENA_HALF_SIZE = 12.0f;
    static constexpr float HERO_SPEED = 4.0f;

    static PreviewScene* Build(Scene& scene, const SpriteCache& sprites);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool OnPointerEvent(const PointerEvent& event) override;

private:
    Vector2 KeyboardDirection() const;
    void MoveHero(const Vector2& direction);
    void MoveSlimes();

    Transform* hero_ = nullptr;
    std::vector<Transform*> slimes_;
    Vector2 dragDirection_{};
};
