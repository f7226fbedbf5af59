#pragma once

#include <utility>

#include "app/ArenaThreats.h"
#include "app/StickThumb.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class Boss;
class CircleCollider2D;
class Enemy;
class Engine;

// The bot's thumb on the joystick during a day. Dodging comes first: it steps out of the line of
// bullets, out of warning zones before they strike and off the line of red chargers. Otherwise it
// keeps its weapons in reach of the nearest enemy (a boss at a respectful distance) while keeping away
// from crowds, walks over coins, heals and food-can drops when it is safe enough, and stays off the
// fences. It steers with joystick pointer events only.
class ArenaPilot {
public:
    explicit ArenaPilot(Engine& engine);

    // Weapons change between days; their reaches are measured once each day.
    void StartDay();
    void Steer();
    void ReleaseStick();

private:
    Vector3 ChooseDirection() const;
    Vector2 Dodge(const Vector2& wanted) const;
    float WalkHarm(const Vector2& stick, float worthy) const;
    ArenaThreats::Walk WalkAlong(const Vector2& stick, float duration) const;
    bool NearFence(const Vector2& body) const;
    bool HoldsGround(bool facingBoss, float distance, const Vector3& hunt) const;
    Vector3 FaceBoss(const Vector3& from, const Boss& boss) const;
    Vector3 Hunt(const Vector3& from, const Enemy* nearest, float distance) const;
    Vector3 AvoidEnemies(const Vector3& from) const;
    Vector3 SeekPickup(const Vector3& from) const;
    Vector3 StayInArena(const Vector3& from) const;
    const Enemy* NearestEnemy(const Vector3& from) const;
    const Boss* NearestBoss(const Vector3& from) const;
    static bool IsBoss(const Enemy& enemy);
    std::pair<float, float> WeaponReach() const;

    ArenaThreats threats_;
    StickThumb thumb_;
    const CircleCollider2D* body_ = nullptr;
    // How near the weapons are held to the nearest enemy, and to a boss.
    float engageRange_ = 0.0f;
    float bossRange_ = 0.0f;
    // The body this frame, the pace a full push gives it, and the fences it walks between.
    Vector2 bodyAt_{};
    float bodyRadius_ = 0.0f;
    Vector2 pace_{};
    Vector2 mapMin_{};
    Vector2 mapMax_{};
};
