/*
 * Calls Die on an entering Enemy and ignores colliders of other objects.
 */
#include "enemies/PlayerKillZone.h"

#include "enemies/Enemy.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"

void PlayerKillZone::OnTriggerEnter2D(Collider2D& other) {
    if (Enemy* enemy = other.gameObject().GetComponent<Enemy>()) enemy->Die();
}
