/*
 * Shows where the player's damage came from as a table of sources with day, run, share, kills and
 * rate columns. Build creates the header, a fixed set of rows and an empty-table label once;
 * Refresh later fills and toggles them, so Build has to run first. Refresh reads the ledger and
 * inventory from the stats controller, has CollectEntries turn them into plain entries, and gives
 * each entry to ShowRow together with the run total. The collecting and number formatting are
 * static and touch no widgets.
 */
#include "screens/DamageBreakdownView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/WeaponConfig.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/ItemSlot.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"
#include "services/SpriteManager.h"
#include "stats/ItemIngame.h"
#include "stats/StatsController.h"

namespace {

constexpr float ICON_SIDE = 46.0f;
constexpr float NAME_X = 62.0f;
constexpr float NAME_WIDTH = 190.0f;
constexpr float STAR_SIDE = 14.0f;
// The _RIGHT values are right edges from which a column's width runs left: the day column spans
// 338 - 86 = 252 to 338, starting where the name column ends at 62 + 190.
constexpr float DAY_RIGHT = 338.0f;
constexpr float RUN_RIGHT = 428.0f;
// The bar runs from 440 to 550, and the kills column starts at 612 - 56 = 556. Widening one means
// shifting what lies to its right.
constexpr float BAR_X = 440.0f;
constexpr float BAR_WIDTH = 110.0f;
constexpr float BAR_HEIGHT = 30.0f;
constexpr float KILLS_RIGHT = 612.0f;
constexpr float DPS_RIGHT = 672.0f;
constexpr float NUMBER_WIDTH = 86.0f;
constexpr float SMALL_NUMBER_WIDTH = 56.0f;
constexpr double DPS_DECIMALS_BELOW = 100.0;

// Each entry needs one of the three icon fields: SharedIcon tries sprite, then itemIcon, and
// otherwise uses weaponIcon without checking it for null.
struct SharedSource {
    uint8_t row;
    const char* nameKey;
    const char* itemIcon;
    const char* weaponIcon;
    const char* sprite;
};

// The order here is the order on screen. The count must agree with the 4 added in ROW_COUNT, or
// the last sources could find no row.
constexpr std::array<SharedSource, 4> SHARED_SOURCES = {{
    {DamageSource::BURNING, "damage_burning", "Fire_Lizzard", nullptr, nullptr},
    {DamageSource::CHAIN, "damage_chain", nullptr, "Taser", nullptr},
    {DamageSource::EXPLOSION, "damage_explosion", "Explosive_Shells", nullptr, nullptr},
    {DamageSource::RETIRED, "damage_retired", nullptr, nullptr, "icon_coin"},
}};

std::string SharedIcon(const SharedSource& source) {
    const SpriteManager* sprites = SpriteManager::Instance();
    // A direct sprite name needs no lookup, so it works even without a sprite manager; the other
    // kinds then give an empty name.
    if (source.sprite != nullptr || sprites == nullptr) return source.sprite != nullptr ? source.sprite : "";
    return source.itemIcon != nullptr ? sprites->GetItemIcon(source.itemIcon) : sprites->GetWeaponIcon(source.weaponIcon);
}

std::string WeaponIcon(const std::string& id) {
    const SpriteManager* sprites = SpriteManager::Instance();
    return sprites != nullptr ? sprites->GetWeaponIcon(id) : std::string();
}

// Anchored by its right middle, so numbers of different lengths line up on their last digit. The
// text starts blank and is filled by ShowRow.
UiText* Number(UiCanvas& canvas, GameObject* row, std::string name, float right, float width, const Color& color) {
    return ScreenStyle::Label(canvas, row, std::move(name), "", UiPlace{{0.0f, 0.5f}, {right, 0.0f}, {width, 34.0f}, {1.0f, 0.5f}},
                              ScreenStyle::SMALL_SIZE + 2.0f, TextAlign::Right, color, true);
}

}  // namespace

// A null inventory leaves out the weapons but still lists the shared sources.
std::vector<DamageBreakdownView::Entry> DamageBreakdownView::CollectEntries(const DamageLedger& ledger,
                                                                            const ItemIngame* inventory) {
    std::vector<Entry> entries;
    if (inventory != nullptr) {
        for (const auto& weapon : inventory->lstOwnedWeapon) {
            // Empty weapon places are skipped, and the cap keeps weapons plus shared sources
            // within ROW_COUNT.
            if (weapon == nullptr || entries.size() >= DamageSource::WEAPON_ROWS) continue;
            Entry entry{Helper::GetTranslation(weapon->WeaponName), WeaponIcon(weapon->ID), weapon->stars, {}, {}};
            // A weapon without a ledger row is still listed, with its default figures.
            if (const DamageLedger::Row* row = ledger.RowOf(weapon)) {
                entry.day = row->day;
                entry.run = row->run;
            }
            entries.push_back(std::move(entry));
        }
    }
    for (const SharedSource& source : SHARED_SOURCES) {
        const DamageLedger::Row& row = ledger.RowAt(source.row);
        // Judged by the run and not the day, so a source that last did damage on an earlier day
        // stays listed. One with kills but no damage stays too.
        if (row.run.damage <= 0.0 && row.run.kills == 0) continue;
        // The -1 stands for a source without stars; ShowRow hides the star row for any value of 0
        // or less.
        entries.push_back(Entry{Helper::GetTranslation(source.nameKey), SharedIcon(source), -1, row.day, row.run});
    }
    return entries;
}

