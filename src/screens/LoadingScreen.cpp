/*
 * Builds the full-size splash with its title, tagline, caption and a bar made of a fill inside a
 * track. Build publishes the fill's transform through loadingBar and then deactivates the root, so
 * the owner has to activate the screen and move the bar itself.
 */
#include "screens/LoadingScreen.h"

#include "platform/GameObject.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"

namespace {

constexpr Vector2 BAR_SIZE{520.0f, 36.0f};
constexpr float BAR_Y = 0.72f;
constexpr float BAR_BORDER = 6.0f;
constexpr float TITLE_SIZE = 72.0f;

}  // namespace

void LoadingScreen::Build(UiCanvas& canvas) {
    GameObject* root = &gameObject();
    ScreenStyle::Place(*root, UiPlace::Fill());
    root->AddComponent<UiImage>(ScreenStyle::SCREEN)->SetRaycastTarget(true);
    ScreenStyle::Label(canvas, root, "title", Helper::GetTranslation("loading_title"),
                       {.anchor = {0.5f, 0.34f}, .position = {}, .size = {660.0f, 120.0f}}, TITLE_SIZE,
                       TextAlign::Center, ScreenStyle::ACCENT, true);
    ScreenStyle::Label(canvas, root, "tagline", Helper::GetTranslation("loading_tagline"),
                       {.anchor = {0.5f, 0.42f}, .position = {}, .size = {600.0f, 50.0f}},
                       ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM);
    // The track is the bar plus a border on each side: 520 by 36 becomes 532 by 48.
    UiImage* track = ScreenStyle::Panel(
        canvas, root, "loadingTrack",
        {.anchor = {0.5f, BAR_Y}, .position = {}, .size = BAR_SIZE + Vector2{2.0f, 2.0f} * BAR_BORDER},
        ScreenStyle::PANEL_DARK);
    // Anchor and pivot both sit on the left edge, inset by the border, so scaling x keeps that
    // edge still. A scale of 0.5 shows 260 units growing rightwards; a centred pivot would make
    // the bar grow both ways.
    UiImage* fill = ScreenStyle::Panel(
        canvas, &track->gameObject(), "loadingBar",
        {.anchor = {0.0f, 0.5f}, .position = {BAR_BORDER, 0.0f}, .size = BAR_SIZE, .pivot = {0.0f, 0.5f}},
        ScreenStyle::ACCENT);
    loadingBar = &fill->transform();
    ScreenStyle::Label(canvas, root, "txtLoading", Helper::GetTranslation("loading_loading"),
                       {.anchor = {0.5f, BAR_Y}, .position = {0.0f, 56.0f}, .size = {400.0f, 40.0f}},
                       ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM);
    root->SetActive(false);
}
