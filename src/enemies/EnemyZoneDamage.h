#pragma once

#include <cstdint>

#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "services/PoolingObject.h"

class Enemy;
class Template;
class Transform;

// A telegraphed hazard: its marker grows for delayCast seconds over the outline of the area, then it
// strikes once, hurting the player if the player is inside, and goes back to the pool. It vanishes
// without striking if its owner dies first.
class EnemyZoneDamage : public PoolingObject {
public:
    // Set on the template: the shape in world units before `size` (a circle when circleRadius > 0).
    float circleRadius = 0.0f;
    Vector2 boxSize{};
    Transform* childIcon = nullptr;
    const Template* fx = nullptr;
    float fxScale = 1.0f;

    // Set by InitKillZone.
    Enemy* Owner = nullptr;
    float delayCast = 0.0f;
    float damageCast = 0.0f;
    float size = 1.0f;
    bool follow = false;
    Vector3 cachedPos{};

    virtual void InitKillZone(Enemy* e, float _SkillDamge, float _skillDelay, float _size, float angle,
                              bool _follow);
    virtual void OnOwnerDie(Enemy* e);
    virtual void CastDamage();
    void Update() override;
    void Despawn() override;
    void OnDisable() override;

    bool IsCircle() const { return circleRadius > 0.0f; }
    // Seconds until it strikes.
    float TimeLeft() const;

private:
    bool PlayerInside() const;
    void Leave();

    uint64_t ownerDieConnection_ = 0;
    double castAt_ = 0.0;
    bool listed_ = false;
};
