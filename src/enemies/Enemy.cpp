/*
 * Runs an enemy from spawn to its return to the pool. Init resets the state of the previous life,
 * scales the stats by the run's multipliers and connects the rewards and the hit-point bar;
 * OnUpdate then steps the parts. Damage comes in through TakeDamage or InstanceKill, and a death
 * goes through Die, which ends in Despawn. Burning and slowing run on timers that hold a pointer
 * to the enemy, so they must be stopped before the object is reused. isAlive keeps a dead enemy
 * from being hurt, burnt or slowed.
 */
#include "enemies/Enemy.h"

#include <algorithm>

#include "core/RunControl.h"
#include "enemies/BossHpBar.h"
#include "enemies/EnemyAreaStrike.h"
#include "enemies/EnemyAttackSkill.h"
#include "enemies/EnemyDeathListener.h"
#include "enemies/EnemyImpactZone.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemySpriteController.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/Prefetch.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/SpriteRenderer.h"
#include "player/Player.h"
#include "progression/ItemController.h"
#include "services/AnimationEffect.h"
#include "services/Helper.h"
#include "services/SoundManager.h"
#include "services/SpriteManager.h"
#include "stats/StatsController.h"

namespace {

const DataSprite* Sprites() {
    const SpriteManager* manager = SpriteManager::Instance();
    return manager != nullptr ? manager->dataSprite : nullptr;
}

// Outside a run the factor is 1 and the configured hit points apply as they are.
float HpMultiple() {
    const RunControl* run = RunControl::Instance();
    return run != nullptr ? run->GetHPMultiple() : 1.0f;
}

float DamageMultiple() {
    const RunControl* run = RunControl::Instance();
    return run != nullptr ? run->GetDamageMultiple() : 1.0f;
}

}  // namespace

// Whatever an area attack may strike exists once an enemy does.
Enemy::Enemy() {
    if (Engine* world = Engine::Instance()) EnemyAreaStrike::ServeIn(*world);
}

// Slows are percentages and add up: a hit of 30 and an aura of 20 take 50, so a speed of 4 becomes
// 2.
float Enemy::MoveSpeed() const {
    float slow = slowHit ? slowHitValue : 0.0f;
    if (slowAura && StatsController::Instance() != nullptr)
        slow += StatsController::Instance()->FrostAura.Value();
    return (100.0f - slow) * (moveSpeed + moveSpeedAdd) / 100.0f;
}

void Enemy::Init() {
    Player* player = Player::Instance();
    Target = player != nullptr ? &player->transform() : nullptr;
    InitStats();
    enemySpriteController->Init(this);
    isAlive = true;
    slowAura = false;
    slowHit = false;
    // A skill cut short by a despawn never cleared these.
    ignoreFlashHit = false;
    ignorePushBack = false;
    if (EnemyDeathListener* rewards = EnemyDeathListener::Instance()) {
        // Init may come again without a Despawn between; a second connection would pay the rewards
        // of one death twice.
        if (runManagerConnection_ != 0) OnEnemyDie.Disconnect(runManagerConnection_);
        runManagerConnection_ = OnEnemyDie.Connect([rewards](Enemy* e) { rewards->OnEnemyDie(e); });
    }
    hpBar->Init(this);
}

// Without stats it stops at once: the numbers stay as they were, and the impact zone, mover and
// skills are not initialised. With Hp 40 and a multiplier of 1.5, the enemy starts at 60.
void Enemy::InitStats() {
    if (!enemyStats) {
        DebugCustom::LogError("Null Enemy Stats");
        return;
    }
    maxHp = currentHp = enemyStats->Hp * HpMultiple();
    moveSpeed = enemyStats->MoveSpeed;
    moveSpeedAdd = 0.0f;
    impactDamage = enemyStats->Damage * DamageMultiple();
    mass = enemyStats->weight;
    if (impactZone != nullptr) impactZone->SetOwner(this, impactDamage, impactInterval);
    if (mover != nullptr) mover->Init(this);
    InitSkills();
}

