/*
 * Picks the player's target by searching around this transform on the enemy layer alone; Awake
 * must have built the layer mask before GetTarget is called.
 */
#include "player/TankRange.h"

#include "core/Constant.h"
#include "platform/Collider2D.h"
#include "platform/CollisionMatrix.h"
#include "platform/GameObject.h"
#include "services/Helper.h"

void TankRange::Awake() {
    enemyMask_ = CollisionMatrix::LayerBit(Constant::CollisionLayerIndex("Enemy"));
}

GameObject* TankRange::GetTarget() const {
    Collider2D* found = Helper::GetInRangeTarget(transform().position(), MaxRangeCheck, enemyMask_);
    return found != nullptr ? &found->gameObject() : nullptr;
}
