/*
 * Draws the chest and moves it through drop, idle and open. Build must come first, as it creates
 * the pieces the rest uses and records the resting position. Init then colours and drops the
 * chest, and Open lifts the lid and schedules the burst that ends in OnOpenChest. Every tween and
 * delay goes into one group that Stop empties, so a new Init, an Open or a disable cancels what
 * was pending.
 */
#include "screens/UIChest.h"

#include <string_view>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scheduler.h"
#include "platform/UiAnimator.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "screens/ScreenStyle.h"
#include "services/SoundManager.h"

namespace {

constexpr Vector2 BODY_SIZE{240.0f, 150.0f};
constexpr Vector2 LID_SIZE{260.0f, 80.0f};
// Y grows downwards here. Half the body's height of 150 plus 20 gives -95; body and lid are both
// set 20 lower, so the closed lid rests at -75.
constexpr float LID_Y = -BODY_SIZE.y * 0.5f - 20.0f;
constexpr float LID_LIFT = 50.0f;
constexpr float DROP_HEIGHT = 320.0f;
constexpr float BURST_SCALE = 3.0f;

struct Skin {
    Color wood;
    Color trim;
};

constexpr Skin skinWooden{{0.55f, 0.34f, 0.18f, 1.0f}, {0.35f, 0.22f, 0.12f, 1.0f}};
constexpr Skin skinSilver{{0.62f, 0.68f, 0.78f, 1.0f}, {0.38f, 0.42f, 0.52f, 1.0f}};
constexpr Skin skinGolden{{1.0f, 0.76f, 0.20f, 1.0f}, {0.72f, 0.46f, 0.08f, 1.0f}};

const Skin& SkinOf(TypeChest type) {
    switch (type) {
        case TypeChest::Wooden:
            return skinWooden;
        case TypeChest::Silver:
            return skinSilver;
        case TypeChest::Golden:
            return skinGolden;
    }
    // A value outside the three types, such as one cast from a number, falls back to the wooden
    // colours.
    return skinWooden;
}

}  // namespace

void UIChest::Build(UiCanvas& canvas) {
    GameObject& self = gameObject();
    glow = &ScreenStyle::Icon(canvas, &self, "glow", std::string(ScreenStyle::CIRCLE_SPRITE),
                              UiPlace{{0.5f, 0.5f}, {0.0f, -20.0f}, {360.0f, 360.0f}}, ScreenStyle::COIN.WithAlpha(0.25f))
                ->gameObject();
    burst = &ScreenStyle::Icon(canvas, &self, "burst", std::string(ScreenStyle::CIRCLE_SPRITE),
                               UiPlace{{0.5f, 0.5f}, {0.0f, -40.0f}, {160.0f, 160.0f}}, Color{1.0f, 1.0f, 0.85f, 0.9f})
                 ->gameObject();
    body = ScreenStyle::Panel(canvas, &self, "body", UiPlace{{0.5f, 0.5f}, {0.0f, 20.0f}, BODY_SIZE}, Color::White());
    band = ScreenStyle::Panel(canvas, &body->gameObject(), "band", UiPlace{{0.5f, 0.5f}, {}, {BODY_SIZE.x, 22.0f}}, Color::White());
    lid = ScreenStyle::Panel(canvas, &self, "lid", UiPlace{{0.5f, 0.5f}, {0.0f, LID_Y + 20.0f}, LID_SIZE}, Color::White());
    lockPlate = ScreenStyle::Panel(canvas, &self, "lock", UiPlace{{0.5f, 0.5f}, {0.0f, -BODY_SIZE.y * 0.5f + 20.0f}, {46.0f, 56.0f}},
                                   ScreenStyle::COIN);
    idle_ = self.AddComponent<UiAnimator>();
    // Taken once, before any drop has moved the chest. Init and Open place it relative to this, so
    // reading it in the middle of a drop would shift the chest for good.
    rest_ = self.GetComponent<RectTransform>()->anchoredPosition();
}

void UIChest::OnDisable() {
    Stop();
}

