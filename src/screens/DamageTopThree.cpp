/*
 * Builds a fixed set of lines once, then refills them from the run's damage ledger. Build creates
 * the title and the line widgets with empty texts and icons, and keeps pointers to them in lines_.
 * Refresh reads the ledger and the inventory through StatsController, ranks the sources by damage
 * and writes the leading ones into those widgets, so Build has to run first. The same pass hides
 * spare lines and fits the block's height to the lines in use.
 */
#include "screens/DamageTopThree.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/DamageBreakdownView.h"
#include "screens/ItemSlot.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"
#include "stats/StatsController.h"

namespace {

constexpr float ICON_SIDE = 38.0f;

}  // namespace

void DamageTopThree::Build(UiCanvas& canvas) {
    ScreenStyle::Label(canvas, &gameObject(), "txtTitle", Helper::GetTranslation("result_top_damage"),
                       UiPlace{{0.5f, 0.0f}, {0.0f, 6.0f}, {WIDTH - 40.0f, TITLE_HEIGHT - 8.0f}, {0.5f, 0.0f}},
                       ScreenStyle::SMALL_SIZE + 2.0f, TextAlign::Center, ScreenStyle::TEXT_DIM, true);
    for (int i = 0; i < SHOWN; ++i) {
        Line& line = lines_[static_cast<size_t>(i)];
        // Lines stack downwards below the title, at y 40, 88 and 136.
        line.root = ScreenStyle::Child(canvas, &gameObject(), "Top" + std::to_string(i),
                                       UiPlace{{0.0f, 0.0f},
                                               {0.0f, TITLE_HEIGHT + static_cast<float>(i) * LINE_HEIGHT},
                                               {WIDTH, LINE_HEIGHT},
                                               {0.0f, 0.0f}});
        // The icon is placed by its centre, so half its side is added to the left margin: 28 + 19
        // = 47 puts its edges at 28 and 66, short of the name at 84.
        line.icon = ScreenStyle::Icon(canvas, line.root, "icon", "",
                                      UiPlace{{0.0f, 0.5f}, {28.0f + ICON_SIDE * 0.5f, 0.0f}, {ICON_SIDE, ICON_SIDE}});
        line.txtName = ScreenStyle::Label(canvas, line.root, "txtName", "",
                                          UiPlace{{0.0f, 0.5f}, {84.0f, 0.0f}, {250.0f, 36.0f}, {0.0f, 0.5f}},
                                          ScreenStyle::SMALL_SIZE + 2.0f, TextAlign::Left, ScreenStyle::TEXT, false);
        line.txtDamage = ScreenStyle::Label(canvas, line.root, "txtDamage", "",
                                            UiPlace{{1.0f, 0.5f}, {-110.0f, 0.0f}, {120.0f, 36.0f}, {1.0f, 0.5f}},
                                            ScreenStyle::BODY_SIZE, TextAlign::Right, ScreenStyle::COIN, true);
        line.txtShare = ScreenStyle::Label(canvas, line.root, "txtShare", "",
                                           UiPlace{{1.0f, 0.5f}, {-24.0f, 0.0f}, {80.0f, 36.0f}, {1.0f, 0.5f}},
                                           ScreenStyle::SMALL_SIZE + 2.0f, TextAlign::Right, ScreenStyle::TEXT_DIM, true);
    }
}

void DamageTopThree::Refresh() {
    const StatsController* stats = StatsController::Instance();
    // Without stats or a ledger the entries stay empty and the total 0, which ends in a hidden
    // block.
    const DamageLedger* ledger = stats != nullptr ? stats->damageLedger() : nullptr;
    const ItemIngame* inventory =
        stats != nullptr && stats->ingameData != nullptr ? stats->ingameData->itemIngame.get() : nullptr;
    std::vector<DamageBreakdownView::Entry> entries =
        ledger != nullptr ? DamageBreakdownView::CollectEntries(*ledger, inventory)
                          : std::vector<DamageBreakdownView::Entry>{};
    // Sources without damage go before the lines are counted, so they can't take a line or keep
    // the block visible.
    std::erase_if(entries, [](const auto& entry) { return entry.run.damage <= 0.0; });
    // Stable: equal damage keeps the screen order (weapons first, in inventory order).
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.run.damage > b.run.damage; });
    // Shares are taken of the whole run's total, so the shown lines needn't add up to 100 percent.
    const double total = ledger != nullptr ? ledger->RunTotal() : 0.0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        line.root->SetActive(i < entries.size());
        // Keeps entries[i] in range when there are fewer sources than lines.
        if (i >= entries.size()) continue;
        ItemSlot::FitIcon(*line.icon, entries[i].icon, ICON_SIDE);
        line.txtName->SetText(entries[i].name);
        line.txtDamage->SetText(DamageBreakdownView::ShortNumber(entries[i].run.damage));
        line.txtShare->SetText(DamageBreakdownView::SharePercent(entries[i].run.damage, total));
    }
    const size_t shown = std::min(entries.size(), lines_.size());
    // Two sources give 40 + 2 * 48 + 16 = 152, three give 200.
    gameObject().GetComponent<RectTransform>()->SetSize({WIDTH, HeightFor(static_cast<int>(shown))});
    // Set either way, so a block hidden by one refresh can return with the next.
    gameObject().SetActive(shown > 0);
}
