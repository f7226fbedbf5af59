#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Sprite.h"

class SpriteRenderer;

// The small health bar over the player during a run: its fill is scaled across by the share of health
// left.
class HpBarPlayer : public Behaviour {
public:
    void OnDestroy() override { Unsubscribe(); }

    void Init();
    void Despawn();
    void OnHpChange();

    // Pivoted on its left edge, so scaling shortens it toward the left.
    SpriteRenderer* bar = nullptr;
    Sprite fullHpSprite;
    Sprite lowHpSprite;

private:
    void Unsubscribe();

    uint64_t subscription_ = 0;
};