void UIChest::Stop() {
    motion_.Dispose();
    motion_.Reset();
    // The check covers a disable that comes before Build, when idle_ is still null.
    if (idle_ != nullptr) idle_->Play("Normal");
}

void UIChest::ApplySkin() {
    const Skin& skin = SkinOf(chestType);
    body->SetColor(skin.wood);
    lid->SetColor(skin.wood);
    band->SetColor(skin.trim);
}

void UIChest::Init(TypeChest type) {
    // Also cancels a lid event still waiting from an earlier Open, which would otherwise burst the
    // new chest.
    Stop();
    chestType = type;
    opened_ = false;
    gameObject().SetActive(true);
    ApplySkin();
    glow->SetActive(true);
    burst->SetActive(false);
    lockPlate->gameObject().SetActive(true);
    auto* lidRect = lid->gameObject().GetComponent<RectTransform>();
    lidRect->SetAnchoredPosition({0.0f, LID_Y + 20.0f});
    lid->gameObject().transform().SetLocalRotation(0.0f);
    auto* rect = gameObject().GetComponent<RectTransform>();
    // The tween drives only an offset from rest_: it starts 320 above and bounces to 0 in 0.45 s.
    motion_.Add(engine()
                    .scheduler()
                    .TweenFloat(-DROP_HEIGHT, 0.0f, DROP_SECONDS,
                                [rect, rest = rest_](float y) { rect->SetAnchoredPosition(rest + Vector2{0.0f, y}); })
                    .SetEase(Ease::OutBounce)
                    .SetUpdate(true)
                    .SetLink(gameObject())
                    .OnComplete([this] { idle_->Play("Idle"); }));
}

void UIChest::Open() {
    if (opened_) return;
    opened_ = true;
    Stop();
    // An Open in the middle of the drop finds the chest part way down, so it is put at rest before
    // the lid moves.
    gameObject().GetComponent<RectTransform>()->SetAnchoredPosition(rest_);
    lockPlate->gameObject().SetActive(false);
    auto* lidRect = lid->gameObject().GetComponent<RectTransform>();
    const float from = LID_Y + 20.0f;
    Transform& lidTransform = lid->gameObject().transform();
    Scheduler& scheduler = engine().scheduler();
    motion_.Add(scheduler
                    .TweenFloat(0.0f, 1.0f, OPEN_SECONDS,
                                [lidRect, &lidTransform, from](float t) {
                                    // At t = 1 the lid is 30 to the side, at -75 - 50 = -125, and
                                    // turned by -25.
                                    lidRect->SetAnchoredPosition({t * 30.0f, from - t * LID_LIFT});
                                    lidTransform.SetLocalRotation(-t * 25.0f);
                                })
                    .SetEase(Ease::OutQuad)
                    .SetUpdate(true)
                    .SetLink(gameObject())
                    .OnComplete([this] { idle_->Play("Idle"); }));
    // Fires after 0.5 * 0.6 = 0.3 s of real time, so the burst starts while the lid is still
    // moving.
    motion_.Add(scheduler.After(OPEN_SECONDS * LID_OFF_AT, [this] { AnimationEvent(eventOpen); }, TimeMode::Real));
}

// The open animation's event: the lid is off.
void UIChest::AnimationEvent(const char* name) {
    if (std::string_view(name) != eventOpen) return;
    SoundManager::Play(&SoundManager::openChestSfx);
    glow->SetActive(false);
    burst->SetActive(true);
    Transform& burstTransform = burst->transform();
    // Scale and alpha are set again because a finished burst leaves them at 3 and 0.
    burstTransform.SetLocalScale({0.2f, 0.2f, 1.0f});
    auto* image = burst->GetComponent<UiImage>();
    image->SetColor(image->color().WithAlpha(0.9f));
    Scheduler& scheduler = engine().scheduler();
    motion_.Add(scheduler.TweenScale(burstTransform, BURST_SCALE, OPEN_SECONDS).SetUpdate(true));
    motion_.Add(scheduler.TweenAlpha(*image, 0.0f, OPEN_SECONDS).SetUpdate(true));
    OnOpenChest.Invoke();
}
