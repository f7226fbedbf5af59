/*
 * Shows the player's health as a bar whose width follows each health change, from Init until
 * Despawn.
 */
#include "player/HpBarPlayer.h"

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "player/Player.h"

void HpBarPlayer::Init() {
    if (bar != nullptr) {
        bar->transform().SetLocalScale(Vector3::One());
        bar->SetSprite(fullHpSprite);
    }
    // Dropping an earlier subscription first keeps a second Init from connecting twice.
    Unsubscribe();
    if (Player* player = Player::Instance())
        subscription_ = player->OnHpChange.Connect([this] { OnHpChange(); });
    gameObject().SetActive(true);
}

void HpBarPlayer::Despawn() {
    Unsubscribe();
    gameObject().SetActive(false);
}

void HpBarPlayer::OnHpChange() {
    const Player* player = Player::Instance();
    if (bar == nullptr || player == nullptr) return;
    const float maxHp = player->MaxHp();
    // Health 30 of 120 gives a scale of 0.25; a maximum of zero gives an empty bar instead of a
    // division by zero.
    const float share = maxHp > 0.0f ? player->CurrentHp() / maxHp : 0.0f;
    bar->transform().SetLocalScale({share, 1.0f, 1.0f});
}

void HpBarPlayer::Unsubscribe() {
    if (Player* player = Player::Instance(); player != nullptr && subscription_ != 0) {
        player->OnHpChange.Disconnect(subscription_);
    }
    subscription_ = 0;
}
