/*
 * Builds the strip with day, coins, level, health and experience, and fills it from the stats,
 * skill and player singletons. Build must run before either refresh, since both write through the
 * text pointers without checking them. Refresh reads everything anew on each call and ends with
 * RefreshCoins, which can also be called alone when only the coins changed. A singleton that does
 * not exist yet shows as zeros and an empty bar.
 */
#include "screens/RunHeader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "data/CompositeFormat.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "player/Player.h"
#include "progression/SkillController.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"
#include "stats/StatsController.h"

namespace {

std::string DayText(int32_t day) {
    const std::string number = std::to_string(day);
    // The argument is only a view into number, so number has to stay alive until Format has
    // returned.
    const FormatArg args[] = {std::string_view(number)};
    return CompositeFormat::Format(Helper::GetTranslation("end_day_day"), args);
}

constexpr float BAR_HEIGHT = 26.0f;
constexpr float BARS_Y = 104.0f;
constexpr Color HP_COLOR{0.90f, 0.27f, 0.33f, 1.0f};
constexpr Color XP_COLOR{0.30f, 0.70f, 1.0f, 1.0f};

// Shows a fraction by scaling the fill sideways. Values outside 0 to 1 are clamped, so a bar never
// grows past its back or flips over.
void SetFraction(RectTransform* bar, float fraction) {
    if (bar == nullptr) return;
    bar->transform().SetLocalScale({std::clamp(fraction, 0.0f, 1.0f), 1.0f, 1.0f});
}

float Ratio(float part, float whole) {
    // A whole of zero or less gives an empty bar instead of a division by zero. With 45 of 60 the
    // result is 0.75.
    return whole > 0.0f ? part / whole : 0.0f;
}

}  // namespace

