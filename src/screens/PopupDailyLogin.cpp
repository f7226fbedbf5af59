/*
 * Shows the daily gift cards with a countdown. BuildUI creates the frame, the labels and the close
 * button, and Setup then adds one card for each gift. InitUI subscribes to the timer tick, and
 * each tick rewrites the countdown and refreshes the cards. Setup depends on BuildUI having run,
 * because it reorders the close button.
 */
#include "screens/PopupDailyLogin.h"

#include <fmt/format.h>

#include <string>

#include "core/Constant.h"
#include "data/DataGift.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiText.h"
#include "player/Player.h"
#include "screens/DailyLogginUIItem.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"

namespace {

constexpr Vector2 PANEL_SIZE{660.0f, 760.0f};
constexpr Vector2 CARD_SIZE{140.0f, 180.0f};
constexpr float CARD_STEP = 156.0f;
constexpr float FIRST_ROW_TOP = 150.0f;
constexpr float ROW_STEP = 200.0f;
constexpr size_t CARDS_PER_ROW = 4;

// Four cards on the first row and three below, where the last day's card spans two columns.
UiPlace CardPlace(size_t index, size_t count) {
    // With four cards to a row, indexes 0 to 3 fall on row 0 and 4 to 6 on row 1; index 5 gets a
    // top of 150 + 200 = 350.
    const size_t row = index / CARDS_PER_ROW;
    const float top = FIRST_ROW_TOP + static_cast<float>(row) * ROW_STEP;
    // Half the row's width in steps, here -1.5, which centres the columns on the panel at x =
    // -234, -78, 78 and 234.
    const float firstColumn = -static_cast<float>(CARDS_PER_ROW - 1) / 2.0f;
    // For seven cards, index 6 is centred between the third and fourth columns at (-1.5 + 2.5) *
    // 156 = 156 and is 156 + 140 = 296 wide, reaching from 8 to 304, exactly the outer edges of
    // those columns. The row check keeps the last card at normal size when the list fits on one
    // row.
    if (index + 1 == count && row > 0) {
        return ScreenStyle::OnPanel(PANEL_SIZE, {(firstColumn + 2.5f) * CARD_STEP, top},
                                    {CARD_STEP + CARD_SIZE.x, CARD_SIZE.y});
    }
    const float x = (firstColumn + static_cast<float>(index % CARDS_PER_ROW)) * CARD_STEP;
    return ScreenStyle::OnPanel(PANEL_SIZE, {x, top}, CARD_SIZE);
}

}  // namespace

void PopupDailyLogin::BuildUI() {
    IsGameplayUI = true;
    GameObject* root = &gameObject();
    ScreenStyle::PopupPanel(canvas(), root, PANEL_SIZE);
    ScreenStyle::Label(canvas(), root, "title", Helper::GetTranslation("daily_title"), ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, 40.0f}, {520.0f, 70.0f}),
                       ScreenStyle::TITLE_SIZE, TextAlign::Center, ScreenStyle::ACCENT, true);
    ScreenStyle::Label(canvas(), root, "txtNext", Helper::GetTranslation("daily_next"),
                       ScreenStyle::OnPanel(PANEL_SIZE, {-100.0f, 620.0f}, {240.0f, 44.0f}), ScreenStyle::BODY_SIZE,
                       TextAlign::Right, ScreenStyle::TEXT_DIM);
    txtCooldown = ScreenStyle::Label(canvas(), root, "txtCooldown", "",
                                     ScreenStyle::OnPanel(PANEL_SIZE, {110.0f, 620.0f}, {160.0f, 44.0f}),
                                     ScreenStyle::HEADING_SIZE, TextAlign::Left, ScreenStyle::TEXT, true);
    AddCloseButton();
    ScreenStyle::DressCloseButton(
        canvas(), *CloseButton,
        {.position = {PANEL_SIZE.x / 2.0f - 20.0f, -PANEL_SIZE.y / 2.0f + 20.0f}, .size = {84.0f, 84.0f}});
}

// Cards are appended to lstItems and nothing here clears it, so a second call would lay another
// set over the first.
void PopupDailyLogin::Setup(const DataGift& gifts) {
    const size_t count = gifts.dailyLogin.size();
    for (size_t i = 0; i < count; ++i) {
        const DailyGiftConfig& gift = gifts.dailyLogin[i];
        GameObject* card = ScreenStyle::Child(canvas(), &gameObject(), fmt::format("Day{}", gift.dayId), CardPlace(i, count));
        auto* item = card->AddComponent<DailyLogginUIItem>();
        item->Build(canvas(), gift);
        lstItems.push_back(item);
    }
    // The close button stays above the cards.
    CloseButton->transform().SetAsLastSibling();
}

void PopupDailyLogin::InitUI() {
    InitItems();
    Listen(Constant::TIMER_TICK_EVENT, [this](const EventPayload&) { OnTick(); });
    // Runs once by hand, as the countdown label is created empty and would stay so until the first
    // timer tick.
    OnTick();
}

// The cards are refreshed along with the clock, so an open popup follows a change of day. Without
// a Player the countdown keeps its last text while the cards are still refreshed.
void PopupDailyLogin::OnTick() {
    if (Player* player = Player::Instance()) txtCooldown->SetText(Helper::ConvertTimer(player->PLayerData().CooldownNewDay()));
    InitItems();
}

void PopupDailyLogin::InitItems() {
    for (DailyLogginUIItem* item : lstItems) item->Init();
}
