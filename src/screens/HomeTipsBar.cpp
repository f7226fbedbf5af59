/*
 * Lays a plain dark strip and a separate, initially empty text line over it.
 */
#include "screens/HomeTipsBar.h"

#include "platform/GameObject.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/HomePlace.h"

void HomeTipsBar::Build(UiCanvas& canvas, GameObject* parent) {
    ScreenStyle::Child(canvas, parent, "tipsBar", HomePlace::TopLeft({0.0f, TOP}, SIZE))->AddComponent<UiImage>(ScreenStyle::PANEL_DARK);
    // A child of the parent and not of the strip, so its top is 1196 + 8 = 1204 and it can move
    // without the strip.
    txtTips = ScreenStyle::Label(canvas, parent, "txtTips", "",
                                 {.anchor = {0.5f, 0.0f}, .position = {0.0f, TEXT_TOP}, .size = TEXT_SIZE, .pivot = {0.5f, 0.0f}},
                                 ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM);
}
