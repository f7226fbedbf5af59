/*
 * Builds a panel that is itself one large button, stacks its labels inside, and leaves it hidden.
 * The button and descBG are two views of the same object, so hiding descBG also takes the button
 * away. Captions are translated once during Build, while the story, bonus and record labels start
 * empty and are reached later through their pointers.
 */
#include "screens/HomeDescPanel.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UiButton.h"
#include "platform/UiText.h"
#include "screens/HomePlace.h"
#include "services/Helper.h"

namespace {

// Centres a line on its parent: 480 in a panel of 560 leaves 40 on either side. Since the parent
// is the panel, the top counts from the panel's edge and not the screen's.
UiPlace Line(float top, float height) {
    return HomePlace::TopCentre(0.0f, top, {HomeDescPanel::TEXT_WIDTH, height});
}

}  // namespace

void HomeDescPanel::Build(UiCanvas& canvas, GameObject* parent) {
    button = ScreenStyle::Button(canvas, parent, "descBG", "", HomePlace::TopCentre(0.0f, 0.0f, SIZE), ScreenStyle::PANEL_DARK);
    descBG = &button->gameObject();
    descBG->GetComponent<RectTransform>()->SetAnchor({0.5f, 0.0f});
    ScreenStyle::Label(canvas, descBG, "title", Helper::GetTranslation("home_about"), Line(TITLE_TOP, TITLE_HEIGHT),
                       ScreenStyle::HEADING_SIZE, TextAlign::Center, ScreenStyle::ACCENT, true);
    txtStory = ScreenStyle::Label(canvas, descBG, "txtStory", "", Line(STORY_TOP, STORY_HEIGHT), ScreenStyle::BODY_SIZE,
                                  TextAlign::Center, ScreenStyle::TEXT, false, true);
    ScreenStyle::Label(canvas, descBG, "maxTitle", Helper::GetTranslation("home_max_bonus_title"),
                       Line(MAX_TITLE_TOP, MAX_TITLE_HEIGHT), ScreenStyle::BODY_SIZE, TextAlign::Center,
                       ScreenStyle::POSITIVE, true);
    txtMaxBonus = ScreenStyle::Label(canvas, descBG, "txtMaxBonus", "", Line(MAX_BONUS_TOP, MAX_BONUS_HEIGHT),
                                     ScreenStyle::SMALL_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM, false, true);
    txtRecord = ScreenStyle::Label(canvas, descBG, "txtRecord", "", Line(RECORD_TOP, RECORD_HEIGHT), ScreenStyle::BODY_SIZE,
                                   TextAlign::Center, ScreenStyle::COIN, true);
    ScreenStyle::Label(canvas, descBG, "hint", Helper::GetTranslation("home_desc_close"), Line(HINT_TOP, HINT_HEIGHT),
                       ScreenStyle::SMALL_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM);
    // The panel is still at y = 0 here. Build does not apply OPEN_AT, so opening it takes a move
    // as well as activation.
    descBG->SetActive(false);
}