// Skills and their stats are paired by index, so both lists need the same length and order. On a
// length mismatch the error is logged and no skill is initialised.
void Enemy::InitSkills() {
    if (skills.empty()) return;
    const std::vector<SkillStats>& stats = enemyStats->Skills;
    if (skills.size() != stats.size()) {
        DebugCustom::LogError("Enemy:" + gameObject().name() + "Skill Lenght Invalid!");
        return;
    }
    const float multiple = DamageMultiple();
    // The run's multiplier scales the damage but not the bullet speed.
    for (size_t i = 0; i < skills.size(); ++i)
        skills[i]->Init(this, stats[i].skillDamage * multiple, stats[i].skillBulletSpeed);
}

void Enemy::OnUpdate(float t, const EnemyFrame& frame) {
    // Read once: nothing moves the enemy before the mover's step.
    const Vector3 position = transform().position();
    enemySpriteController->OnUpdate(position);
    mover->OnUpdate(t, frame, position);
    impactZone->OnUpdate(t);
    impactZone->CheckContact(frame);
    // By index: a skill may end its enemy's life (an egg hatching) during the pass.
    for (size_t i = 0; i < skills.size() && isAlive; ++i) skills[i]->OnUpdate(t);
    enemySpriteController->StepWalk(t);
}

// Loading goes in three stages, each following pointers fetched by the one before: the enemy
// itself, its parts, then the sprite behind a part. This stage only takes addresses and so reads
// nothing that may still be on its way.
void Enemy::PrefetchSelf() const {
    Prefetch(this);
    // The summed sizes cover these members only while they are declared next to each other,
    // starting with enemySpriteController. The line below likewise depends on isAlive coming
    // before Target.
    Prefetch(&enemySpriteController, sizeof(EnemySpriteController*) + sizeof(EnemyMover*) +
                                         sizeof(EnemyImpactZone*) + sizeof(BossHpBar*) + sizeof(skills));
    PrefetchUpTo(&isAlive, &Target);
}

// Reads the enemy's own pointers, so it pays off only some time after PrefetchSelf.
void Enemy::PrefetchParts() const {
    transform().Prefetch();
    enemySpriteController->PrefetchSelf();
    mover->Prefetch();
    Prefetch(impactZone, sizeof(EnemyImpactZone));
}

void Enemy::PrefetchLeaves() const {
    enemySpriteController->PrefetchSprite();
}

namespace {

// Every tick of a fire counts for burning, whoever lit it.
constexpr DamageSource BURN_SOURCE = DamageSource::Shared(DamageSource::BURNING);

// Overkill is not damage dealt: a blow counts for the hit points the enemy still had, and a heal for none.
void CountDamage(const Enemy& enemy, DamageSource source, float hpBefore, float value, bool crit, bool killed) {
    StatsController* stats = StatsController::Instance();
    DamageLedger* ledger = stats != nullptr ? stats->damageLedger() : nullptr;
    if (ledger == nullptr) return;
    // With 10 hit points left, a blow of 25 counts as 10; a heal of 5, passed as -5, counts as 0.
    const float dealt = std::clamp(value, 0.0f, std::max(hpBefore, 0.0f));
    // An enemy marked dontDropOnDie adds its damage to the ledger but not a kill.
    ledger->Count(source, dealt, crit, killed && !enemy.dontDropOnDie);
}

}  // namespace

