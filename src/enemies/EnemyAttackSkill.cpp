/*
 * Runs the shared cycle of an enemy attack. Init stores the owner and its numbers and starts the
 * timer through OnInit; from then on timer ticks and the player's contact with the trigger reach
 * virtual hooks, where a concrete skill decides to call StartSkill. The wind-up tween ends in
 * ExcuteSkill, and the action must finish with SkillDone to free the owner. OnDisable drops the
 * timer and the connections to the owner, so that nothing carries over into its next life.
 */
#include "enemies/EnemyAttackSkill.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemyPool.h"
#include "enemies/EnemySpriteController.h"
#include "enemies/EnemyZoneDamage.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/SpriteRenderer.h"
#include "player/Player.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"

namespace {

// The colour an enemy turns to as it winds up an attack.
const Color WIND_UP_COLOR{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void EnemyAttackSkill::Configure(const EnemySkillConfig& config, const Scene& scene) {
    bulletPrefabs = Find(scene, config.bulletPrefabs);
    detectRange = config.detectRange;
    ignorePushBack = config.ignorePushBack;
    randomInterval = config.randomInterval;
    interval = config.interval;
    minInterval = config.minInterval;
    maxInterval = config.maxInterval;
    skillPlayTime = config.skillPlayTime;
}

const Template* EnemyAttackSkill::Find(const Scene& scene, const std::string& name) {
    return name.empty() ? nullptr : scene.FindTemplate(name);
}

void EnemyAttackSkill::Init(Enemy* _owner, float _damage, float _bulletSpeed) {
    Owner = _owner;
    damage = _damage;
    bulletSpeed = _bulletSpeed;
    acting_ = false;
    // detectRange is a diameter: 6 gives a circle of radius 3.
    if (enemyRange != nullptr) enemyRange->SetRadius(detectRange * 0.5f);
    OnInit();
}

void EnemyAttackSkill::OnInit() {
    StartTimer();
}

// Drops the previous timer first, so a second call never leaves two running.
void EnemyAttackSkill::StartTimer() {
    disposables.Dispose();
    disposables.Reset();
    Scheduler& scheduler = engine().scheduler();
    if (randomInterval) {
        // The roll overwrites the configured interval, so whoever reads interval later gets the
        // latest roll.
        interval = engine().random().Range(minInterval, maxInterval);
        disposables.Add(scheduler.After(interval, [this] { OnInterval(); }));
    } else {
        disposables.Add(scheduler.Every(interval, [this] { OnInterval(); }));
    }
}

// An override has to call this base version, or a random timer fires once and is never armed
// again.
void EnemyAttackSkill::OnInterval() {
    if (!gameObject().activeInHierarchy()) {
        // A virtual call, so a derived skill's own clean-up runs as well as the timer's.
        OnDisable();
        return;
    }
    // A fixed interval repeats by itself; the random one is a single shot and needs a new roll
    // each time.
    if (!randomInterval) return;
    disposables.Dispose();
    disposables.Reset();
    interval = engine().random().Range(minInterval, maxInterval);
    disposables.Add(engine().scheduler().After(interval, [this] { OnInterval(); }));
}

void EnemyAttackSkill::OnUpdate(float /*t*/) {}

void EnemyAttackSkill::OnTriggerStay2D(Collider2D& other) {
    if (IsPlayer(other)) OnTargetInRange();
}

void EnemyAttackSkill::OnTriggerExit2D(Collider2D& other) {
    if (IsPlayer(other)) OnTargetOutRange();
}

// Only the player's body counts: its weapons' hurt boxes share its layer.
bool EnemyAttackSkill::IsPlayer(const Collider2D& other) const {
    const Player* player = Player::Instance();
    return player != nullptr && &other.gameObject() == &player->gameObject();
}

void EnemyAttackSkill::OnTargetInRange() {}

void EnemyAttackSkill::OnTargetOutRange() {}

// Sets acting_ until SkillDone or OnDisable clears it. Nothing here checks for a wind-up already
// under way; callers do that, for instance through StartSkillIfIdle.
void EnemyAttackSkill::StartSkill() {
    acting_ = true;
    Owner->UseSkill(ignorePushBack);
    // Despawning the owner kills this tween without completing it, so a cut wind-up never fires.
    // Linear, so that how red it is tells the player how soon it strikes.
    engine()
        .scheduler()
        .TweenColor(*Owner->enemySpriteController->spr, WIND_UP_COLOR, skillPlayTime)
        .SetEase(Ease::Linear)
        .OnComplete([this] { ExcuteSkill(); });
}

// Undoes both UseSkill and PauseOwner, so a skill that stopped its owner needs no resume of its
// own.
void EnemyAttackSkill::SkillDone() {
    acting_ = false;
    Owner->SkillDone();
    Owner->enemySpriteController->RunAnimRun();
    Owner->mover->Resume();
}

void EnemyAttackSkill::OnDisable() {
    acting_ = false;
    disposables.Dispose();
    StopAllRoutines();
    StopListeningToOwnerDeath();
    StopListeningToOwnerHits();
}

// The old connection goes first, so listening again after a respawn never makes one death count
// twice.
void EnemyAttackSkill::ListenToOwnerDeath() {
    StopListeningToOwnerDeath();
    dieConnection_ = Owner->OnEnemyDie.Connect([this](Enemy*) { OnOwnerdie(); });
}

void EnemyAttackSkill::ListenToOwnerHits() {
    StopListeningToOwnerHits();
    hitConnection_ = Owner->OnTakeDamage.Connect([this](bool, bool) { OnOwnerTakeHit(); });
}

// A connection of 0 means not listening. Owner is null until the first Init, and OnDisable may
// come before that.
void EnemyAttackSkill::StopListeningToOwnerDeath() {
    if (Owner != nullptr && dieConnection_ != 0) Owner->OnEnemyDie.Disconnect(dieConnection_);
    dieConnection_ = 0;
}

void EnemyAttackSkill::StopListeningToOwnerHits() {
    if (Owner != nullptr && hitConnection_ != 0) Owner->OnTakeDamage.Disconnect(hitConnection_);
    hitConnection_ = 0;
}

Vector3 EnemyAttackSkill::SkillPosition() const {
    return transform().position();
}

// Without a player this is the skill's own position, so the offset to the player becomes zero
// instead of reading a missing object.
Vector3 EnemyAttackSkill::PlayerPosition() const {
    const Player* player = Player::Instance();
    return player != nullptr ? player->transform().position() : SkillPosition();
}

float EnemyAttackSkill::AngleToPlayer() const {
    return Helper::Get2DAngle(PlayerPosition() - SkillPosition());
}

// Returns null when the pool hands out no bullet; otherwise the bullet is already launched, since
// InitBullet also shoots it.
EnemyBullet* EnemyAttackSkill::Shoot(const Template& t, const Vector2& dir) const {
    EnemyBullet* bullet = EnemyPool::SpawnEnemyBullet(t, SkillPosition());
    if (bullet != nullptr) bullet->InitBullet(damage, bulletSpeed, Owner, dir);
    return bullet;
}

// The step is a whole number of degrees: n = 8 gives 45, while n = 7 gives 51 and leaves a last
// gap of 54.
void EnemyAttackSkill::ShootRing(const Template& t, int n) const {
    ForRing(n, [&](float angle) {
        const Vector3 d = Helper::GetDirectionFromAngle(angle);
        Shoot(t, {d.x, d.y});
    });
}

EnemyZoneDamage* EnemyAttackSkill::PlaceZone(const Template& t, const Vector3& pos, float size, float angle,
                                             bool follow) const {
    auto* zone = Helper::Spawn<EnemyZoneDamage>(t, {pos.x, pos.y, 0.0f}, nullptr);
    if (zone != nullptr) zone->InitKillZone(Owner, damage, skillPlayTime, size, angle, follow);
    return zone;
}

void EnemyAttackSkill::PlayEffect(const Template* fx, const Vector3& pos) const {
    if (fx != nullptr) Helper::SpawnEffect(*fx, pos, nullptr, 1.0f);
}

// Needs Owner, so it does nothing before Init. With 20 active enemies of the owner's kind and
// perOwner 2 it reserves 40 copies.
void EnemyAttackSkill::ReserveEffect(const Template* fx, size_t perOwner) const {
    const ObjectPooler* pooler = ObjectPooler::Instance();
    if (fx == nullptr || pooler == nullptr || Owner == nullptr) return;
    Helper::ReserveEffect(*fx, perOwner * pooler->ActiveCount(Owner->poolingKey));
}

void EnemyAttackSkill::StartSkillIfIdle() {
    if (gameObject().activeInHierarchy() && !IsActing()) StartSkill();
}

void EnemyAttackSkill::PauseOwner() const {
    Owner->mover->Pause();
    Owner->enemySpriteController->Pause();
}

int EnemyAttackSkill::RandomWholeAngle() const {
    return engine().random().Range(0, 360);
}