void RunHeader::Build(UiCanvas& canvas) {
    GameObject& self = gameObject();
    ScreenStyle::Place(self, UiPlace{{0.5f, 0.0f}, {}, {720.0f, HEIGHT}, {0.5f, 0.0f}});
    self.AddComponent<UiImage>(ScreenStyle::PANEL_DARK);
    txtDay = ScreenStyle::Label(canvas, &self, "txtDay", DayText(1), UiPlace{{0.0f, 0.0f}, {30.0f, 16.0f}, {330.0f, 64.0f}, {0.0f, 0.0f}},
                                ScreenStyle::TITLE_SIZE, TextAlign::Left, ScreenStyle::TEXT, true);
    GameObject* coins = &ScreenStyle::Panel(canvas, &self, "coins", UiPlace{{1.0f, 0.0f}, {-24.0f, 20.0f}, {250.0f, 60.0f}, {1.0f, 0.0f}},
                                            ScreenStyle::PANEL)
                             ->gameObject();
    ScreenStyle::Icon(canvas, coins, "icon", "icon_coin", UiPlace{{0.0f, 0.5f}, {12.0f, 0.0f}, {42.0f, 42.0f}, {0.0f, 0.5f}},
                      ScreenStyle::COIN);
    txtCoin = ScreenStyle::Label(canvas, coins, "txtCoin", "0", UiPlace{{1.0f, 0.5f}, {-16.0f, 0.0f}, {170.0f, 48.0f}, {1.0f, 0.5f}},
                                 ScreenStyle::HEADING_SIZE, TextAlign::Right, ScreenStyle::COIN, true);
    // The heart takes the first 40 units, so the bar itself runs from x 70 to 370. The experience
    // bar has no icon and runs from 420 to 690, which leaves the gap for the level badge.
    hpBar = Bar(canvas, "hpBar", 30.0f, 300.0f, BARS_Y, "icon_heart");
    hpBar->gameObject().GetComponent<UiImage>()->SetColor(HP_COLOR);
    // The text hangs on the bar's back, the parent of the fill. As a child of the fill it would be
    // squeezed together with it whenever health drops.
    txtHp = ScreenStyle::Label(canvas, &hpBar->transform().parent()->gameObject(), "txtHp", "",
                               UiPlace::Fill(2.0f), ScreenStyle::SMALL_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    xpBar = Bar(canvas, "xpBar", 420.0f, 270.0f, BARS_Y, nullptr);
    xpBar->gameObject().GetComponent<UiImage>()->SetColor(XP_COLOR);
    // The height 104 + 13 = 117 is the vertical middle of both bars.
    UiImage* badge = ScreenStyle::Icon(canvas, &self, "level", std::string(ScreenStyle::CIRCLE_SPRITE),
                                       UiPlace{{0.0f, 0.0f}, {372.0f, BARS_Y + BAR_HEIGHT * 0.5f}, {64.0f, 64.0f}},
                                       ScreenStyle::ACCENT);
    ScreenStyle::Label(canvas, &badge->gameObject(), "lv", Helper::GetTranslation("end_day_level_badge"), UiPlace{{0.5f, 0.0f}, {0.0f, 6.0f}, {40.0f, 16.0f}, {0.5f, 0.0f}},
                       ScreenStyle::SMALL_SIZE - 6.0f, TextAlign::Center, ScreenStyle::TEXT, true);
    txtLevel = ScreenStyle::Label(canvas, &badge->gameObject(), "txtLevel", "0",
                                  UiPlace{{0.5f, 0.5f}, {0.0f, 6.0f}, {52.0f, 32.0f}}, ScreenStyle::BODY_SIZE,
                                  TextAlign::Center, ScreenStyle::TEXT, true);
}

// Makes a back panel with a fill inside it and returns the fill's rect, which SetFraction later
// scales. The fill gets no colour here, so each caller sets its own.
RectTransform* RunHeader::Bar(UiCanvas& canvas, const char* name, float x, float width, float y, const char* iconSprite) {
    GameObject& self = gameObject();
    GameObject* back = &ScreenStyle::Panel(canvas, &self, std::string(name) + "Back",
                                           UiPlace{{0.0f, 0.0f}, {x + (iconSprite ? 40.0f : 0.0f), y}, {width, BAR_HEIGHT}, {0.0f, 0.0f}},
                                           ScreenStyle::PANEL_LIGHT)
                            ->gameObject();
    if (iconSprite != nullptr) {
        ScreenStyle::Icon(canvas, &self, std::string(name) + "Icon", iconSprite,
                          UiPlace{{0.0f, 0.0f}, {x, y + BAR_HEIGHT * 0.5f}, {34.0f, 34.0f}, {0.0f, 0.5f}}, HP_COLOR);
    }
    // The pivot at the left edge keeps that edge in place while the fill is scaled, so the bar
    // empties from right to left.
    GameObject* fill = ScreenStyle::Child(canvas, back, name, UiPlace{{0.0f, 0.5f}, {}, {width, BAR_HEIGHT}, {0.0f, 0.5f}});
    ScreenStyle::SetSprite(*fill->AddComponent<UiImage>(), ScreenStyle::PANEL_SPRITE);
    return fill->GetComponent<RectTransform>();
}

void RunHeader::Refresh() {
    const StatsController* stats = StatsController::Instance();
    const SkillController* skills = SkillController::Instance();
    const Player* player = Player::Instance();
    txtDay->SetText(DayText(stats != nullptr ? stats->CurrentWave() : 0));
    txtLevel->SetText(std::to_string(skills != nullptr ? skills->CurrentLevel() : 0));
    SetFraction(xpBar, skills != nullptr ? Ratio(skills->CurrentExp(), skills->NextLevelExp()) : 0.0f);
    const float hp = player != nullptr ? player->CurrentHp() : 0.0f;
    const float maxHp = player != nullptr ? player->MaxHp() : 0.0f;
    SetFraction(hpBar, Ratio(hp, maxHp));
    // Current health is rounded up, so a player with 0.3 hit points left reads as 1 and not as 0.
    txtHp->SetText(fmt::format("{} / {}", static_cast<int>(std::ceil(hp)), static_cast<int>(maxHp)));
    RefreshCoins();
}

void RunHeader::RefreshCoins() {
    const StatsController* stats = StatsController::Instance();
    txtCoin->SetText(Helper::GetDottedNumber(stats != nullptr ? stats->CurrentCoin() : 0));
}
