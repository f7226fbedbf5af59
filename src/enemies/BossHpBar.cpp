/*
 * Shows hit points as a fill that jumps to the new ratio and a white band that shrinks after it.
 * Init connects the bar to its owner's OnTakeDamage; each hit then restarts the chain of catch-up
 * and fade, and Despawn cuts the connection and hides the pieces.
 */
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

void BossHpBar::StopBand() {
    catchUp_.Stop();
    fade_.Stop();
}

void BossHpBar::Fade() {
    fade_.tween().InitAlpha(*whiteFlash, 0.0f, FADE_TIME);
    fade_.Run(engine().scheduler());
}

void BossHpBar::Show(bool shown) {
    for (SpriteRenderer* piece : {back, whiteFlash, bar}) piece->SetEnabled(shown);
}

void BossHpBar::Init(Enemy* _owner) {
    StopBand();
    // Init may come again without a Despawn between; a connection left behind would run OnHpChange
    // twice for each hit. Zero means not connected.
    if (Owner != nullptr && damageConnection_ != 0) Owner->OnTakeDamage.Disconnect(damageConnection_);
    Owner = _owner;
    // The last hit of an earlier life may have left both pieces narrowed.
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
    // A fade still running from the previous hit would fight the new band.
    StopBand();
    // Starts from the band's present width, so quick hits join up: if the band has shrunk to 0.8
    // when a hit leaves 0.3, it runs from 0.8 to 0.3.
    Tween& band = catchUp_.tween();
    band.InitFloat(whiteFlash->scale().x, ratio, CATCH_UP_TIME,
                   [this](float width) { whiteFlash->SetScale({width, 1.0f}); });
    band.SetOnComplete([this] { Fade(); });
    catchUp_.Run(engine().scheduler());
}

void BossHpBar::Despawn() {
    StopBand();
    if (Owner != nullptr && damageConnection_ != 0) Owner->OnTakeDamage.Disconnect(damageConnection_);
    // Keeps a later Init or Despawn from disconnecting the same id again.
    damageConnection_ = 0;
    Show(false);
}
