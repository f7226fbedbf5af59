/*
 * Builds a plain warning popup from the shared message layout, with a translated title, text and a
 * single button.
 */
#include "screens/PopupNoInternet.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"

void PopupNoInternet::BuildUI() {
    IsGameplayUI = true;
    // The message's one button becomes the inherited CloseButton, so AddCloseButton is not called
    // here.
    CloseButton = ScreenStyle::MessagePopup(canvas(), &gameObject(),
                                            {.panelSize = {580.0f, 480.0f},
                                             .icon = "icon_warning",
                                             .title = Helper::GetTranslation("no_internet_title"),
                                             .text = Helper::GetTranslation("no_internet_text"),
                                             .button = Helper::GetTranslation("common_ok")});
}
