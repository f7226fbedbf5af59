#pragma once

#include <cstdint>

#include "platform/Component.h"

class Enemy;
class SpriteRenderer;

// The small hit-point bar every enemy carries: the remaining part, and a white band over the part just
// lost that catches up and fades. It sits on its own child object, which is shown while the enemy lives.
class BossHpBar : public Component {
public:
    static constexpr float CATCH_UP_TIME = 0.2f;
    static constexpr float FADE_TIME = 0.1f;

    // Set on the template; both are scaled horizontally from their left edge.
    SpriteRenderer* bar = nullptr;
    SpriteRenderer* whiteFlash = nullptr;
    Enemy* Owner = nullptr;

    void Init(Enemy* _owner);
    void Despawn();
    void OnHpChange(bool shocked, bool crit);

private:
    void KillTweens();

    uint64_t damageConnection_ = 0;
};