void Enemy::TakeDamage(float value, float pushBackForce, Transform* target, bool shock, bool crit,
                       DamageSource source) {
    if (!isAlive) return;
    // Doubled before anything else, so the ledger, the hit points and the number on screen all use
    // the same value.
    if (crit) value *= 2.0f;
    // Taken before the blow lands, because Die hands the object back to the pool and the damage
    // text still needs the place.
    const Vector3 position = transform().position();
    const float hpBefore = currentHp;
    currentHp -= value;
    // A negative value heals, and this stops it at full health.
    if (currentHp > maxHp) currentHp = maxHp;
    // Strictly below zero: an enemy left at exactly 0 lives until the next hit.
    const bool killed = currentHp < 0.0f;
    CountDamage(*this, source, hpBefore, value, crit, killed);
    if (killed) {
        Die();
    } else {
        mover->OnTakeHit(pushBackForce, target);
        // The killing blow is heard as the death alone.
        if (value > 0.0f) SoundManager::Play(&SoundManager::enemyHitSfx);
    }
    Helper::ShowTextDamage(value, position, crit ? ETextDamageType::Crit : ETextDamageType::Hit);
    // Also invoked after a killing blow, once Die has returned; by then Despawn has disconnected
    // the hit-point bar.
    OnTakeDamage.Invoke(shock, crit);
}

// isAlive falls first, so that nothing set off by the death, such as the shell's own blast, can
// kill the enemy a second time. OnEnemyDie must be invoked before Despawn, which disconnects the
// rewards.
void Enemy::Die() {
    isAlive = false;
    const Vector3 position = transform().position();
    SoundManager::Play(&SoundManager::enemyDieSfx);
    SpawnDeathEffects(position);
    CheckDeadShell(position);
    OnEnemyDie.Invoke(this);
    Despawn();
}

void Enemy::SpawnDeathEffects(const Vector3& position) {
    const DataSprite* sprites = Sprites();
    if (sprites == nullptr) return;
    Scene& world = scene();
    if (const Template* t = world.FindTemplate(sprites->fxEnemyDie)) {
        if (AnimationEffect* fx = Helper::SpawnEffect(*t, position, nullptr, 1.0f)) {
            // The effect faces the opposite way to the enemy's sprite.
            fx->SetFlipX(!enemySpriteController->spr->flipX());
        }
    }
    if (const Template* t = world.FindTemplate(sprites->fxEnemyDie1))
        Helper::SpawnEffect(*t, position, nullptr, 1.0f);
}

void Enemy::CheckDeadShell(const Vector3& position) {
    const ItemController* items = ItemController::Instance();
    // Drawn before the items are checked, so each death uses up one random number either way. A
    // chance of 25 passes on rolls 0 to 24, and a chance of 0 on none.
    const int roll = engine().random().Range(0, 100);
    if (items == nullptr || !(items->DeadShellChance() > static_cast<float>(roll))) return;
    const DataSprite* sprites = Sprites();
    const float radius = items->DeadShellRadius();
    const Template* fx = sprites != nullptr ? scene().FindTemplate(sprites->enemyExploseFx) : nullptr;
    SoundManager* sound = SoundManager::Instance();
    if (sound != nullptr && sprites != nullptr) sound->PlaySoundFx(sprites->enemyExploseSfx);
    // DeadShellDamage is a percentage of the dead enemy's full hit points: 10 with a MaxHP of 200
    // deals 20. The damage radius is half of DeadShellRadius, while the effect gets the whole
    // value.
    Helper::CastDamage(position, radius * 0.5f, items->DeadShellDamage() * MaxHP() / 100.0f, 0.0f, nullptr,
                       fx, radius, false, false, nullptr, DamageSource::Shared(DamageSource::EXPLOSION));
}

void Enemy::InstanceKill(DamageSource source) {
    // A second death would pay its rewards twice.
    if (!isAlive) return;
    // Passing the current hit points as both the health before and the blow credits the source
    // with all that was left. No damage text or OnTakeDamage follows on this path.
    CountDamage(*this, source, currentHp, currentHp, false, true);
    Die();
}

