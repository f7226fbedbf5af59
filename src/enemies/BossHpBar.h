#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/OwnedTween.h"

class Enemy;
class SpriteRenderer;

// The small hit-point bar every enemy carries: the remaining part, and a white band over the part just
// lost that catches up and fades. Its three pieces are renderers on the enemy's own object, placed by
// their renderer offsets, and are shown while the enemy lives.
class BossHpBar : public Component {
public:
    static constexpr float CATCH_UP_TIME = 0.2f;
    static constexpr float FADE_TIME = 0.1f;

    // Set on the template; the band and the fill are scaled horizontally from their left edge.
    SpriteRenderer* back = nullptr;
    SpriteRenderer* bar = nullptr;
    SpriteRenderer* whiteFlash = nullptr;
    Enemy* Owner = nullptr;

    void Init(Enemy* _owner);
    void Despawn();
    void OnHpChange(bool shocked, bool crit);

private:
    void Show(bool shown);
    void StopBand();
    void Fade();

    uint64_t damageConnection_ = 0;
    // Every hit starts the band anew, so a crowd under fire starts thousands a second: the bar keeps
    // their tweens rather than taking pooled ones.
    OwnedTween catchUp_;
    OwnedTween fade_;
};
