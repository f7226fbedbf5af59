/*
 * Builds four square buttons in two columns, each with an icon and a translated caption, and gives
 * two of them a notification dot. Build passes the address of a member for the dot, and SideButton
 * stores the dot's object through it; a null address means no dot is made.
 */
#include "screens/HomeSideButtons.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "screens/HomePlace.h"
#include "services/Helper.h"

void HomeSideButtons::Build(UiCanvas& canvas, GameObject* parent) {
    btnLuckyWheel = SideButton(canvas, parent, "btnLuckyWheel", "home_lucky_wheel", "icon_wheel", LUCKY_WHEEL_AT,
                               &luckyWheelNoti);
    btnDailyLogin = SideButton(canvas, parent, "btnDailyLogin", "home_daily_gift", "icon_gift", DAILY_LOGIN_AT,
                               &dailyLoginNoti);
    btnEndless = SideButton(canvas, parent, "btnEndless", "home_endless", "icon_trophy", ENDLESS_AT, nullptr);
    btnMoreGames = SideButton(canvas, parent, "btnMoreGames", "home_more_games", "icon_star", MORE_GAMES_AT, nullptr);
}

// A dot sits on the corner that faces the screen's middle.
UiButton* HomeSideButtons::SideButton(UiCanvas& canvas, GameObject* parent, const char* name, const char* labelKey,
                                      const char* icon, const Vector2& position, GameObject** dot) {
    // The x is the button's middle because of the pivot used below, so it is compared with the
    // screen's middle: 640 is beyond 360 and counts as right, 80 as left.
    const bool right = position.x > HomePlace::SCREEN_WIDTH * 0.5f;
    UiButton* button = ScreenStyle::Button(canvas, parent, name, "", HomePlace::TopLeft(position, {SIDE, SIDE}, {0.5f, 0.0f}),
                                           ScreenStyle::PANEL_LIGHT);
    GameObject* face = &button->gameObject();
    ScreenStyle::Icon(canvas, face, "icon", icon, UiPlace::Fill(ICON_INSET));
    // Anchored to the button's bottom edge with its own top as pivot, so the caption hangs below
    // the face. For a button at 150 it covers 254 to 284, just above the next button at 300.
    ScreenStyle::Label(canvas, face, "caption", Helper::GetTranslation(labelKey),
                       {.anchor = {0.5f, 1.0f}, .position = {0.0f, CAPTION_GAP}, .size = CAPTION_SIZE, .pivot = {0.5f, 0.0f}},
                       ScreenStyle::SMALL_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    // The anchor's x picks the inner corner: 1 for a button on the left, 0 for one on the right.
    if (dot != nullptr) {
        *dot = &ScreenStyle::NotificationDot(
                    canvas, face, "noti",
                    {.anchor = {right ? 0.0f : 1.0f, 0.0f}, .position = {0.0f, DOT_TOP}, .size = {DOT_SIZE, DOT_SIZE}})
                    ->gameObject();
    }
    return button;
}
