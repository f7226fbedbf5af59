/*
 * Opens the endless popup through the manager twice, closing it once by its button and once by the
 * back key, with each animation waited out before the next input.
 */
#include "ScreenWorld.h"

using UIPopupEndlessTest = ScreenWorld;

TEST_F(UIPopupEndlessTest, OpensFromTheManagerAndClosesByButtonOrBack) {
    UIBase& popup = *manager->popupEndless;
    manager->OpenPopupEndless();
    Seconds(UIBase::SHOW_SECONDS);
    EXPECT_TRUE(popup.IsShown());
    EXPECT_TRUE(canvas->Press("PopupEndless/btnClose"));
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(popup.IsShown());

    manager->OpenPopupEndless();
    Seconds(UIBase::SHOW_SECONDS);
    Back();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(popup.IsShown());
}
