/*
 * Shows the player's hit points as a scaled bar with a number on it, and pulses the bar when they
 * run low. Build creates the pieces and must run first. Update then reads the player, scales the
 * fill, passes the values to ShowValue and chooses a steady or a pulsing colour. With no player or
 * no fill it returns early and leaves everything as it was.
 */
#include "screens/HudHpBar.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "player/Player.h"
#include "screens/ScreenStyle.h"

namespace {

constexpr float ICON_SIZE = 40.0f;
constexpr float TRACK_X = 64.0f;
constexpr float TRACK_HEIGHT = 30.0f;
constexpr float RIGHT_MARGIN = 14.0f;
constexpr float TWO_PI = 6.2831853f;
constexpr Color HP_COLOR{0.86f, 0.20f, 0.24f, 1.0f};
constexpr Color LOW_BRIGHT{1.0f, 0.42f, 0.30f, 1.0f};
constexpr Color LOW_DARK{0.55f, 0.05f, 0.08f, 1.0f};

// Blends all four channels linearly: t = 0 gives a and t = 1 gives b. t is not clamped, so the
// caller keeps it in that range.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void HudHpBar::Build(UiCanvas& canvas) {
    GameObject* root = &gameObject();
    ScreenStyle::Panel(canvas, root, "back", UiPlace::Fill(), ScreenStyle::PANEL_DARK.WithAlpha(0.8f));
    ScreenStyle::Icon(canvas, root, "icon", "icon_heart",
                      {{0.0f, 0.5f}, {14.0f, 0.0f}, {ICON_SIZE, ICON_SIZE}, {0.0f, 0.5f}}, HP_COLOR);
    // 520 - 64 - 14 = 442. It comes from WIDTH and not from the object's real size, so the object
    // has to be placed at that width.
    const float trackWidth = WIDTH - TRACK_X - RIGHT_MARGIN;
    GameObject* track =
        &ScreenStyle::Panel(canvas, root, "hpTrack",
                            {{0.0f, 0.5f}, {TRACK_X, 0.0f}, {trackWidth, TRACK_HEIGHT}, {0.0f, 0.5f}},
                            ScreenStyle::Darker(ScreenStyle::PANEL_LIGHT))
             ->gameObject();
    // The pivot is the left edge, so scaling x shrinks the bar towards the left: a share of 0.5
    // leaves 221 of 442.
    fill_ = ScreenStyle::Panel(canvas, track, "hpFill",
                               {{0.0f, 0.5f}, {}, {trackWidth, TRACK_HEIGHT}, {0.0f, 0.5f}}, HP_COLOR);
    // A child of the track and not of the fill, or the scaling would squash the digits.
    text_ = ScreenStyle::Label(canvas, track, "txtHp", "", UiPlace::Fill(2.0f),
                               ScreenStyle::SMALL_SIZE + 2.0f, TextAlign::Center, ScreenStyle::TEXT, true);
}

void HudHpBar::Update() {
    const Player* player = Player::Instance();
    if (player == nullptr || fill_ == nullptr) return;
    const float maximum = player->MaxHp();
    // A maximum of zero gives an empty bar instead of a division by zero, and the clamp keeps the
    // fill inside the track.
    const float share = maximum > 0.0f ? std::clamp(player->CurrentHp() / maximum, 0.0f, 1.0f) : 0.0f;
    fill_->transform().SetLocalScale({share, 1.0f, 1.0f});
    ShowValue(player->CurrentHp(), maximum);
    // Strictly below: 25 of 100 is not low yet, 24 is. An empty bar counts as low.
    low_ = share < LOW_SHARE;
    if (!low_) {
        fill_->SetColor(HP_COLOR);
        return;
    }
    // Real time, so the warning keeps beating while the game is paused.
    const auto phase = static_cast<float>(Time::realtimeSinceStartup()) * PULSE_HZ * TWO_PI;
    // Shifts the sine from -1..1 to 0..1 for Mix. At 1.5 beats a second one cycle takes two thirds
    // of a second.
    fill_->SetColor(Mix(LOW_DARK, LOW_BRIGHT, 0.5f + 0.5f * std::sin(phase)));
}

void HudHpBar::ShowValue(float current, float maximum) {
    // Rounds up, so 0.3 points left reads as 1 and not 0; negative values read as 0.
    const std::array<int, 2> whole{static_cast<int>(std::ceil(std::max(current, 0.0f))),
                                   static_cast<int>(std::ceil(std::max(maximum, 0.0f)))};
    // shown_ starts at -1, which the values above cannot be, so the first call gets past this
    // check.
    if (whole == shown_) return;
    shown_ = whole;
    // Written into a buffer: the label keeps its string's room, so a hit costs no allocation.
    std::array<char, 32> buffer{};
    const auto written = fmt::format_to_n(buffer.data(), buffer.size(), "{} / {}", whole[0], whole[1]);
    // The size returned is the untruncated length, so it is capped to keep the view inside the
    // buffer.
    text_->SetText(std::string_view(buffer.data(), std::min(written.size, buffer.size())));
}
