#include "screens/PopupNoInternet.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "screens/ScreenStyle.h"

void PopupNoInternet::BuildUI() {
    IsGameplayUI = true;
    CloseButton = ScreenStyle::MessagePopup(canvas(), &gameObject(),
                                            {.panelSize = {580.0f, 480.0f},
                                             .icon = "icon_warning",
                                             .title = "No internet",
                                             .text = "Check your connection and try again.",
                                             .button = "OK"});
}
