/*
 * Plays the entrance as a chain of tweens, each started when the one before completes: throw the
 * rope, swing, then land. OnInit sets it off. rope_ carries the rope from step to step, and
 * movingOnTween is raised on the owner's mover at the start and lowered when the landing spin
 * ends.
 */
#include "enemies/SpidermanSkill.h"

#include <cmath>

#include "enemies/Enemy.h"
#include "enemies/EnemyMover.h"
#include "enemies/SpidermanRope.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"
#include "services/Helper.h"
#include "services/ResolutionManager.h"

void SpidermanSkill::Configure(const EnemySkillConfig& config, const Scene& scene) {
    EnemyAttackSkill::Configure(config, scene);
    spidermanRopePrefabs = Find(scene, config.spidermanRopePrefabs);
    offsetPos = config.offsetPos;
}

void SpidermanSkill::OnInit() {
    EnemyAttackSkill::OnInit();
    ExcuteSkill();
}

Vector3 SpidermanSkill::PickAnchor() const {
    const ResolutionManager* screen = ResolutionManager::Instance();
    if (screen == nullptr) return SkillPosition();
    // offsetPos keeps the anchor in from both sides: edges at -5 and 5 with an offset of 2 give x
    // from -3 to 3.
    const float x =
        engine().random().Range(screen->ScreenLeftEdge() + offsetPos, screen->ScreenRightEdge() - offsetPos);
    return {x, screen->ScreenTopEdge() + ANCHOR_ABOVE_SCREEN, 0.0f};
}

void SpidermanSkill::ExcuteSkill() {
    if (spidermanRopePrefabs == nullptr) return;
    Owner->mover->movingOnTween = true;
    const Vector3 start = SkillPosition();
    SpidermanRope* rope = Helper::Spawn<SpidermanRope>(*spidermanRopePrefabs, start, nullptr);
    if (rope == nullptr) {
        Owner->mover->movingOnTween = false;
        return;
    }
    rope_ = rope;
    const Vector3 anchor = PickAnchor();
    // Points from the anchor back to the boss, so when the rope's origin reaches the anchor its
    // free end is at start. A start of (0, 0) and an anchor of (3, 4) stretch the rope to 5.
    const Vector3 span = start - anchor;
    rope->transform().SetLocalScale({std::sqrt(span.x * span.x + span.y * span.y), 1.0f, 1.0f});
    rope->transform().SetRotation(Helper::Get2DAngle(span));
    engine().scheduler().TweenMove(rope->transform(), anchor, ROPE_THROW_TIME).OnComplete([this] {
        Swing();
    });
}

// The rope keeps its place relative to the player, and the boss hangs at its free end.
void SpidermanSkill::Swing() {
    SpidermanRope* rope = rope_.get();
    if (rope == nullptr) return;
    ropeOffset_ = rope->transform().position() - PlayerPosition();
    const float from = rope->transform().rotation();
    // Adding the difference ends the turn at HANG_ANGLE: from -120 the rope turns 30 to reach -90.
    const float to = from + Helper::Get180Anlge(HANG_ANGLE - from);
    engine()
        .scheduler()
        .TweenRotate(rope->transform(), to, SWING_TIME)
        .OnUpdate([this] {
            SpidermanRope* held = rope_.get();
            if (held == nullptr) return;
            held->transform().SetPosition(PlayerPosition() + ropeOffset_);
            Owner->transform().SetPosition(held->childTransform->position());
        })
        .OnComplete([this] { Land(); });
}

void SpidermanSkill::Land() {
    ReleaseRope();
    const Vector3 from = SkillPosition();
    // The distance is offsetPos again, measured from the position read after the swing.
    const Vector3 to =
        from + Helper::GetDirectionFromAngle(engine().random().Range(0.0f, 360.0f)) * offsetPos;
    Transform& body = Owner->transform();
    Scheduler& scheduler = engine().scheduler();
    scheduler.TweenJump(body, {to.x, to.y, 0.0f}, offsetPos, 1, LANDING_TIME);
    scheduler.TweenRotate(body, body.rotation() + LANDING_SPIN, LANDING_TIME)
        .SetEase(Ease::Linear)
        .OnComplete([this] {
            // LANDING_SPIN is three full turns; the reset leaves the body upright with no turns
            // added to its angle.
            Owner->transform().SetRotation(0.0f);
            Owner->mover->movingOnTween = false;
        });
}

void SpidermanSkill::ReleaseRope() {
    // Land and OnDisable both come here, so the pool check and the cleared reference keep one rope
    // from being despawned twice.
    if (SpidermanRope* rope = rope_.get()) {
        if (!rope->inPool()) rope->Despawn();
    }
    rope_.Reset(nullptr);
}

void SpidermanSkill::OnDisable() {
    ReleaseRope();
    EnemyAttackSkill::OnDisable();
}
