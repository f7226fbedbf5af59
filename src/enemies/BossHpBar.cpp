#include "enemies/BossHpBar.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/SpriteRenderer.h"

namespace {

void SetAlpha(SpriteRenderer& renderer, float alpha) {
    Color color = renderer.GetColor();
    color.a = alpha;
    renderer.SetColor(color);
}

}  // namespace

void BossHpBar::KillTweens() {
    Scheduler& scheduler = engine().scheduler();
    for (SpriteRenderer* renderer : {whiteFlash, bar}) {
        scheduler.KillTweens(static_cast<const ColorTarget*>(renderer));
        scheduler.KillTweens(&renderer->transform());
    }
}

void BossHpBar::Init(Enemy* _owner) {
    KillTweens();
    if (Owner != nullptr && damageConnection_ != 0) Owner->OnTakeDamage.Disconnect(damageConnection_);
    Owner = _owner;
    whiteFlash->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    bar->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    SetAlpha(*whiteFlash, 0.0f);
    damageConnection_ =
        Owner->OnTakeDamage.Connect([this](bool shocked, bool crit) { OnHpChange(shocked, crit); });
    gameObject().SetActive(true);
}

void BossHpBar::OnHpChange(bool /*shocked*/, bool /*crit*/) {
    // The killing hit leaves the hit points below zero; a bar never grows backwards.
    const float maxHp = Owner->MaxHP();
    const float ratio = maxHp > 0.0f ? std::clamp(Owner->CurrentHp() / maxHp, 0.0f, 1.0f) : 0.0f;
    bar->transform().SetLocalScale({ratio, 1.0f, 1.0f});
    SetAlpha(*whiteFlash, 1.0f);
    Scheduler& scheduler = engine().scheduler();
    // A fade still running from the previous hit would fight the new band.
    scheduler.KillTweens(static_cast<const ColorTarget*>(whiteFlash));
    scheduler.KillTweens(&whiteFlash->transform());
    scheduler.TweenScale(whiteFlash->transform(), {ratio, 1.0f, 1.0f}, CATCH_UP_TIME).OnComplete([this] {
        engine().scheduler().TweenAlpha(*whiteFlash, 0.0f, FADE_TIME);
    });
}

void BossHpBar::Despawn() {
    KillTweens();
    if (Owner != nullptr && damageConnection_ != 0) Owner->OnTakeDamage.Disconnect(damageConnection_);
    damageConnection_ = 0;
    gameObject().SetActive(false);
}
