/*
 * Lays out the character stage of the home screen: a shadow, a portrait holder, a speech bubble
 * and two arrow buttons, all under the given parent. Build keeps the pieces that are used later in
 * public pointers, and the bubble's text starts empty. Both arrows come from Arrow and differ only
 * in name, icon and x.
 */
#include "screens/HomeCharacterPanel.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/CharPortrait.h"
#include "screens/HomePlace.h"

void HomeCharacterPanel::Build(UiCanvas& canvas, GameObject* parent) {
    // TopCentre takes a top edge, so half the height comes off to centre the shadow on the feet:
    // 610 - 26 = 584, and it reaches down to 636.
    ScreenStyle::Icon(canvas, parent, "floor", std::string(ScreenStyle::CIRCLE_SPRITE),
                      HomePlace::TopCentre(0.0f, PORTRAIT_FEET.y - FLOOR_SIZE.y * 0.5f, FLOOR_SIZE), SHADOW);
    // The pivot is the bottom centre, so the position is where the feet stand and a taller
    // portrait grows upwards; 610 - 420 puts its top at 190.
    GameObject* holder = ScreenStyle::Child(
        canvas, parent, "portrait",
        {.anchor = {0.5f, 0.0f}, .position = PORTRAIT_FEET, .size = PORTRAIT_SIZE, .pivot = {0.5f, 1.0f}});
    portrait = holder->AddComponent<CharPortrait>();
    portrait->Build(canvas);
    UiImage* bubble = ScreenStyle::Panel(canvas, parent, "speechBubble", HomePlace::TopCentre(0.0f, BUBBLE_TOP, BUBBLE_SIZE), BUBBLE);
    txtCharWord = ScreenStyle::Label(canvas, &bubble->gameObject(), "txtCharWord", "", UiPlace::Fill(BUBBLE_INSET),
                                     ScreenStyle::SMALL_SIZE + 2.0f, TextAlign::Center, ScreenStyle::TEXT_DARK, false, true);
    btnPrev = Arrow(canvas, parent, "btnPrev", "icon_arrow_left", PREV_X);
    btnNext = Arrow(canvas, parent, "btnNext", "icon_arrow_right", NEXT_X);
}

UiButton* HomeCharacterPanel::Arrow(UiCanvas& canvas, GameObject* parent, const char* name, const char* icon, float x) {
    // The pivot makes x the middle of the button: 70 with a width of 90 spans 25 to 115.
    UiButton* button = ScreenStyle::Button(canvas, parent, name, "", HomePlace::TopLeft({x, ARROW_TOP}, ARROW_SIZE, {0.5f, 0.0f}),
                                           ScreenStyle::ACCENT);
    ScreenStyle::Icon(canvas, &button->gameObject(), "icon", icon, UiPlace::Fill(ARROW_ICON_INSET));
    return button;
}
