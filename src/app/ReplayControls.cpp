/*
 * Draws a control panel over the replay and turns keys and clicks into the state paused_ and
 * speed_. The constructor registers Draw as a renderer overlay and the destructor removes it.
 * Handle takes SDL events and passes left clicks on to Click in canvas coordinates. Click and Draw
 * take their rectangles from the same functions, so what is drawn is also what reacts.
 */
#include "app/ReplayControls.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/SessionPlayer.h"
#include "platform/CanvasFit.h"
#include "platform/CanvasPainter.h"
#include "platform/Renderer.h"
#include "platform/SdlBackend.h"

namespace {
constexpr float PANEL_TOP = 1096.0f;
constexpr float BUTTON_TOP = 1196.0f;
constexpr float BUTTON_HEIGHT = 64.0f;
constexpr float BAR_LEFT = 20.0f;
constexpr float BAR_WIDTH = 680.0f;
constexpr TextStyle LABEL{FontStyle::Bold, 24.0f, TextAlign::Center, 0.0f, Color::Clear()};
constexpr TextStyle INFO{FontStyle::Regular, 20.0f, TextAlign::Left, 680.0f, Color::Clear()};
const Color PANEL{0.05f, 0.05f, 0.08f, 0.8f};
const Color BUTTON{0.25f, 0.27f, 0.35f, 1.0f};
const Color CHOSEN{0.95f, 0.62f, 0.2f, 1.0f};
const Color BAR_BACK{0.2f, 0.2f, 0.25f, 1.0f};
const Color BAR_FILL{0.35f, 0.8f, 0.45f, 1.0f};
// Drawn under the window console, which stays on top of everything.
constexpr int OVERLAY_ORDER = 900;
}  // namespace

ReplayControls::ReplayControls(Renderer& renderer, const SdlBackend& backend, const CanvasFit& fit,
                               const SessionPlayer& player)
    : renderer_(renderer), backend_(backend), fit_(fit), player_(player) {
    // The callback captures this, so the overlay must not outlive the object; the destructor sees
    // to that with the stored id.
    overlayId_ = renderer_.AddOverlay([this](CanvasPainter& painter) { Draw(painter); }, OVERLAY_ORDER);
}

ReplayControls::~ReplayControls() {
    renderer_.RemoveOverlay(overlayId_);
}

Rect ReplayControls::PauseButton() {
    return {20.0f, BUTTON_TOP, 160.0f, BUTTON_HEIGHT};
}

Rect ReplayControls::SpeedButton(int index) {
    // Buttons are 100 wide and start 120 apart, which leaves gaps of 20: x is 220, 340, 460 and so
    // on.
    return {220.0f + static_cast<float>(index) * 120.0f, BUTTON_TOP, 100.0f, BUTTON_HEIGHT};
}

void ReplayControls::Handle(const SDL_Event& event) {
    // Key repeats are ignored, otherwise holding space would flip the pause on and off.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_SPACE) paused_ = !paused_;
        for (int speed : SPEEDS) {
            // SDL's digit keycodes are consecutive, so speed 2 matches the 2 key. This works only
            // for speeds of a single digit.
            if (key == SDLK_0 + speed) speed_ = speed;
        }
    }
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
        Vector2 window{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        // SDL reports mouse positions in window points, so they are converted to pixels and then
        // to canvas units, in which the button rectangles are defined.
        Click(fit_.WindowToCanvas(backend_.WindowPointToPixels(window)));
    }
}

void ReplayControls::Click(const Vector2& canvas) {
    if (PauseButton().Contains(canvas)) paused_ = !paused_;
    for (int i = 0; i < static_cast<int>(std::size(SPEEDS)); ++i) {
        if (SpeedButton(i).Contains(canvas)) speed_ = SPEEDS[i];
    }
}

void ReplayControls::Draw(CanvasPainter& painter) const {
    painter.FillRect({0.0f, PANEL_TOP, 720.0f, 1280.0f - PANEL_TOP}, PANEL);
    // At least 1, so a replay without frames does not divide by zero. With 300 of 1200 frames
    // played, done is 0.25 and the bar is filled for 170 of its 680 units.
    const float total = static_cast<float>(std::max<int64_t>(1, player_.frameCount()));
    const float done = static_cast<float>(player_.framesPlayed()) / total;
    painter.FillRect({BAR_LEFT, PANEL_TOP + 12.0f, BAR_WIDTH, 14.0f}, BAR_BACK);
    painter.FillRect({BAR_LEFT, PANEL_TOP + 12.0f, BAR_WIDTH * done, 14.0f}, BAR_FILL);
    const Rect pause = PauseButton();
    painter.FillRect(pause, paused_ ? CHOSEN : BUTTON);
    // The label names what a click will do, not the current state.
    painter.DrawText(paused_ ? "PLAY" : "PAUSE", LABEL, pause.center(), {0.5f, 0.5f}, Color::White());
    for (int i = 0; i < static_cast<int>(std::size(SPEEDS)); ++i) {
        const Rect button = SpeedButton(i);
        painter.FillRect(button, SPEEDS[i] == speed_ ? CHOSEN : BUTTON);
        painter.DrawText(fmt::format("x{}", SPEEDS[i]), LABEL, button.center(), {0.5f, 0.5f}, Color::White());
    }
    // Once there is a verdict, it takes the place of the frame counter.
    const std::string line =
        verdict_.empty() ? fmt::format("replay  frame {} / {}", player_.framesPlayed(), player_.frameCount())
                         : verdict_;
    painter.DrawText(line, INFO, {BAR_LEFT, PANEL_TOP + 34.0f}, {0.0f, 0.0f}, Color{0.85f, 0.9f, 1.0f, 1.0f});
}
