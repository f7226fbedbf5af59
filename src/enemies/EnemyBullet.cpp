/*
 * Launches a pooled bullet and follows it until it hits, meets an obstacle or reaches the end of
 * its range. InitBullet enters it in the spawner's list and starts its tweens; trigger contacts
 * then lead to Hit or ImpactObstacle. Leave, reached from both Despawn and OnDisable, takes it off
 * the list again, with listed_ keeping the two in step.
 */
#include "enemies/EnemyBullet.h"

#include <cmath>

#include "core/Constant.h"
#include "enemies/EnemySpawner.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"
#include "player/Player.h"
#include "services/Helper.h"

namespace {

// A shorter direction counts as none, which avoids dividing by a length near zero.
constexpr float MIN_DIRECTION = 1e-5f;

}  // namespace

void EnemyBullet::InitBullet(float _damage, float _bulletSpeed, Enemy* _owner, const Vector2& _dir) {
    bulletDamage = _damage;
    bulletSpeed = _bulletSpeed;
    Owner = _owner;
    dir = _dir;
    // A bullet may be initialised again while in the air; it must not enter the list twice.
    if (!listed_) {
        if (EnemySpawner* spawner = EnemySpawner::Instance()) {
            spawner->AddBullet(this);
            // Any bullet in the air may land at the same moment as the others.
            if (hitFx != nullptr) Helper::ReserveEffect(*hitFx, spawner->listEnemyBullet.size());
        }
        // Set even when there is no spawner, because contacts are ignored while it is false.
        listed_ = true;
    }
    ShotBullet();
}

void EnemyBullet::ShotBullet() {
    const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // A direction of (3, 4) has length 5 and becomes (0.6, 0.8), so the goal lies 15 right and 20
    // up.
    heading_ = length > MIN_DIRECTION ? Vector2{dir.x / length, dir.y / length} : Vector2{};
    const Vector3 from = transform().position();
    const Vector3 goal{from.x + RANGE * heading_.x, from.y + RANGE * heading_.y, from.z};
    transform().SetLocalRotation(Helper::Get2DAngle(goal - from));
    Scheduler& scheduler = engine().scheduler();
    // A bullet that does not fly gets no move tween, so no end of range sends it back to the pool.
    flying_ = !stay && bulletSpeed > 0.0f;
    if (flying_) {
        scheduler.TweenMove(transform(), goal, bulletSpeed)
            .SetSpeedBased()
            .SetEase(Ease::Linear)
            .OnComplete([this] { Despawn(); });
    }
    if (isRotate && rotateSpeed != 0.0f) {
        // The duration makes rotateSpeed degrees per second: at 200 the full turn takes 500
        // seconds. The sign only picks the direction.
        const float spin = rotateSpeed > 0.0f ? SPIN_DEGREES : -SPIN_DEGREES;
        scheduler
            .TweenRotate(transform(), transform().rotation() + spin, SPIN_DEGREES / std::fabs(rotateSpeed))
            .SetEase(Ease::Linear);
    }
}

void EnemyBullet::OnTriggerEnter2D(Collider2D& other) {
    // A contact may still arrive after the bullet has left; it must not hurt the player again.
    if (!listed_) return;
    const Player* player = Player::Instance();
    if (player != nullptr && &other.gameObject() == &player->gameObject()) {
        Hit();
    } else if (other.gameObject().layer() == Constant::CollisionLayerIndex("Obstacle")) {
        // The player's melee weapons share its layer; a swing is not a wall.
        ImpactObstacle();
    }
}

// The effect and the listeners come before Despawn, while the bullet is still in place. A piercing
// bullet flies on.
void EnemyBullet::Hit() {
    PlayFx();
    if (Player* player = Player::Instance()) player->TakeHit(bulletDamage, Owner);
    OnHitPlayer.Invoke(this);
    if (!piecring) Despawn();
}

void EnemyBullet::PlayFx() {
    if (hitFx != nullptr) Helper::SpawnEffect(*hitFx, transform().position(), nullptr, fxScale);
}

void EnemyBullet::OnMaxDistance() {
    OnMaxDistanceReach.Invoke(this);
    Despawn();
}

void EnemyBullet::ImpactObstacle() {
    if (!piecring) Despawn();
}

void EnemyBullet::Despawn() {
    Leave();
    PoolingObject::Despawn();
}

void EnemyBullet::OnDisable() {
    Leave();
    PoolingObject::OnDisable();
}

// Safe to call twice: Despawn and OnDisable may both come here for one flight, and only the first
// removes the bullet.
void EnemyBullet::Leave() {
    flying_ = false;
    if (!listed_) return;
    listed_ = false;
    if (EnemySpawner* spawner = EnemySpawner::Instance()) spawner->RemoveBullet(this);
}
