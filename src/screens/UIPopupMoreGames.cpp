#include "screens/UIPopupMoreGames.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/CommonButton.h"
#include "screens/ScreenStyle.h"

namespace {

constexpr Vector2 PANEL_SIZE{580.0f, 520.0f};

UiPlace At(float top, const Vector2& size) {
    return ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, top}, size);
}

}  // namespace

void UIPopupMoreGames::BuildUI() {
    IsGameplayUI = true;
    GameObject* root = &gameObject();
    ScreenStyle::PopupPanel(canvas(), root, PANEL_SIZE);
    ScreenStyle::Icon(canvas(), root, "icon", "icon_star", At(40.0f, {96.0f, 96.0f}), ScreenStyle::COIN);
    ScreenStyle::Label(canvas(), root, "title", "More games", At(150.0f, {500.0f, 56.0f}),
                       ScreenStyle::HEADING_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    ScreenStyle::Label(canvas(), root, "txtMessage",
                       "New adventures from our studio are on their way. Check back soon!",
                       At(216.0f, {480.0f, 130.0f}), ScreenStyle::BODY_SIZE, TextAlign::Center,
                       ScreenStyle::TEXT_DIM, false, true);
    CloseButton = ScreenStyle::Button(canvas(), root, "btnClose", "CLOSE", At(390.0f, {360.0f, 92.0f}),
                                      ScreenStyle::PANEL_LIGHT, ScreenStyle::HEADING_SIZE);
    CloseButton->gameObject().AddComponent<CommonButton>();
}
