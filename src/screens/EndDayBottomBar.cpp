/*
 * Creates the continue button and the tips strip under the given parent and leaves their pointers
 * in btnContinue and tips. It attaches no click handler.
 */
#include "screens/EndDayBottomBar.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiText.h"
#include "screens/TipsTicker.h"
#include "services/Helper.h"

void EndDayBottomBar::Build(UiCanvas& canvas, GameObject* parent) {
    btnContinue = ScreenStyle::Button(canvas, parent, "btnContinue", Helper::GetTranslation("end_day_continue"),
                                      UiPlace{{0.5f, 0.0f}, {0.0f, CONTINUE_Y}, CONTINUE_SIZE, {0.5f, 0.0f}},
                                      ScreenStyle::ACCENT, ScreenStyle::HEADING_SIZE);
    // Continue is where a pad's focus starts on this screen.
    btnContinue->SetFocusDefault(true);
    ScreenStyle::Icon(canvas, &btnContinue->gameObject(), "icon", "icon_play",
                      UiPlace{{1.0f, 0.5f}, {CONTINUE_ICON_X, 0.0f}, CONTINUE_ICON, {1.0f, 0.5f}});
    GameObject* strip = ScreenStyle::Child(canvas, parent, "Tips",
                                           UiPlace{{0.5f, 0.0f}, {0.0f, TIPS_Y}, {WIDTH, TIPS_HEIGHT}, {0.5f, 0.0f}});
    tips = strip->AddComponent<TipsTicker>();
    // The ticker is handed its label here, on the strip that carries it; the text starts empty.
    tips->text = ScreenStyle::Label(canvas, strip, "txtTips", "", UiPlace{{0.5f, 0.5f}, {}, {WIDTH, TIP_LINE_HEIGHT}},
                                    TIP_TEXT_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM);
}
