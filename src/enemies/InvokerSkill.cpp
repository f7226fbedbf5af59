/*
 * Alternates two zone patterns, with aroundPlayer remembering which came last. OnInterval asks the
 * base class to start the skill if it is idle, and ExcuteSkill places the zones and reports the
 * end.
 */
#include "enemies/InvokerSkill.h"

#include "services/Helper.h"

void InvokerSkill::Configure(const EnemySkillConfig& config, const Scene& scene) {
    EnemyAttackSkill::Configure(config, scene);
    zoneDamagePrefabs = Find(scene, config.zoneDamagePrefabs);
    zoneDamageScale = config.zoneDamageScale;
    aroundNumb = config.aroundNumb;
    aroundDistance = config.aroundDistance;
    aroundPlayerNumb = config.aroundPlayerNumb;
    aroundPlayerDistance = config.aroundPlayerDistance;
}

void InvokerSkill::OnInit() {
    EnemyAttackSkill::OnInit();
    aroundPlayer = false;
}

void InvokerSkill::OnInterval() {
    EnemyAttackSkill::OnInterval();
    StartSkillIfIdle();
}

void InvokerSkill::ExcuteSkill() {
    // Flipped before it is read, so the false set by OnInit makes the ring come first.
    aroundPlayer = !aroundPlayer;
    if (zoneDamagePrefabs != nullptr) {
        if (aroundPlayer) {
            RingAroundPlayer();
        } else {
            ScatterAroundSelf();
        }
    }
    SkillDone();
}

void InvokerSkill::RingAroundPlayer() {
    // Read once, so the whole ring shares one centre even though its zones do not follow the
    // player.
    const Vector3 player = PlayerPosition();
    ForRing(aroundPlayerNumb, [&](float angle) {
        const Vector3 pos = Helper::GetPositionFromAngle(player, angle, aroundPlayerDistance);
        PlaceZone(*zoneDamagePrefabs, pos, zoneDamageScale, 0.0f, false);
    });
}

void InvokerSkill::ScatterAroundSelf() {
    const Vector3 self = SkillPosition();
    for (int i = 0; i < aroundNumb; ++i) {
        // The random point lies within one unit, so aroundDistance is the largest reach: (0.5,
        // -0.5) at a distance of 4 becomes (2, -2).
        const Vector2 offset = Helper::InsideUnitCircle() * aroundDistance;
        PlaceZone(*zoneDamagePrefabs, {self.x + offset.x, self.y + offset.y, 0.0f}, zoneDamageScale, 0.0f,
                  false);
    }
}
