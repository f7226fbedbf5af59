/*
 * Fills the shared message popup with a star icon, a title, a text and one button, and keeps the
 * returned button as CloseButton, so BuildUI makes no call to AddCloseButton.
 */
#include "screens/UIPopupMoreGames.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"

void UIPopupMoreGames::BuildUI() {
    IsGameplayUI = true;
    CloseButton = ScreenStyle::MessagePopup(
        canvas(), &gameObject(),
        {.panelSize = {580.0f, 520.0f},
         .icon = "icon_star",
         .title = Helper::GetTranslation("more_games_title"),
         .text = Helper::GetTranslation("more_games_text"),
         .textHeight = 130.0f,
         .button = Helper::GetTranslation("more_games_close"),
         .buttonColor = ScreenStyle::PANEL_LIGHT});
}
