/*
 * Deals an enemy's contact damage by distance, with a countdown that spaces the hits.
 */
#include "enemies/EnemyImpactZone.h"

#include "enemies/EnemyFrame.h"
#include "platform/Transform.h"
#include "player/Player.h"

void EnemyImpactZone::SetOwner(Enemy* source, float damage, float _interval) {
    Owner = source;
    impactDamage = damage;
    impactInterval = _interval;
    tImpact = 0.0f;
}

void EnemyImpactZone::CheckContact(const EnemyFrame& frame) {
    if (tImpact > 0.0f || !frame.playerAlive) return;
    const Vector2 offset = frame.playerBodyCenter - Vector2(transform().position());
    // With a zone radius of 0.4 and a player radius of 0.3, contact holds up to 0.7 units apart.
    const float reach = radius + frame.playerRadius;
    if (offset.SqrMagnitude() > reach * reach) return;
    tImpact = impactInterval;
    if (Player* player = Player::Instance()) player->TakeHit(impactDamage, Owner);
}
