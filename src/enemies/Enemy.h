#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DamageSource.h"
#include "data/EnemyStats.h"
#include "platform/DisposableGroup.h"
#include "platform/Ref.h"
#include "platform/Signal.h"
#include "platform/Sprite.h"
#include "services/PoolingObject.h"

class BossHpBar;
class EnemyAttackSkill;
struct EnemyFrame;
class EnemyImpactZone;
class EnemyMover;
class EnemySpriteController;
class Transform;

// One hostile unit: its stats for the day, hit points, burning and slow, contact damage and death.
// The wave spawner drives it every frame through OnUpdate; it has no per-frame callback of its own.
class Enemy : public PoolingObject {
public:
    Enemy();

    // A burn deals this share of its damage at once and once a second after that.
    static constexpr float BURN_TICK_SHARE = 0.25f;
    static constexpr float BURN_TICK_INTERVAL = 1.0f;
    // Slightly over four seconds, so that the tick at four seconds still lands.
    static constexpr float BURN_DURATION = 4.1f;
    static constexpr float SLOW_DURATION = 3.0f;

    // Set on the template. The parts that every frame's step reads come first, and so do the
    // run-time values below, so that a step touches few cache lines of a large object.
    EnemySpriteController* enemySpriteController = nullptr;
    EnemyMover* mover = nullptr;
    EnemyImpactZone* impactZone = nullptr;
    BossHpBar* hpBar = nullptr;
    // One per entry of enemyStats->Skills, in the same order; may be empty.
    std::vector<EnemyAttackSkill*> skills;
    float impactInterval = 1.0f;
    bool dontDropOnDie = false;
    std::optional<EnemyStats> enemyStats;
    Sprite spriteViual;
    // Seconds; drives the walk animation.
    float animFrameRate = 0.25f;
    Sprite spriteFlash;
    float flashTime = 0.1f;

    // Run time.
    bool isAlive = false;
    float moveSpeed = 0.0f;
    float moveSpeedAdd = 0.0f;
    bool slowAura = false;
    bool slowHit = false;
    // Percent of the speed removed while slowHit is set.
    float slowHitValue = 0.0f;
    float maxHp = 0.0f;
    float currentHp = 0.0f;
    float mass = 1.0f;
    float impactDamage = 0.0f;
    bool ignoreFlashHit = false;
    bool ignorePushBack = false;
    Transform* Target = nullptr;
    // (shocked, crit) after every hit that was not ignored.
    Signal<bool, bool> OnTakeDamage;
    Signal<Enemy*> OnEnemyDie;
    DisposableGroup burningDispose;
    DisposableGroup slowHitDispose;
    Ref<PoolingObject> burnFx;
    Ref<PoolingObject> slowFx;

    // The template's pooling key: it names the enemy kind.
    const std::string& EnemyId() const { return poolingKey; }

    virtual bool IgnoreFlashHit() const { return ignoreFlashHit; }
    virtual bool IgnorePushBack() const { return ignorePushBack; }
    virtual float MaxHP() const { return maxHp; }
    virtual float CurrentHp() const { return currentHp; }
    virtual float MoveSpeed() const;
    virtual bool IsAlive() const { return isAlive; }
    virtual float Mass() const { return mass; }

    // Once per spawn, after placement.
    virtual void Init();
    virtual void InitStats();
    // The hit points actually taken and the kill count for source in the run's damage ledger.
    virtual void TakeDamage(float value, float pushBackForce, Transform* target, bool shock, bool crit,
                            DamageSource source = {});
    virtual void Die();
    virtual void InstanceKill(DamageSource source = {});
    virtual void AddBurning(float damage);
    virtual void StopBurn();
    // valueSlow is the percentage of speed removed.
    virtual void AddSlowHit(float valueSlow);
    virtual void StopSlow();
    // Called by an attack skill when its action starts and ends.
    virtual void UseSkill(bool _ignorePushBack);
    virtual void SkillDone();

    void Despawn() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Every frame from the wave spawner, with what it read of the world for this frame.
    void OnUpdate(float t, const EnemyFrame& frame);
    // Ask for the memory OnUpdate reads, a few enemies ahead of it, in three waves that each read only
    // what the wave before asked for: the enemy's own fields, the parts they point to, what those parts
    // point to.
    void PrefetchSelf() const;
    void PrefetchParts() const;
    void PrefetchLeaves() const;

private:
    void InitSkills();
    void SpawnDeathEffects(const Vector3& position);
    void CheckDeadShell(const Vector3& position);
    Ref<PoolingObject> AttachEffect(const std::string& templateName);
    void LeaveSpawner();

    uint64_t runManagerConnection_ = 0;
};
