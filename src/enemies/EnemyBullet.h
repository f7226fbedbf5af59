#pragma once

#include "platform/Signal.h"
#include "platform/Vector2.h"
#include "services/PoolingObject.h"

class Enemy;
class Template;

// An enemy projectile: flies straight for RANGE units at its speed (or stands, or circles a boss as a
// child of it) and hurts the player on contact.
class EnemyBullet : public PoolingObject {
public:
    // Every enemy bullet flies this far before it goes back to the pool.
    static constexpr float RANGE = 25.0f;
    // A spinning bullet turns this far in all, far longer than any flight.
    static constexpr float SPIN_DEGREES = 100000.0f;

    // Set on the template.
    const Template* hitFx = nullptr;
    float fxScale = 1.0f;
    bool piecring = false;
    bool isRotate = false;
    bool stay = false;
    float rotateSpeed = 0.0f;
    // Radius of its trigger, for whoever needs to see how close it may come.
    float radius = 0.0f;

    // Set by InitBullet.
    float bulletSpeed = 0.0f;
    float bulletDamage = 0.0f;
    Enemy* Owner = nullptr;
    Vector2 dir{};

    Signal<EnemyBullet*> OnHitPlayer;
    Signal<EnemyBullet*> OnMaxDistanceReach;

    virtual void InitBullet(float _damage, float _bulletSpeed, Enemy* _owner, const Vector2& _dir);
    virtual void ShotBullet();
    void OnTriggerEnter2D(Collider2D& other) override;
    virtual void Hit();
    virtual void PlayFx();
    virtual void OnMaxDistance();
    virtual void ImpactObstacle();
    void Despawn() override;
    void OnDisable() override;

    // The unit direction of flight; zero for a bullet that does not fly.
    Vector2 FlightDirection() const { return flying_ ? heading_ : Vector2{}; }

private:
    void Leave();

    Vector2 heading_{};
    bool flying_ = false;
    bool listed_ = false;
};
