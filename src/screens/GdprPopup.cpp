#include "screens/GdprPopup.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/ScreenStyle.h"

namespace {

constexpr Vector2 PANEL_SIZE{620.0f, 720.0f};
constexpr Vector2 BUTTON_SIZE{500.0f, 92.0f};
constexpr const char* MESSAGE =
    "We and our advertising partners use data from this device to show you adverts that fit your "
    "interests and to measure how they do. You can play either way.";

UiPlace At(float top, const Vector2& size) {
    return ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, top}, size);
}

UiButton* Choice(UiCanvas& canvas, GameObject* root, const char* name, const char* label, float top,
                 const Color& color, float textSize) {
    return ScreenStyle::Button(canvas, root, name, label, At(top, BUTTON_SIZE), color, textSize);
}

}  // namespace

void GdprPopup::Build(UiCanvas& canvas) {
    GameObject* root = &gameObject();
    ScreenStyle::Place(*root, UiPlace::Fill());
    ScreenStyle::PopupPanel(canvas, root, PANEL_SIZE);
    ScreenStyle::Icon(canvas, root, "icon", "icon_shield", At(40.0f, {90.0f, 90.0f}));
    ScreenStyle::Label(canvas, root, "title", "Your privacy", At(145.0f, {540.0f, 60.0f}),
                       ScreenStyle::HEADING_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    ScreenStyle::Label(canvas, root, "txtMessage", MESSAGE, At(215.0f, {540.0f, 160.0f}),
                       ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM, false, true);
    btnAccept =
        Choice(canvas, root, "btnAccept", "ACCEPT", 400.0f, ScreenStyle::ACCENT, ScreenStyle::HEADING_SIZE);
    btnDeny = Choice(canvas, root, "btnDeny", "No, thanks", 508.0f, ScreenStyle::PANEL_LIGHT,
                     ScreenStyle::BODY_SIZE);
    btnPolicy = Choice(canvas, root, "btnPolicy", "Privacy policy", 616.0f, ScreenStyle::PANEL_DARK,
                       ScreenStyle::BODY_SIZE);
    ScreenStyle::ButtonLabel(*btnPolicy)->SetColor(ScreenStyle::TEXT_DIM);
    root->SetActive(false);
}
