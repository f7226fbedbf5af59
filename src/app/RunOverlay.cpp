/*
 * Draws the run's current numbers as a text block through a callback registered with the renderer.
 * On a draw, Refresh gathers the numbers and formats text_ again if they differ from the set kept
 * in shown_; Draw then paints the stored text, or nothing while one of the needed objects is
 * missing.
 */
#include "app/RunOverlay.h"

#include <fmt/format.h>

#include <cmath>

#include "core/GameManager.h"
#include "platform/CanvasPainter.h"
#include "platform/Renderer.h"
#include "player/Player.h"
#include "progression/SkillController.h"
#include "stats/StatsController.h"

namespace {
constexpr TextStyle STYLE{FontStyle::Bold, 26.0f, TextAlign::Left, 0.0f, Color{0, 0, 0, 0.6f}};
}

RunOverlay::RunOverlay(Renderer& renderer) : renderer_(renderer) {
    overlayId_ = renderer_.AddOverlay([this](CanvasPainter& painter) { Draw(painter); });
}

// The callback captures this, so it has to go before the object does.
RunOverlay::~RunOverlay() { renderer_.RemoveOverlay(overlayId_); }

bool RunOverlay::Refresh() {
    GameManager* gm = GameManager::Instance();
    StatsController* stats = StatsController::Instance();
    Player* player = Player::Instance();
    SkillController* skills = SkillController::Instance();
    if (gm == nullptr || stats == nullptr || player == nullptr || skills == nullptr) return false;
    // Rounding up keeps a player with 0.3 HP from being shown at 0.
    int hp = static_cast<int>(std::ceil(player->CurrentHp()));
    int maxHp = static_cast<int>(std::ceil(player->MaxHp()));
    Shown now{stats->CurrentWave(), gm->timeLeft, stats->CurrentCoin(), stats->CurrentKill(), skills->CurrentLevel(),
               hp, maxHp};
    // shown_ starts as zeros, so a first reading of zeros would look unchanged; the empty text
    // forces the first build.
    if (now != shown_ || text_.empty()) {
        shown_ = now;
        text_ = fmt::format("Day {}   {}s\nCoins {}   Kills {}\nLevel {}   HP {}/{}", stats->CurrentWave(), gm->timeLeft,
                            stats->CurrentCoin(), stats->CurrentKill(), skills->CurrentLevel(), hp, maxHp);
    }
    return true;
}

void RunOverlay::Draw(CanvasPainter& painter) {
    if (!Refresh()) return;
    painter.DrawText(text_, STYLE, {24.0f, 24.0f}, {0.0f, 0.0f}, Color::White());
}
