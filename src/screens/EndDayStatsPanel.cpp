/*
 * Builds both forms of the stats page at once and switches between them. Build creates the two
 * titles at the same place and one grid of stat rows; ShowOffers then picks the title and resizes
 * and moves the grid. Build sets no cell size and hides neither title, so ShowOffers has to follow
 * it before the page is seen.
 */
#include "screens/EndDayStatsPanel.h"

#include <string>
#include <string_view>

#include "data/CompositeFormat.h"
#include "platform/GameObject.h"
#include "platform/GridLayout.h"
#include "platform/RectTransform.h"
#include "platform/UiText.h"
#include "screens/ScreenStyle.h"
#include "screens/StatsComponent.h"
#include "services/Helper.h"

namespace {

constexpr float HEADING = ScreenStyle::HEADING_SIZE - 6.0f;

}  // namespace

void EndDayStatsPanel::Build(UiCanvas& canvas, GameObject* parent) {
    panel = ScreenStyle::Child(canvas, parent, "StatsPanel", UiPlace::Fill());
    offersTitle = ScreenStyle::Child(canvas, panel, "offers", UiPlace{{0.5f, 0.0f}, {0.0f, TITLE_Y}, TITLE_SIZE, {0.5f, 0.0f}});
    ScreenStyle::Label(canvas, offersTitle, "txtTitle", Helper::GetTranslation("end_day_offers_title"),
                       UiPlace{{0.0f, 0.5f}, {0.0f, 0.0f}, OFFERS_LABEL_SIZE, {0.0f, 0.5f}}, HEADING, TextAlign::Left,
                       ScreenStyle::COIN, true);
    txtPending = ScreenStyle::Label(canvas, offersTitle, "txtPending", "", UiPlace{{1.0f, 0.5f}, {}, PENDING_SIZE, {1.0f, 0.5f}},
                                    ScreenStyle::BODY_SIZE, TextAlign::Right, ScreenStyle::TEXT_DIM);
    statsTitle_ = &ScreenStyle::Label(canvas, panel, "txtStats", Helper::GetTranslation("end_day_stats_title"),
                                      UiPlace{{0.5f, 0.0f}, {0.0f, TITLE_Y}, TITLE_SIZE, {0.5f, 0.0f}}, HEADING,
                                      TextAlign::Left, ScreenStyle::TEXT, true)
                       ->gameObject();
    GameObject* rows = ScreenStyle::Child(canvas, panel, "Rows",
                                          UiPlace{{0.5f, 0.0f}, {0.0f, FULL_Y}, {WIDTH, ROWS_HEIGHT}, {0.5f, 0.0f}});
    rows_ = rows->AddComponent<GridLayout>();
    rows_->SetColumns(2);
    lstStatsComponents = StatsComponent::BuildRows(canvas, rows);
}

void EndDayStatsPanel::ShowOffers(bool shown) {
    offersTitle->SetActive(shown);
    statsTitle_->SetActive(!shown);
    const Vector2 cell = shown ? COMPACT_CELL : FULL_CELL;
    const Vector2 spacing = shown ? COMPACT_SPACING : FULL_SPACING;
    // The rows drop from y 300 to 712 to clear the offer cards.
    rows_->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, shown ? COMPACT_Y : FULL_Y});
    rows_->SetCellSize(cell);
    rows_->SetSpacing(spacing);
    // Centres the two columns by halving what they leave free: (720 - 2 * 330 - 20) / 2 = 20 on
    // the left, in both forms.
    rows_->SetPadding({(WIDTH - 2.0f * cell.x - spacing.x) * 0.5f, 0.0f});
}

void EndDayStatsPanel::SetPending(size_t pending) {
    // The format argument only views this string, so it needs a name and has to live until Format
    // returns.
    const std::string count = std::to_string(pending);
    const FormatArg args[] = {std::string_view(count)};
    txtPending->SetText(CompositeFormat::Format(
        Helper::GetTranslation(pending == 1 ? "end_day_pending_one" : "end_day_pending_many"), args));
}
