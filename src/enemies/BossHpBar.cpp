#include "enemies/BossHpBar.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "platform/SpriteRenderer.h"
#include "services/DisplaySettings.h"

namespace {

void SetAlpha(SpriteRenderer& renderer, float alpha) {
    Color color = renderer.GetColor();
    color.a = alpha;
    renderer.SetColor(color);
}

}  // namespace

// The band's width tween is keyed on the band itself, so one kill stops its width and its fade.
void BossHpBar::KillTweens() {
    Scheduler& scheduler = engine().scheduler();
    scheduler.KillTweens(static_cast<const ColorTarget*>(whiteFlash));
    scheduler.KillTweens(static_cast<const ColorTarget*>(bar));
}

void BossHpBar::Show(bool shown) {
    for (SpriteRenderer* piece : {back, whiteFlash, bar}) piece->SetEnabled(shown);
}

void BossHpBar::Init(Enemy* _owner) {
    KillTweens();
    if (Owner != nullptr && damageConnection_ != 0) Owner->OnTakeDamage.Disconnect(damageConnection_);
    Owner = _owner;
    whiteFlash->SetScale({1.0f, 1.0f});
    bar->SetScale({1.0f, 1.0f});
    SetAlpha(*whiteFlash, 0.0f);
    damageConnection_ =
        Owner->OnTakeDamage.Connect([this](bool shocked, bool crit) { OnHpChange(shocked, crit); });
    Show(true);
}

void BossHpBar::OnHpChange(bool /*shocked*/, bool /*crit*/) {
    // The killing hit leaves the hit points below zero; a bar never grows backwards.
    const float maxHp = Owner->MaxHP();
    const float ratio = maxHp > 0.0f ? std::clamp(Owner->CurrentHp() / maxHp, 0.0f, 1.0f) : 0.0f;
    bar->SetScale({ratio, 1.0f});
    SetAlpha(*whiteFlash, DisplaySettings::FlashAlpha(1.0f));
    Scheduler& scheduler = engine().scheduler();
    // A fade still running from the previous hit would fight the new band.
    scheduler.KillTweens(static_cast<const ColorTarget*>(whiteFlash));
    auto catchUp = [this](float width) { whiteFlash->SetScale({width, 1.0f}); };
    scheduler.TweenFloat(whiteFlash->scale().x, ratio, CATCH_UP_TIME, catchUp)
        .SetTarget(static_cast<const ColorTarget*>(whiteFlash))
        .SetLink(gameObject())
        .OnComplete([this] { engine().scheduler().TweenAlpha(*whiteFlash, 0.0f, FADE_TIME); });
}

void BossHpBar::Despawn() {
    KillTweens();
    if (Owner != nullptr && damageConnection_ != 0) Owner->OnTakeDamage.Disconnect(damageConnection_);
    damageConnection_ = 0;
    Show(false);
}