// A new fire replaces the one burning instead of adding to it, and its duration starts afresh.
void Enemy::AddBurning(float damage) {
    if (!isAlive) return;
    StopBurn();
    // StopBurn has just disposed this container, so it is reset before it takes the new timers.
    burningDispose.Reset();
    Scheduler& scheduler = engine().scheduler();
    const float tick = damage * BURN_TICK_SHARE;
    burningDispose.Add(scheduler.Every(BURN_TICK_INTERVAL,
                                       [this, tick] { TakeDamage(tick, 0.0f, nullptr, false, false, BURN_SOURCE); }));
    burningDispose.Add(scheduler.After(BURN_DURATION, [this] { StopBurn(); }));
    // The first tick comes after both timers are stored: if it kills, Despawn's StopBurn finds
    // them and cancels them. Ticking earlier would leave fresh timers on a dead enemy.
    TakeDamage(tick, 0.0f, nullptr, false, false, BURN_SOURCE);
    // The first tick may have killed it; a dead enemy must not carry the flames into its next life.
    if (isAlive && !burnFx) {
        const DataSprite* sprites = Sprites();
        if (sprites != nullptr) burnFx = AttachEffect(sprites->fxBurn);
    }
}

// Called for a new fire, at the end of the duration, and from Despawn and OnDisable, so it must
// also work when nothing burns and the effect is null.
void Enemy::StopBurn() {
    if (PoolingObject* fx = burnFx.get()) fx->Despawn();
    burnFx.Reset(nullptr);
    burningDispose.Dispose();
}

// The latest slow wins, even a weaker one: 30 followed by 20 leaves 20, for a full SLOW_DURATION.
void Enemy::AddSlowHit(float valueSlow) {
    if (!isAlive) return;
    StopSlow();
    slowHit = true;
    slowHitValue = valueSlow;
    slowHitDispose.Reset();
    slowHitDispose.Add(engine().scheduler().After(SLOW_DURATION, [this] { StopSlow(); }));
    if (!slowFx) {
        const DataSprite* sprites = Sprites();
        if (sprites != nullptr) slowFx = AttachEffect(sprites->fxSlow);
    }
}

void Enemy::StopSlow() {
    slowHit = false;
    if (PoolingObject* fx = slowFx.get()) fx->Despawn();
    slowFx.Reset(nullptr);
    slowHitDispose.Dispose();
}

// Gives an empty reference when the scene has no such template, so the enemy burns or slows
// without a picture.
Ref<PoolingObject> Enemy::AttachEffect(const std::string& templateName) {
    const Template* t = scene().FindTemplate(templateName);
    if (t == nullptr) return {};
    return Ref<PoolingObject>(Helper::SpawnEffect(*t, transform().position(), &transform(), 1.0f));
}

// Flashes are ignored during any skill, push-back only if the caller asks. SkillDone clears both,
// and Init does so for a skill that never got there.
void Enemy::UseSkill(bool _ignorePushBack) {
    ignorePushBack = _ignorePushBack;
    ignoreFlashHit = true;
}

void Enemy::SkillDone() {
    ignorePushBack = false;
    ignoreFlashHit = false;
}

// The enemy clears its own timers, effects and connections first; PoolingObject::Despawn comes
// last because it gives the object up.
void Enemy::Despawn() {
    StopBurn();
    StopSlow();
    LeaveSpawner();
    if (runManagerConnection_ != 0) OnEnemyDie.Disconnect(runManagerConnection_);
    runManagerConnection_ = 0;
    hpBar->Despawn();
    PoolingObject::Despawn();
}

// Covers an enemy disabled without a Despawn, whose burn and slow timers would otherwise go on
// calling it. After a Despawn the two stops find nothing to do.
void Enemy::OnDisable() {
    StopBurn();
    StopSlow();
    PoolingObject::OnDisable();
}

void Enemy::OnDestroy() {
    LeaveSpawner();
}

// Can run twice for one enemy, from Despawn and again from OnDestroy, so RemoveEnemy has to accept
// one that has already left.
void Enemy::LeaveSpawner() {
    if (EnemySpawner* spawner = EnemySpawner::Instance()) spawner->RemoveEnemy(this);
}
