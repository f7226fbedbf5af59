#pragma once

#include <cstdint>

#include "platform/Ref.h"
#include "weapons/WeaponBullet.h"

class AnimationEffect;
class SpriteRenderer;

// A thrown bottle that breaks at its first hit or where its flight ends and leaves a fire burning
// there for a few seconds. The fire strikes everything around it once a second while the run is in
// play, never critically and without the weapon's on-hit effects.
class MolotovBullet : public WeaponBullet {
public:
    // Seconds the fire burns; it strikes at the start of each of them.
    static constexpr int32_t BURN_SECONDS = 5;
    static constexpr float STRIKE_INTERVAL = 1.0f;

    void ApplyLook(const WeaponLook& look, const Scene& scene) override;
    // The straight flight, the bottle spinning by rotateAngle over it.
    void ShotBullet() override;
    void Hit(FoodCan& can) override;
    void Hit(Enemy& enemy) override;
    void OnMaxDistance() override { StartBurn(); }
    // Also puts out a fire still burning, as when the pools are cleared.
    void Despawn() override;

    SpriteRenderer* icon = nullptr;
    float rotateAngle = 0.0f;
    const Template* exploseFx = nullptr;
    const Template* fadeFx = nullptr;
    const Template* groundFx = nullptr;
    // The burning fire's effect, none before the bottle breaks.
    Ref<AnimationEffect> currentFx;
    bool explosed = false;

private:
    void StartBurn();
    void OnBurnSecond();
    void Strike() const;
    void TimeOut();
    void RemoveFire();

    // The fire's diameter, fixed when it starts: its weapon may be gone before it is out.
    float burnRange_ = 0.0f;
    int32_t burntSeconds_ = 0;
};