std::string DamageBreakdownView::ShortNumber(double value) {
    // Negative values become 0, and the fraction goes before a unit is chosen, so 9999.9 reads
    // 9999 and not 10.0K.
    const double whole = std::floor(std::max(value, 0.0));
    if (whole < 10000.0) return fmt::format("{}", static_cast<long long>(whole));
    if (whole < 1000000.0) return fmt::format("{:.1f}K", whole / 1000.0);
    return fmt::format("{:.2f}M", whole / 1000000.0);
}

std::string DamageBreakdownView::SharePercent(double part, double total) {
    // A total of 0 gives 0% instead of a division by zero. Halves round up, so 1 of 8, 12.5, reads
    // 13%. Rows are rounded one by one and need not add up to 100: three equal sources read 33%
    // each.
    const double share = total > 0.0 ? 100.0 * part / total : 0.0;
    return fmt::format("{}%", static_cast<long long>(std::lround(share)));
}

void DamageBreakdownView::Build(UiCanvas& canvas) {
    BuildHeader(canvas);
    for (int i = 0; i < ROW_COUNT; ++i) rows_[static_cast<size_t>(i)] = BuildRow(canvas, i);
    txtEmpty_ = ScreenStyle::Label(canvas, &gameObject(), "txtEmpty", Helper::GetTranslation("damage_none"),
                                   UiPlace{{0.5f, 0.0f}, {0.0f, HEADER_HEIGHT + 40.0f}, {WIDTH, 40.0f}, {0.5f, 0.0f}},
                                   ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM);
}

void DamageBreakdownView::BuildHeader(UiCanvas& canvas) {
    GameObject* header = ScreenStyle::Child(canvas, &gameObject(), "header",
                                            UiPlace{{0.0f, 0.0f}, {}, {WIDTH, HEADER_HEIGHT}, {0.0f, 0.0f}});
    // Places a heading by its right edge just as Number places the values, so both take the same
    // constants and stay aligned.
    const auto column = [&](const char* name, const char* key, float right, float width, TextAlign align) {
        ScreenStyle::Label(canvas, header, name, Helper::GetTranslation(key),
                           UiPlace{{0.0f, 0.5f}, {right, 0.0f}, {width, 28.0f}, {1.0f, 0.5f}}, ScreenStyle::SMALL_SIZE - 2.0f,
                           align, ScreenStyle::TEXT_DIM, true);
    };
    // Its text is left-aligned, but the box is still given by its right edge: 62 + 190 = 252 puts
    // the left edge at NAME_X, above the names.
    column("colSource", "damage_col_source", NAME_X + NAME_WIDTH, NAME_WIDTH, TextAlign::Left);
    column("colDay", "damage_col_day", DAY_RIGHT, NUMBER_WIDTH, TextAlign::Right);
    column("colRun", "damage_col_run", RUN_RIGHT, NUMBER_WIDTH, TextAlign::Right);
    column("colShare", "damage_col_share", BAR_X + BAR_WIDTH, BAR_WIDTH, TextAlign::Center);
    column("colKills", "damage_col_kills", KILLS_RIGHT, SMALL_NUMBER_WIDTH, TextAlign::Right);
    column("colDps", "damage_col_dps", DPS_RIGHT, SMALL_NUMBER_WIDTH, TextAlign::Right);
}

