#pragma once

#include "platform/Vector2.h"
#include "platform/Vector3.h"

class Enemy;
class Engine;

// The bot's thumb on the joystick during a day: it keeps its weapons in reach of the nearest enemy
// while keeping away from crowds, walks over coins, heals and food-can drops when it is safe enough,
// and stays off the fences. It steers with joystick pointer events only.
class ArenaPilot {
public:
    // Where the thumb rests on the canvas, and how far it pushes the stick.
    static constexpr Vector2 STICK_ORIGIN{360.0f, 980.0f};
    static constexpr float STICK_REACH = 90.0f;
    static constexpr int POINTER_ID = 1;

    explicit ArenaPilot(Engine& engine) : engine_(engine) {}

    // Weapons change between days; their reach is measured once each day.
    void StartDay();
    void Steer();
    void ReleaseStick();

private:
    Vector3 ChooseDirection() const;
    Vector3 AvoidEnemies(const Vector3& from) const;
    Vector3 SeekPickup(const Vector3& from) const;
    Vector3 StayInArena(const Vector3& from) const;
    const Enemy* NearestEnemy(const Vector3& from) const;
    float NearestEnemyDistance(const Vector3& from) const;
    Vector3 TowardNearestEnemy(const Vector3& from) const;
    float WeaponReach() const;

    Engine& engine_;
    bool stickDown_ = false;
    float engageRange_ = 0.0f;
};
