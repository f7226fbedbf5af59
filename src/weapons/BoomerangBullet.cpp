#include "weapons/BoomerangBullet.h"

#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"
#include "player/Player.h"

// The spin of the outward flight is left running, so the bullet keeps turning on its way back.
void BoomerangBullet::OnMaxDistance() {
    const Player* player = Player::Instance();
    if (player == nullptr) {
        Despawn();
        return;
    }
    engine()
        .scheduler()
        .TweenMove(transform(), player->transform().position(), BulletSpeed())
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this] { Despawn(); });
}
