/*
 * Runs one pooled zone from warning to strike. InitKillZone sizes it, ties it to its owner's
 * death, lists it with the spawner and starts the icon's growth, whose completion calls
 * CastDamage. The strike, the owner's death and a plain disable all pass through Leave, which
 * takes back the connection, the listing and the tween. The listed_ flag marks a zone as live.
 */
#include "enemies/EnemyZoneDamage.h"

#include <algorithm>

#include "core/PhysicsLayers.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "player/Player.h"
#include "services/AnimationEffect.h"
#include "services/Helper.h"

namespace {

// The player's body and whatever else shares its layer (the weapons' hurt boxes).
constexpr int OVERLAP_CAPACITY = 16;

}  // namespace

void EnemyZoneDamage::InitKillZone(Enemy* e, float _SkillDamge, float _skillDelay, float _size, float angle,
                                   bool _follow) {
    Owner = e;
    follow = _follow;
    // Measured from where the zone stands now, so the caller must position it first. A zone at (5,
    // 2) with its owner at (3, 2) keeps an offset of (2, 0), which Update adds to the owner's
    // position.
    if (follow && Owner != nullptr) cachedPos = transform().position() - Owner->transform().position();
    transform().SetRotation(angle);
    delayCast = _skillDelay;
    damageCast = _SkillDamge;
    size = _size;
    transform().SetLocalScale({size, size, size});
    childIcon->SetLocalScale({0.0f, 0.0f, 0.0f});
    if (Owner != nullptr) {
        if (ownerDieConnection_ != 0) Owner->OnEnemyDie.Disconnect(ownerDieConnection_);
        ownerDieConnection_ = Owner->OnEnemyDie.Connect([this](Enemy* dead) { OnOwnerDie(dead); });
    }
    // A second InitKillZone on a live zone must not list it twice.
    if (!listed_) {
        if (EnemySpawner* spawner = EnemySpawner::Instance()) {
            // Added before the reserve below so that the count includes this zone: the third one
            // listed reserves for three.
            spawner->AddZone(this);
            // Every warning zone strikes once, possibly together with the others.
            if (fx != nullptr) Helper::ReserveEffect(*fx, spawner->listZoneDamage.size());
        }
        listed_ = true;
    }
    // Only TimeLeft reads this; the strike itself comes from the tween's completion, which uses
    // the same delay.
    castAt_ = Time::time() + delayCast;
    engine()
        .scheduler()
        .TweenScale(*childIcon, {1.0f, 1.0f, 1.0f}, delayCast)
        .SetEase(Ease::Linear)
        .OnComplete([this] { CastDamage(); });
}

float EnemyZoneDamage::TimeLeft() const {
    return std::max(0.0f, static_cast<float>(castAt_ - Time::time()));
}

void EnemyZoneDamage::Update() {
    if (follow && Owner != nullptr && listed_)
        transform().SetPosition(Owner->transform().position() + cachedPos);
}

void EnemyZoneDamage::OnOwnerDie(Enemy* /*e*/) {
    Despawn();
}

// Despawn comes last, as the effect still needs the zone's position and rotation. Owner may be
// null when it is passed to TakeHit.
void EnemyZoneDamage::CastDamage() {
    if (PlayerInside()) {
        if (Player* player = Player::Instance()) player->TakeHit(damageCast, Owner);
    }
    if (fx != nullptr) {
        if (AnimationEffect* effect =
                Helper::SpawnEffect(*fx, transform().position(), nullptr, fxScale * size))
            effect->transform().SetRotation(transform().rotation());
    }
    Despawn();
}

bool EnemyZoneDamage::PlayerInside() const {
    const Player* player = Player::Instance();
    if (player == nullptr) return false;
    const Vector3 p = transform().position();
    const Vector2 center{p.x, p.y};
    const uint32_t mask = PhysicsLayers::Mask("Player");
    Collider2D* hits[OVERLAP_CAPACITY];
    Physics2D& physics = engine().physics();
    // The template's shape is scaled by size: a circleRadius of 1.5 at size 2 tests a radius of 3.
    const int count = IsCircle()
                          ? physics.OverlapCircle(center, circleRadius * size, mask, hits, OVERLAP_CAPACITY)
                          : physics.OverlapBox(center, boxSize * size, transform().rotation(), mask, hits,
                                               OVERLAP_CAPACITY);
    for (int i = 0; i < count; ++i) {
        // Sharing the player's layer is not enough: only a collider on the player's own game
        // object counts, so a weapon's hurt box inside the zone does not.
        if (&hits[i]->gameObject() == &player->gameObject()) return true;
    }
    return false;
}

void EnemyZoneDamage::Despawn() {
    Leave();
    PoolingObject::Despawn();
}

// Catches a zone that is disabled without Despawn; after a Despawn, this second Leave finds
// nothing left to undo.
void EnemyZoneDamage::OnDisable() {
    Leave();
    PoolingObject::OnDisable();
}

void EnemyZoneDamage::Leave() {
    if (Owner != nullptr && ownerDieConnection_ != 0) Owner->OnEnemyDie.Disconnect(ownerDieConnection_);
    ownerDieConnection_ = 0;
    if (!listed_) return;
    listed_ = false;
    // Without this, the growth would finish on a zone already back in the pool and strike from
    // there.
    engine().scheduler().KillTweens(childIcon);
    if (EnemySpawner* spawner = EnemySpawner::Instance()) spawner->RemoveZone(this);
}
