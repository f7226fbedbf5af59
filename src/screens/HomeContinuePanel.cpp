/*
 * Builds a popup with an icon, a title, a text and two buttons, then hides it. All of it hangs
 * under one root object, so switching that object on or off shows or hides the whole popup. The
 * text starts empty and no click handlers are attached here, so both are left to whoever uses the
 * public pointers.
 */
#include "screens/HomeContinuePanel.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiText.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"

namespace {

// Gives every piece x = 0, so only the top offset and the size differ between them.
UiPlace At(float top, const Vector2& size) {
    return ScreenStyle::OnPanel(HomeContinuePanel::SIZE, {0.0f, top}, size);
}

}  // namespace

void HomeContinuePanel::Build(UiCanvas& canvas, GameObject* parent) {
    continuePanel = ScreenStyle::Child(canvas, parent, "continuePanel", UiPlace::Fill());
    ScreenStyle::PopupPanel(canvas, continuePanel, SIZE);
    ScreenStyle::Icon(canvas, continuePanel, "icon", "icon_play", At(ICON_TOP, ICON_SIZE));
    ScreenStyle::Label(canvas, continuePanel, "title", Helper::GetTranslation("home_continue_title"), At(TITLE_TOP, TITLE_SIZE),
                       ScreenStyle::HEADING_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    txtContinue = ScreenStyle::Label(canvas, continuePanel, "txtContinue", "", At(TEXT_TOP, TEXT_SIZE), ScreenStyle::BODY_SIZE,
                                     TextAlign::Center, ScreenStyle::TEXT_DIM, false, true);
    btnContinue = ScreenStyle::Button(canvas, continuePanel, "btnContinue", Helper::GetTranslation("home_continue"),
                                      At(CONTINUE_TOP, CONTINUE_SIZE), ScreenStyle::ACCENT, ScreenStyle::HEADING_SIZE);
    // Gives the default focus to continuing, so ending the run takes a deliberate move to the
    // other button.
    btnContinue->SetFocusDefault(true);
    btnNewGame = ScreenStyle::Button(canvas, continuePanel, "btnNewGame", Helper::GetTranslation("home_end_run"),
                                     At(NEW_GAME_TOP, NEW_GAME_SIZE), ScreenStyle::PANEL_LIGHT);
    // The pointers stay usable while the popup is hidden, so its text can be set before it is
    // shown.
    continuePanel->SetActive(false);
}
