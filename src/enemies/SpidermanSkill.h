#pragma once

#include "enemies/EnemyAttackSkill.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

class SpidermanRope;

// The boss's entrance: it swings in on a rope from the top of the screen, lets go and lands with a spin
// near where it started.
class SpidermanSkill : public EnemyAttackSkill {
public:
    // Seconds of each part of the entrance.
    static constexpr float ROPE_THROW_TIME = 0.2f;
    static constexpr float SWING_TIME = 1.0f;
    static constexpr float LANDING_TIME = 1.0f;
    static constexpr float HANG_ANGLE = -90.0f;
    static constexpr float LANDING_SPIN = 1080.0f;
    // The anchor sits this far above the top of the screen.
    static constexpr float ANCHOR_ABOVE_SCREEN = 2.0f;

    const Template* spidermanRopePrefabs = nullptr;
    float offsetPos = 2.0f;

    void Configure(const EnemySkillConfig& config, const Scene& scene) override;
    void OnInit() override;
    void ExcuteSkill() override;
    void OnDisable() override;

private:
    Vector3 PickAnchor() const;
    void Swing();
    void Land();
    void ReleaseRope();

    Ref<SpidermanRope> rope_;
    Vector3 ropeOffset_{};
};
