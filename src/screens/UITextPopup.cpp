#include "screens/UITextPopup.h"

#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scheduler.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"

namespace {

constexpr Vector2 NOTICE_SIZE{600.0f, 80.0f};
constexpr float TEXT_SIZE = 36.0f;

void Hidden(GameObject& object) {
    object.GetComponent<RectTransform>()->SetSize(NOTICE_SIZE);
    object.SetActive(false);
}

}  // namespace

void UITextPopup::Build(UiCanvas& canvas, std::string_view message) {
    GameObject* strip = canvas.CreateChild("bg", &gameObject());
    bg = strip->AddComponent<UiImage>(Color{0.0f, 0.0f, 0.0f, 0.0f});
    Hidden(*strip);
    TextStyle style;
    style.size = TEXT_SIZE;
    GameObject* label = canvas.CreateChild("txtNotice", &gameObject());
    text = label->AddComponent<UiText>(std::string(message), style);
    text->SetColor(Color{1.0f, 1.0f, 1.0f, 0.0f});
    Hidden(*label);
}

void UITextPopup::Show(float t) {
    text->gameObject().SetActive(true);
    bg->gameObject().SetActive(true);
    StopFades();
    Scheduler& scheduler = engine().scheduler();
    scheduler.TweenAlpha(*bg, BG_ALPHA, FADE_IN_SECONDS).SetUpdate(true);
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
    return text != nullptr && text->gameObject().activeSelf();
}

void UITextPopup::StopFades() {
    Scheduler& scheduler = engine().scheduler();
    scheduler.KillTweens(text);
    scheduler.KillTweens(bg);
}
