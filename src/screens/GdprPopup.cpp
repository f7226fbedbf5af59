/*
 * Builds the consent popup as a panel with an icon, title, message and three stacked buttons, then
 * hides it. Build only creates the widgets and stores the buttons; it attaches no handlers and
 * records no answer.
 */
#include "screens/GdprPopup.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"

namespace {

constexpr Vector2 PANEL_SIZE{620.0f, 720.0f};
constexpr Vector2 BUTTON_SIZE{500.0f, 92.0f};

// Each element is placed by its offset from the panel's top, so PANEL_SIZE is given in one place.
UiPlace At(float top, const Vector2& size) {
    return ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, top}, size);
}

UiButton* Choice(UiCanvas& canvas, GameObject* root, const char* name, const std::string& label, float top,
                 const Color& color, float textSize) {
    return ScreenStyle::Button(canvas, root, name, label, At(top, BUTTON_SIZE), color, textSize);
}

}  // namespace

void GdprPopup::Build(UiCanvas& canvas) {
    GameObject* root = &gameObject();
    ScreenStyle::Place(*root, UiPlace::Fill());
    ScreenStyle::PopupPanel(canvas, root, PANEL_SIZE);
    ScreenStyle::Icon(canvas, root, "icon", "icon_shield", At(40.0f, {90.0f, 90.0f}));
    ScreenStyle::Label(canvas, root, "title", Helper::GetTranslation("gdpr_title"), At(145.0f, {540.0f, 60.0f}),
                       ScreenStyle::HEADING_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    ScreenStyle::Label(canvas, root, "txtMessage", Helper::GetTranslation("gdpr_message"), At(215.0f, {540.0f, 160.0f}),
                       ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM, false, true);
    // The buttons are 92 high and 108 apart, which leaves gaps of 16: they cover 400 to 492, 508
    // to 600 and 616 to 708 of the panel's 720.
    btnAccept =
        Choice(canvas, root, "btnAccept", Helper::GetTranslation("gdpr_accept"), 400.0f, ScreenStyle::ACCENT, ScreenStyle::HEADING_SIZE);
    // A pad's focus starts on accept.
    btnAccept->SetFocusDefault(true);
    btnDeny = Choice(canvas, root, "btnDeny", Helper::GetTranslation("gdpr_deny"), 508.0f, ScreenStyle::PANEL_LIGHT,
                     ScreenStyle::BODY_SIZE);
    btnPolicy = Choice(canvas, root, "btnPolicy", Helper::GetTranslation("gdpr_policy"), 616.0f, ScreenStyle::PANEL_DARK,
                       ScreenStyle::BODY_SIZE);
    ScreenStyle::ButtonLabel(*btnPolicy)->SetColor(ScreenStyle::TEXT_DIM);
    // Hidden last, once everything is in place; the owner has to activate the object to ask the
    // question.
    root->SetActive(false);
}