DamageBreakdownView::RowWidgets DamageBreakdownView::BuildRow(UiCanvas& canvas, int index) {
    RowWidgets row;
    // Rows repeat every 58 + 6 = 64 units below the header, so row 2 starts at 36 + 2 * 64 = 164.
    const float top = HEADER_HEIGHT + static_cast<float>(index) * (ROW_HEIGHT + ROW_GAP);
    row.root = &ScreenStyle::Panel(canvas, &gameObject(), "Row" + std::to_string(index),
                                   UiPlace{{0.0f, 0.0f}, {0.0f, top}, {WIDTH, ROW_HEIGHT}, {0.0f, 0.0f}}, ScreenStyle::PANEL_LIGHT)
                    ->gameObject();
    // The x is the icon's centre, 8 + 23 = 31, so the icon spans 8 to 54 and leaves 8 units before
    // the name.
    row.icon = ScreenStyle::Icon(canvas, row.root, "icon", "", UiPlace{{0.0f, 0.5f}, {8.0f + ICON_SIDE * 0.5f, 0.0f}, {ICON_SIDE, ICON_SIDE}});
    row.txtName = ScreenStyle::Label(canvas, row.root, "txtName", "",
                                     UiPlace{{0.0f, 0.0f}, {NAME_X, 4.0f}, {NAME_WIDTH, 30.0f}, {0.0f, 0.0f}}, ScreenStyle::SMALL_SIZE + 2.0f,
                                     TextAlign::Left, ScreenStyle::TEXT, true);
    GameObject* stars = ScreenStyle::Child(canvas, row.root, "stars",
                                           UiPlace{{0.0f, 0.0f}, {NAME_X, 36.0f}, {STAR_SIDE * 6.0f, STAR_SIDE}, {0.0f, 0.0f}});
    row.stars = ItemSlot::BuildStars(canvas, stars, STAR_SIDE, 0.0f);
    row.txtDay = Number(canvas, row.root, "txtDay", DAY_RIGHT, NUMBER_WIDTH, ScreenStyle::TEXT);
    row.txtRun = Number(canvas, row.root, "txtRun", RUN_RIGHT, NUMBER_WIDTH, ScreenStyle::COIN);
    GameObject* bar = &ScreenStyle::Panel(canvas, row.root, "bar", UiPlace{{0.0f, 0.5f}, {BAR_X, 0.0f}, {BAR_WIDTH, BAR_HEIGHT}, {0.0f, 0.5f}},
                                          ScreenStyle::PANEL_DARK)
                           ->gameObject();
    // Starts with no width and is pivoted on its left edge, so that resizing it in ShowRow extends
    // it to the right only.
    row.barFill = ScreenStyle::Panel(canvas, bar, "fill", UiPlace{{0.0f, 0.5f}, {}, {0.0f, BAR_HEIGHT}, {0.0f, 0.5f}}, ScreenStyle::ACCENT)
                      ->gameObject()
                      .GetComponent<RectTransform>();
    // Created after the fill so that the percentage is drawn over it.
    row.txtShare = ScreenStyle::Label(canvas, bar, "txtShare", "", UiPlace::Fill(2.0f), ScreenStyle::SMALL_SIZE - 2.0f, TextAlign::Center,
                                      ScreenStyle::TEXT, true);
    row.txtKills = Number(canvas, row.root, "txtKills", KILLS_RIGHT, SMALL_NUMBER_WIDTH, ScreenStyle::TEXT);
    row.txtDps = Number(canvas, row.root, "txtDps", DPS_RIGHT, SMALL_NUMBER_WIDTH, ScreenStyle::TEXT_DIM);
    return row;
}

void DamageBreakdownView::Refresh(float secondsFought) {
    const StatsController* stats = StatsController::Instance();
    const DamageLedger* ledger = stats != nullptr ? stats->damageLedger() : nullptr;
    // The inventory may be missing while the ledger exists, so it is checked apart; without a
    // ledger the list is empty and only the empty-table label shows.
    const ItemIngame* inventory = stats != nullptr && stats->ingameData != nullptr ? stats->ingameData->itemIngame.get() : nullptr;
    const std::vector<Entry> entries = ledger != nullptr ? CollectEntries(*ledger, inventory) : std::vector<Entry>{};
    const double runTotal = ledger != nullptr ? ledger->RunTotal() : 0.0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        // Rows past the last entry are hidden with their old texts in place, since ShowRow
        // rewrites a row before it is used again.
        rows_[i].root->SetActive(i < entries.size());
        if (i < entries.size()) ShowRow(rows_[i], entries[i], runTotal, secondsFought);
    }
    txtEmpty_->gameObject().SetActive(entries.empty());
}

void DamageBreakdownView::ShowRow(RowWidgets& row, const Entry& entry, double runTotal, float secondsFought) {
    ItemSlot::FitIcon(*row.icon, entry.icon, ICON_SIDE);
    row.txtName->SetText(entry.name);
    // Rows are reused, so the stars are switched both ways: a shared source may take over a row
    // that last showed a weapon.
    for (UiImage* star : row.stars) star->gameObject().SetActive(entry.stars > 0);
    if (entry.stars > 0) ItemSlot::ShowStars(row.stars, entry.stars);
    row.txtDay->SetText(ShortNumber(entry.day.damage));
    row.txtRun->SetText(ShortNumber(entry.run.damage));
    // Clamped so that the fill stays inside its bar; a quarter of the run's damage gives 0.25 *
    // 110 = 27.5 units.
    const double share = runTotal > 0.0 ? std::clamp(entry.run.damage / runTotal, 0.0, 1.0) : 0.0;
    row.barFill->SetSize({BAR_WIDTH * static_cast<float>(share), BAR_HEIGHT});
    row.txtShare->SetText(SharePercent(entry.run.damage, runTotal));
    row.txtKills->SetText(std::to_string(entry.run.kills));
    // Counts at least one second, which avoids a division by zero and inflated rates at the start
    // of a day: 50 damage after 0.2 seconds reads 50.0, not 250.
    const double seconds = std::max(1.0, static_cast<double>(secondsFought));
    // Uses the day's damage because secondsFought covers this day only; the run's damage would
    // overstate the rate from the second day on.
    const double dps = entry.day.damage / seconds;
    // A weak source reads 0.4, not 0.
    row.txtDps->SetText(dps < DPS_DECIMALS_BELOW ? fmt::format("{:.1f}", dps) : ShortNumber(dps));
}
