#include "screens/UIPopupMoreGames.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "screens/ScreenStyle.h"

void UIPopupMoreGames::BuildUI() {
    IsGameplayUI = true;
    CloseButton = ScreenStyle::MessagePopup(
        canvas(), &gameObject(),
        {.panelSize = {580.0f, 520.0f},
         .icon = "icon_star",
         .title = "More games",
         .text = "New adventures from our studio are on their way. Check back soon!",
         .textHeight = 130.0f,
         .button = "CLOSE",
         .buttonColor = ScreenStyle::PANEL_LIGHT});
}
