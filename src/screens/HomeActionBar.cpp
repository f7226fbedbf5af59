/*
 * Builds the home screen's action row, with several alternatives stacked on the same spot. Three
 * upgrade forms share one rectangle, and so do Play and Unlock. Build leaves them all active, so
 * the caller has to choose which to show and to fill in the cost, whose text starts empty.
 */
#include "screens/HomeActionBar.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/HomePlace.h"
#include "services/Helper.h"

void HomeActionBar::Build(UiCanvas& canvas, GameObject* parent) {
    BuildUpgrade(canvas, parent);
    playButton = ScreenStyle::Button(canvas, parent, "btnPlay", Helper::GetTranslation("home_play"),
                                     HomePlace::TopLeft(PLAY_AT, PLAY_SIZE), ScreenStyle::ACCENT, ScreenStyle::TITLE_SIZE);
    unlockButton = ScreenStyle::Button(canvas, parent, "btnUnlock", Helper::GetTranslation("home_unlock"),
                                       HomePlace::TopLeft(PLAY_AT, PLAY_SIZE), ScreenStyle::ACCENT, ScreenStyle::TITLE_SIZE);
    // They share one place; whichever shows is where a pad's focus starts.
    playButton->SetFocusDefault(true);
    unlockButton->SetFocusDefault(true);
}

// The upgrade buttons carry their title in the upper part and share one cost line below it.
void HomeActionBar::BuildUpgrade(UiCanvas& canvas, GameObject* parent) {
    const std::string label = Helper::GetTranslation("home_upgrade");
    // One placement for the titles of the active and the greyed form, so the text doesn't shift
    // when they swap. It covers 14 to 64 from the top, just above the cost line at 66.
    const UiPlace title = HomePlace::TopCentre(0.0f, TITLE_TOP, TITLE_SIZE);
    upgradeButton = ScreenStyle::Button(canvas, parent, "btnUpgrade", label, HomePlace::TopLeft(UPGRADE_AT, UPGRADE_SIZE),
                                        ScreenStyle::POSITIVE, ScreenStyle::HEADING_SIZE);
    ScreenStyle::Place(ScreenStyle::ButtonLabel(*upgradeButton)->gameObject(), title);
    // The greyed and maxed forms are panels rather than buttons, so they are kept as plain objects
    // to show or hide.
    UiImage* off = ScreenStyle::Panel(canvas, parent, "btnUpgradeOff", HomePlace::TopLeft(UPGRADE_AT, UPGRADE_SIZE),
                                      ScreenStyle::DISABLED);
    ScreenStyle::Label(canvas, &off->gameObject(), "label", label, title, ScreenStyle::HEADING_SIZE, TextAlign::Center,
                       ScreenStyle::TEXT_DIM, true);
    upgradeButtonOff = &off->gameObject();
    UiImage* max = ScreenStyle::Panel(canvas, parent, "btnMaxLevel", HomePlace::TopLeft(UPGRADE_AT, UPGRADE_SIZE), ScreenStyle::COIN);
    ScreenStyle::Label(canvas, &max->gameObject(), "label", Helper::GetTranslation("home_max_level"), UiPlace::Fill(MAX_INSET),
                       ScreenStyle::HEADING_SIZE, TextAlign::Center, ScreenStyle::TEXT_DARK, true);
    buttonMaxLevel = &max->gameObject();
    // A child of the parent and not of any upgrade form, so it stays when the forms swap and has
    // to be hidden on its own. It covers y 1112 to 1152, inside the button's 1046 to 1166.
    GameObject* cost = ScreenStyle::Child(canvas, parent, "upgradeCost",
                                          HomePlace::TopLeft(UPGRADE_AT + Vector2{0.0f, COST_TOP}, {UPGRADE_SIZE.x, COST_HEIGHT}));
    // Icon and text are centred as a pair: the icon spans -79 to -45 around the middle and the
    // text box -40 to 80.
    ScreenStyle::Icon(canvas, cost, "icon", "icon_hero_piece",
                      {.anchor = {0.5f, 0.5f}, .position = {COST_ICON_X, 0.0f}, .size = COST_ICON_SIZE});
    txtUpgradeCost = ScreenStyle::Label(canvas, cost, "txtUpgradeCost", "",
                                        {.anchor = {0.5f, 0.5f}, .position = {COST_TEXT_X, 0.0f}, .size = COST_TEXT_SIZE},
                                        ScreenStyle::BODY_SIZE, TextAlign::Left, ScreenStyle::TEXT, true);
}
