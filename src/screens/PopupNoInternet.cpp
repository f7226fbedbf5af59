#include "screens/PopupNoInternet.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/CommonButton.h"
#include "screens/ScreenStyle.h"

namespace {

constexpr Vector2 PANEL_SIZE{580.0f, 480.0f};

UiPlace At(float top, const Vector2& size) {
    return ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, top}, size);
}

}  // namespace

void PopupNoInternet::BuildUI() {
    IsGameplayUI = true;
    GameObject* root = &gameObject();
    ScreenStyle::PopupPanel(canvas(), root, PANEL_SIZE);
    ScreenStyle::Icon(canvas(), root, "icon", "icon_warning", At(40.0f, {96.0f, 96.0f}), ScreenStyle::COIN);
    ScreenStyle::Label(canvas(), root, "title", "No internet", At(150.0f, {500.0f, 56.0f}),
                       ScreenStyle::HEADING_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    ScreenStyle::Label(canvas(), root, "txtMessage", "Check your connection and try again.",
                       At(216.0f, {480.0f, 100.0f}), ScreenStyle::BODY_SIZE, TextAlign::Center,
                       ScreenStyle::TEXT_DIM, false, true);
    CloseButton = ScreenStyle::Button(canvas(), root, "btnClose", "OK", At(350.0f, {360.0f, 92.0f}),
                                      ScreenStyle::ACCENT, ScreenStyle::HEADING_SIZE);
    CloseButton->gameObject().AddComponent<CommonButton>();
}
