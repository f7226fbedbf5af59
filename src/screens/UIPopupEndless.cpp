/*
 * Builds a centred card with an icon, a title, a text and an OK button, and leaves everything else
 * to the base class. The constructor only sets a flag, while BuildUI creates the widgets. The
 * texts are fixed, so nothing is refreshed on opening.
 */
#include "screens/UIPopupEndless.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"

namespace {

// Sizes the card and also positions the button, so the two stay matched when it changes. The icon,
// title and text hang from the card's top edge and don't move with it.
constexpr float CARD_HEIGHT = 520.0f;

}  // namespace

UIPopupEndless::UIPopupEndless() {
    IsGameplayUI = true;
}

void UIPopupEndless::BuildUI() {
    UiCanvas& ui = canvas();
    ScreenStyle::Backdrop(ui, &gameObject());
    GameObject* card = &ScreenStyle::Panel(ui, &gameObject(), "card",
                                           {{0.5f, 0.5f}, {}, {600.0f, CARD_HEIGHT}}, ScreenStyle::PANEL)
                            ->gameObject();
    ScreenStyle::Icon(ui, card, "icon", "icon_calendar",
                      {{0.5f, 0.0f}, {0.0f, 36.0f}, {84.0f, 84.0f}, {0.5f, 0.0f}}, ScreenStyle::ACCENT);
    ScreenStyle::Label(ui, card, "txtTitle", Helper::GetTranslation("endless_title"),
                       {{0.5f, 0.0f}, {0.0f, 132.0f}, {520.0f, 64.0f}, {0.5f, 0.0f}},
                       ScreenStyle::TITLE_SIZE - 8.0f, TextAlign::Center, ScreenStyle::TEXT, true);
    ScreenStyle::Label(ui, card, "txtBody", Helper::GetTranslation("endless_body"),
                       {{0.5f, 0.0f}, {0.0f, 210.0f}, {520.0f, 170.0f}, {0.5f, 0.0f}}, ScreenStyle::BODY_SIZE,
                       TextAlign::Center, ScreenStyle::TEXT_DIM, false, true);
    AddCloseButton();
    // The offset counts downwards from the centre to the button's top edge: 520 / 2 - 120 = 140.
    // With a height of 88 the button ends at 228, which leaves 32 units to the card's lower edge
    // at 260.
    ScreenStyle::Place(CloseButton->gameObject(),
                       {{0.5f, 0.5f}, {0.0f, CARD_HEIGHT / 2.0f - 120.0f}, {300.0f, 88.0f}, {0.5f, 0.0f}});
    ScreenStyle::SetSprite(*CloseButton->gameObject().AddComponent<UiImage>(ScreenStyle::ACCENT),
                           ScreenStyle::PANEL_SPRITE);
    ScreenStyle::Label(ui, &CloseButton->gameObject(), "label", Helper::GetTranslation("common_ok"), UiPlace::Fill(10.0f),
                       ScreenStyle::HEADING_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
}
