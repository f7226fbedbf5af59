/*
 * Builds the card and places its labels and button inside it, so every offset counts from the card
 * and moving the card moves them all. Pieces on the left hang from the top left corner, and the
 * level pill and the description button from the top right. All texts start empty and are written
 * later through the public pointers.
 */
#include "screens/HomeInfoPanel.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/HomePlace.h"

void HomeInfoPanel::Build(UiCanvas& canvas, GameObject* parent) {
    UiImage* panel = ScreenStyle::Panel(canvas, parent, "infoPanel", HomePlace::TopCentre(0.0f, TOP, SIZE), ScreenStyle::PANEL);
    GameObject* box = &panel->gameObject();
    txtCharName = ScreenStyle::Label(canvas, box, "txtCharName", "", HomePlace::TopLeft(NAME_AT, NAME_SIZE),
                                     ScreenStyle::HEADING_SIZE, TextAlign::Left, ScreenStyle::TEXT, true);
    // Anchor and pivot are both the top right corner, so a negative x moves inwards. On the
    // 660-wide card the pill spans 420 to 570, clear of the name, which ends at 28 + 380 = 408.
    UiImage* levelPill = ScreenStyle::Panel(
        canvas, box, "levelPill", {.anchor = {1.0f, 0.0f}, .position = LEVEL_AT, .size = LEVEL_SIZE, .pivot = {1.0f, 0.0f}},
        LEVEL_PILL);
    txtCharLevel = ScreenStyle::Label(canvas, &levelPill->gameObject(), "txtCharLevel", "", UiPlace::Fill(LEVEL_INSET),
                                      ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::COIN, true);
    // Uses the same corner: its right edge is 20 in, so it spans 584 to 640, 14 to the right of
    // the pill.
    descButton = ScreenStyle::Button(
        canvas, box, "descButton", "",
        {.anchor = {1.0f, 0.0f}, .position = DESC_BUTTON_AT, .size = DESC_BUTTON_SIZE, .pivot = {1.0f, 0.0f}},
        ScreenStyle::PANEL_LIGHT);
    ScreenStyle::Icon(canvas, &descButton->gameObject(), "icon", "icon_info", UiPlace::Fill(DESC_ICON_INSET));
    txtCharDesc = ScreenStyle::Label(canvas, box, "txtCharDesc", "", HomePlace::TopLeft(DESC_AT, DESC_SIZE),
                                     ScreenStyle::BODY_SIZE, TextAlign::Left, ScreenStyle::TEXT_DIM, false, true);
    txtCondition = ScreenStyle::Label(canvas, box, "txtCondition", "", HomePlace::TopLeft(CONDITION_AT, CONDITION_SIZE),
                                      ScreenStyle::BODY_SIZE, TextAlign::Left, ScreenStyle::COIN, true);
}
