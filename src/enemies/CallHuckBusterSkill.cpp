/*
 * Waits for its owner's death, then spawns another enemy one screen height above the skill's
 * position and tweens it down. OnInit starts the listening, and OnOwnerdie stops it and calls
 * ExcuteSkill directly, with no interval involved. One effect plays at the spawn, the other at the
 * landing.
 */
#include "enemies/CallHuckBusterSkill.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPool.h"
#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"
#include "services/Helper.h"
#include "services/ResolutionManager.h"

void CallHuckBusterSkill::Configure(const EnemySkillConfig& config, const Scene& scene) {
    EnemyAttackSkill::Configure(config, scene);
    huckBuster = Find(scene, config.huckBuster);
    fxExplose1 = Find(scene, config.fxExplose1);
    fxExplose2 = Find(scene, config.fxExplose2);
    timeDrop = config.timeDrop;
}

void CallHuckBusterSkill::OnInit() {
    ListenToOwnerDeath();
    EnemyAttackSkill::OnInit();
}

// Stops listening before the drop, so one death brings one ally.
void CallHuckBusterSkill::OnOwnerdie() {
    StopListeningToOwnerDeath();
    ExcuteSkill();
}

void CallHuckBusterSkill::ExcuteSkill() {
    if (huckBuster == nullptr) return;
    const Vector3 landing = SkillPosition();
    const ResolutionManager* screen = ResolutionManager::Instance();
    // Without a ResolutionManager the height is 0: the ally appears at its landing point and still
    // waits out timeDrop.
    const float height = screen != nullptr ? screen->ScreenTopEdge() - screen->ScreenBottomEdge() : 0.0f;
    Enemy* dropped = EnemyPool::SpawnEnemy(*huckBuster, {landing.x, landing.y + height, 0.0f});
    PlayEffect(fxExplose1, landing);
    // The first effect has already played by now; without an enemy nothing falls and no landing
    // follows.
    if (dropped == nullptr) return;
    // Marks the mover as carried by a tween for the whole fall; only the tween's completion clears
    // it.
    dropped->mover->movingOnTween = true;
    // The boss is gone by the time it lands, so the landing keeps what it needs itself; a despawn of the
    // newcomer mid-fall kills the tween with it.
    const Template* landFx = fxExplose2;
    // Linear keeps the fall at one speed: a height of 10 over 0.5 seconds is 20 units per second.
    engine()
        .scheduler()
        .TweenMove(dropped->transform(), landing, timeDrop)
        .SetEase(Ease::Linear)
        .OnComplete([dropped, landFx, landing] {
            dropped->mover->movingOnTween = false;
            if (landFx != nullptr) Helper::SpawnEffect(*landFx, landing, nullptr, 1.0f);
        });
}
