#pragma once

#include <cstdint>

#include "data/EnemySkillConfig.h"
#include "platform/Behaviour.h"
#include "platform/DisposableGroup.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class CircleCollider2D;
class Enemy;
class EnemyBullet;
class EnemyZoneDamage;
class Scene;
class Template;

// Base of every enemy attack: a timer, an optional detection circle, the wind-up (the owner turns red
// over skillPlayTime) and the hand-over to the concrete action. Lives on its own child of the enemy, so
// its detection circle's triggers reach this skill only, and "the skill's position" is the enemy's.
class EnemyAttackSkill : public Behaviour {
public:
    // Set on the template.
    const Template* bulletPrefabs = nullptr;
    CircleCollider2D* enemyRange = nullptr;
    float detectRange = 0.0f;
    bool ignorePushBack = false;
    bool randomInterval = false;
    float interval = 3.0f;
    float minInterval = 1.0f;
    float maxInterval = 5.0f;
    float skillPlayTime = 0.0f;

    // Set by Init.
    float damage = 0.0f;
    float bulletSpeed = 0.0f;
    Enemy* Owner = nullptr;
    DisposableGroup disposables;

    // Copies the template values; names of other templates are looked up in the scene.
    virtual void Configure(const EnemySkillConfig& config, const Scene& scene);

    virtual void Init(Enemy* _owner, float _damage, float _bulletSpeed);
    virtual void OnInit();
    virtual void StartTimer();
    virtual void OnInterval();
    virtual void OnUpdate(float t);
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    virtual void OnTargetInRange();
    virtual void OnTargetOutRange();
    virtual void StartSkill();
    virtual void ExcuteSkill() = 0;
    virtual void SkillDone();
    void OnDisable() override;
    // Reached only by skills that listen to their owner (ListenToOwnerDeath, ListenToOwnerHits).
    virtual void OnOwnerdie() {}
    virtual void OnOwnerTakeHit() {}

    // True from the start of the wind-up until the action is done.
    bool IsActing() const { return acting_; }

protected:
    Vector3 SkillPosition() const;
    Vector3 PlayerPosition() const;
    // Degrees counter-clockwise from +x, from the skill towards the player.
    float AngleToPlayer() const;
    // One bullet of t from the skill's position.
    EnemyBullet* Shoot(const Template& t, const Vector2& dir) const;
    // One bullet of t along each direction of a ring of n.
    void ShootRing(const Template& t, int n) const;
    EnemyZoneDamage* PlaceZone(const Template& t, const Vector3& pos, float size, float angle,
                               bool follow) const;
    void PlayEffect(const Template* fx, const Vector3& pos) const;
    // Copies of fx for every enemy of the owner's kind playing it perOwner times at once: a crowd of one
    // kind often acts in the same frame.
    void ReserveEffect(const Template* fx, size_t perOwner) const;
    // For skills that fire every interval: the base may have silenced a skill whose enemy is gone, and a
    // wind-up still running is not started again.
    void StartSkillIfIdle();
    // The owner's walking and walk squash stop while the skill moves it.
    void PauseOwner() const;
    int RandomWholeAngle() const;
    // Calls visit(angle) for n directions from a random whole angle, evenly spaced by 360 div n degrees.
    template <class Visit>
    void ForRing(int n, Visit visit) const {
        if (n <= 0) return;
        const int start = RandomWholeAngle();
        for (int i = 0; i < n; ++i) visit(static_cast<float>(start + i * (360 / n)));
    }
    static const Template* Find(const Scene& scene, const std::string& name);
    // For this life of the owner; OnDisable ends both, and StopListeningToOwnerDeath the first early.
    void ListenToOwnerDeath();
    void ListenToOwnerHits();
    void StopListeningToOwnerDeath();

private:
    bool IsPlayer(const Collider2D& other) const;
    void StopListeningToOwnerHits();

    bool acting_ = false;
    uint64_t dieConnection_ = 0;
    uint64_t hitConnection_ = 0;
};
