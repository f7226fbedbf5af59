#pragma once

#include "platform/Component.h"

class Enemy;
struct EnemyFrame;

// The enemy's contact damage. The player is touched when its body comes within the zone's radius,
// tested every frame by distance rather than by a trigger, so thousands of enemies add nothing to the
// physics step; the zone then hits at most once every impactInterval seconds.
class EnemyImpactZone : public Component {
public:
    Enemy* Owner = nullptr;
    float impactDamage = 0.0f;
    float impactInterval = 1.0f;
    // Seconds until the next contact hit may land.
    float tImpact = 0.0f;
    // Set on the template: how far from the enemy's position the zone reaches.
    float radius = 0.4f;

    void SetOwner(Enemy* source, float damage, float _interval);
    void OnUpdate(float t) { tImpact -= t; }
    // Hits the player if it is due and the player's body is inside the zone.
    void CheckContact(const EnemyFrame& frame);
};
