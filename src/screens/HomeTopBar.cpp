/*
 * Builds the balance pill, the title and the settings button along the top. The icon and the
 * number are children of the pill and move with it, while the title and the button hang directly
 * from the parent. The number reads "0" until it is written through textCoins.
 */
#include "screens/HomeTopBar.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/HomePlace.h"
#include "services/Helper.h"

void HomeTopBar::Build(UiCanvas& canvas, GameObject* parent) {
    UiImage* pill = ScreenStyle::Panel(canvas, parent, "coinPanel", HomePlace::TopLeft(COIN_PANEL_AT, COIN_PANEL_SIZE),
                                       ScreenStyle::PANEL_DARK);
    // Keeps the icon's rectangle, since its position is what is needed later. Anchor and pivot at
    // half height centre it in the pill; it spans 12 to 68, and the number starts at 78.
    coinIcon = &ScreenStyle::Icon(canvas, &pill->gameObject(), "icon", "icon_hero_piece",
                                  {.anchor = {0.0f, 0.5f}, .position = {COIN_ICON_X, 0.0f}, .size = COIN_ICON_SIZE, .pivot = {0.0f, 0.5f}})
                    ->rectTransform();
    textCoins = ScreenStyle::Label(
        canvas, &pill->gameObject(), "textCoins", "0",
        {.anchor = {0.0f, 0.5f}, .position = {COIN_TEXT_X, 0.0f}, .size = COIN_TEXT_SIZE, .pivot = {0.0f, 0.5f}},
        ScreenStyle::HEADING_SIZE, TextAlign::Left, ScreenStyle::COIN, true);
    ScreenStyle::Label(canvas, parent, "title", Helper::GetTranslation("home_title"),
                       HomePlace::TopCentre(0.0f, TITLE_TOP, TITLE_SIZE), ScreenStyle::HEADING_SIZE, TextAlign::Center,
                       ScreenStyle::ACCENT, true);
    // Hangs from the top right corner, so the negative x in GEAR_AT sets it 20 in from the right
    // edge.
    btnSetting = ScreenStyle::Button(canvas, parent, "btnSetting", "",
                                     {.anchor = {1.0f, 0.0f}, .position = GEAR_AT, .size = GEAR_SIZE, .pivot = {1.0f, 0.0f}},
                                     ScreenStyle::PANEL_LIGHT);
    ScreenStyle::Icon(canvas, &btnSetting->gameObject(), "icon", "icon_gear", UiPlace::Fill(GEAR_ICON_INSET));
}
