/*
 * Shows a notice as two sibling objects, a pill and a text, that are switched on and off together
 * and faded by scheduler tweens on their alpha. Build has to come first, since showing and fading
 * use both pointers untested. Show brings them in and chains into Fade, which hides them at its
 * end. Both start by killing the running fades, so that two tweens do not pull at the same alpha.
 */
#include "screens/UITextPopup.h"

#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scheduler.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/ScreenStyle.h"

namespace {

// A pill a little above the middle of the screen, clear of the top bars and of the play area's centre.
constexpr Vector2 NOTICE_SIZE{600.0f, 72.0f};
constexpr Vector2 NOTICE_ANCHOR{0.5f, 0.3f};
constexpr float TEXT_INSET = 24.0f;
constexpr float TEXT_SIZE = 30.0f;
// Just under half the circle sprite's width: its ends stay round at any length.
constexpr float PILL_SLICE = 31.0f;

void Hidden(GameObject& object, const Vector2& size) {
    auto* rect = object.GetComponent<RectTransform>();
    rect->SetAnchor(NOTICE_ANCHOR);
    rect->SetSize(size);
    object.SetActive(false);
}

}  // namespace

void UITextPopup::Build(UiCanvas& canvas, std::string_view message) {
    if (auto* area = gameObject().GetComponent<RectTransform>()) area->SetStretch();
    GameObject* strip = canvas.CreateChild("bg", &gameObject());
    bg = strip->AddComponent<UiImage>(ScreenStyle::PANEL_DARK.WithAlpha(0.0f));
    if (ScreenStyle::SetSprite(*bg, ScreenStyle::CIRCLE_SPRITE)) bg->SetSlice(PILL_SLICE);
    Hidden(*strip, NOTICE_SIZE);
    TextStyle style;
    style.size = TEXT_SIZE;
    style.align = TextAlign::Center;
    style.font = FontStyle::Bold;
    GameObject* label = canvas.CreateChild("txtNotice", &gameObject());
    text = label->AddComponent<UiText>(std::string(message), style);
    text->SetColor(ScreenStyle::TEXT.WithAlpha(0.0f));
    // The text box is 552 wide, the pill's 600 less 24 for each end.
    Hidden(*label, NOTICE_SIZE - Vector2{2.0f * TEXT_INSET, 0.0f});
}

void UITextPopup::Show(float t) {
    text->gameObject().SetActive(true);
    bg->gameObject().SetActive(true);
    StopFades();
    Scheduler& scheduler = engine().scheduler();
    scheduler.TweenAlpha(*bg, BG_ALPHA, FADE_IN_SECONDS).SetUpdate(true);
    // t is the length of the fade-out, not a time to hold: Show(2) reaches full strength after 0.1
    // s and is gone at about 2.1 s. One of the two tweens carries the completion, so Fade starts
    // once.
    scheduler.TweenAlpha(*text, 1.0f, FADE_IN_SECONDS).SetUpdate(true).OnComplete([this, t] { Fade(t); });
}

void UITextPopup::Fade(float t) {
    StopFades();
    Scheduler& scheduler = engine().scheduler();
    scheduler.TweenAlpha(*text, 0.0f, t).SetUpdate(true);
    scheduler.TweenAlpha(*bg, 0.0f, t).SetUpdate(true).OnComplete([this] {
        text->gameObject().SetActive(false);
        bg->gameObject().SetActive(false);
    });
}

bool UITextPopup::IsVisible() const {
    // True during both fades as well, and false before Build.
    return text != nullptr && text->gameObject().activeSelf();
}

void UITextPopup::StopFades() {
    Scheduler& scheduler = engine().scheduler();
    scheduler.KillTweens(text);
    scheduler.KillTweens(bg);
}
