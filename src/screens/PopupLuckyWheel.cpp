/*
 * Runs a prize wheel whose winner is drawn by weight before the wheel starts to turn; the
 * animation only brings that segment to the pointer. Setup creates the segments on the wheel made
 * by BuildUI, and InitUI then loads their weights and subscribes to the timer tick. A spin goes
 * from a button through RollWheel to OnRollComplete, which hands out the reward and frees the
 * popup again. The rolling flag keeps a second spin from starting in between, and items and reward
 * are matched by index throughout.
 */
#include "screens/PopupLuckyWheel.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "core/Constant.h"
#include "data/DataGift.h"
#include "platform/Engine.h"
#include "platform/FaultPoint.h"
#include "platform/GameObject.h"
#include "platform/PrefBatch.h"
#include "platform/RectTransform.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "player/Player.h"
#include "screens/LuckyWheelUIItem.h"
#include "screens/RewardedAdvert.h"
#include "screens/ScreenStyle.h"
#include "services/Helper.h"

namespace {

constexpr Vector2 PANEL_SIZE{640.0f, 820.0f};
constexpr float WHEEL_TOP = 130.0f;
constexpr float WHEEL_SIZE = 420.0f;
constexpr float FULL_TURN = 360.0f;
constexpr float BUTTONS_TOP = 600.0f;

}  // namespace

void PopupLuckyWheel::BuildUI() {
    IsGameplayUI = true;
    GameObject* root = &gameObject();
    ScreenStyle::PopupPanel(canvas(), root, PANEL_SIZE);
    ScreenStyle::Label(canvas(), root, "title", Helper::GetTranslation("wheel_title"), ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, 36.0f}, {520.0f, 70.0f}),
                       ScreenStyle::TITLE_SIZE, TextAlign::Center, ScreenStyle::ACCENT, true);
    GameObject* disc = ScreenStyle::Child(canvas(), root, "wheel",
                                          ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, WHEEL_TOP}, {WHEEL_SIZE, WHEEL_SIZE}));
    ScreenStyle::SetSprite(*disc->AddComponent<UiImage>(ScreenStyle::PANEL_LIGHT), ScreenStyle::CIRCLE_SPRITE);
    wheel = &disc->transform();
    ScreenStyle::Icon(canvas(), root, "pointer", "", ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, WHEEL_TOP - 44.0f}, {16.0f, 44.0f}),
                      ScreenStyle::NEGATIVE);
    txtCooldown = ScreenStyle::Label(canvas(), root, "txtCooldown", "",
                                     ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, BUTTONS_TOP - 60.0f}, {520.0f, 44.0f}),
                                     ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM);
    // Both spin buttons share one place, since OnTimer shows either the free one or the video one.
    const UiPlace buttonPlace = ScreenStyle::OnPanel(PANEL_SIZE, {0.0f, BUTTONS_TOP}, {360.0f, 100.0f});
    btnFree = ScreenStyle::Button(canvas(), root, "btnFree", Helper::GetTranslation("wheel_spin_free"), buttonPlace, ScreenStyle::POSITIVE,
                                  ScreenStyle::HEADING_SIZE);
    btnFree->SetFocusDefault(true);
    btnFree->onClick().Connect([this] { OnFree(); });
    btnAds = ScreenStyle::Button(canvas(), root, "btnAds", Helper::GetTranslation("wheel_spin_video"), buttonPlace, ScreenStyle::ADVERT,
                                 ScreenStyle::HEADING_SIZE);
    btnAds->onClick().Connect([this] { OnAds(); });
    AddCloseButton();
    ScreenStyle::DressCloseButton(
        canvas(), *CloseButton,
        {.position = {PANEL_SIZE.x / 2.0f - 20.0f, -PANEL_SIZE.y / 2.0f + 20.0f}, .size = {84.0f, 84.0f}});
}

void PopupLuckyWheel::Setup(const DataGift& gifts) {
    timeRoll = gifts.timeRoll;
    circleRoll = static_cast<float>(gifts.circleRoll);
    Generate(gifts);
}

void PopupLuckyWheel::Generate(const DataGift& gifts) {
    reward.clear();
    for (size_t i = 0; i < gifts.wheelSegments.size(); ++i) {
        const WheelSegmentConfig& segment = gifts.wheelSegments[i];
        GameObject* object = ScreenStyle::Child(canvas(), &wheel->gameObject(), fmt::format("Item{}", i),
                                                {.position = {0.0f, 0.0f}, .size = {84.0f, 84.0f}});
        auto* item = object->AddComponent<LuckyWheelUIItem>();
        item->Build(canvas(), segment);
        // The wheel rotation that brings this segment to the pointer: with the default start and
        // step 22.5 for the first, 67.5 for the second and 112.5 for the third. At 45 degrees a
        // step, eight segments fill the circle.
        item->wheelAngle = startAngle + angleStep * static_cast<float>(i);
        item->UpdateText(segment.reward.value);
        reward.push_back(segment.reward);
        items.push_back(item);
    }
    PlaceItems();
}

void PopupLuckyWheel::PlaceItems() {
    const float turned = wheel->localRotation();
    for (size_t i = 0; i < items.size(); ++i) {
        // A segment whose wheelAngle equals the current turn comes out at 90 degrees, straight up
        // at the pointer. For index 2 at a turn of 112.5 that is 22.5 + 45 - 90 + 112.5 = 90.
        // Higher indexes lie further clockwise, so a counter-clockwise turn brings them up in
        // order.
        const float angle = startAngle + 45.0f - angleStep * static_cast<float>(i) + turned;
        // Anchored positions grow downwards, angles counter-clockwise.
        items[i]->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition(
            {Helper::Cos(angle) * startDistance, -Helper::Sin(angle) * startDistance});
    }
}

void PopupLuckyWheel::InitUI() {
    // Emptied first, or a repeated call would enter each segment twice.
    dicRate.clear();
    for (size_t i = 0; i < items.size() && i < reward.size(); ++i) {
        items[i]->UpdateText(reward[i].value);
        dicRate.emplace_back(items[i], reward[i].rate);
    }
    Listen(Constant::TIMER_TICK_EVENT, [this](const EventPayload&) { OnTimer(); });
    OnTimer();
}

// Runs on the tick, on opening and after a spin, so the buttons swap without reopening the popup
// once the free spin falls due.
void PopupLuckyWheel::OnTimer() {
    Player* player = Player::Instance();
    if (player == nullptr) return;
    const DataPlayer& profile = player->PLayerData();
    const bool free = profile.IsFreeLuckyWheel();
    btnFree->gameObject().SetActive(free);
    btnAds->gameObject().SetActive(!free);
    if (free) {
        txtCooldown->SetText("");
        return;
    }
    // Measured from now to the due time, so it is the wait still left and shrinks as the ticks
    // pass.
    const auto seconds = static_cast<int>(profile.nextFreeLuckyWheel.SecondsSince(DateTime::UtcNow()));
    txtCooldown->SetText(Helper::FormatTranslation("wheel_next_free", Helper::ConvertTimer(seconds)));
}

void PopupLuckyWheel::OnFree() {
    if (!rolling) RollWheel(true);
}

void PopupLuckyWheel::OnAds() {
    if (rolling) return;
    RewardedAdvert::Request(
        [this] {
            // Asked again because a spin may have started between the request and this answer.
            if (!rolling) RollWheel(false);
        },
        Constant::rewarded_video_luckyWheel);
}

void PopupLuckyWheel::RollWheel(bool free) {
    // dicRate is filled by InitUI; before that call, or without segments, there is nothing to draw
    // from.
    if (rolling || dicRate.empty()) return;
    rolling = true;
    // The block panel and the disabled back button hold for the whole spin; OnRollComplete lifts
    // both.
    blockPanel->SetActive(true);
    IsActiveBackButton = false;
    LuckyWheelUIItem* winner = Helper::GetRandomByPercent(dicRate);
    SoundManager::Play(soundRoll);
    // Each spin starts from where the last one left the wheel, read within one turn, so it always
    // makes its full turns.
    wheel->SetLocalRotation(std::fmod(wheel->localRotation(), FULL_TURN));
    PlaceItems();
    // The target is the full turns plus the winner's own angle: five turns and index 2 give 1800 +
    // 112.5 = 1912.5. The segments do not turn with the wheel by themselves, so each update places
    // them anew.
    engine()
        .scheduler()
        .TweenLocalRotate(*wheel, circleRoll * FULL_TURN + winner->wheelAngle, timeRoll)
        .SetEase(curveRoll)
        .SetUpdate(true)
        .SetLink(gameObject())
        .OnUpdate([this] { PlaceItems(); })
        .OnComplete([this, winner, free] { OnRollComplete(winner, free); });
}

void PopupLuckyWheel::OnRollComplete(LuckyWheelUIItem* winner, bool free) {
    PlaceItems();
    lastWinner_ = winner;
    // The batch spans the reward and the next free time, so both belong to the same commit.
    PrefBatch prize(engine().prefs());
    winner->ReceiveReward();
    FaultPoint::Hit("wheel-reward");
    IsActiveBackButton = true;
    blockPanel->SetActive(false);
    Player* player = Player::Instance();
    // A video spin leaves the free time as it was.
    if (free && player != nullptr) player->PLayerData().SetNextFreeWheel();
    prize.Commit();
    // Cleared only after the commit, so no new spin can start while the prize is being given.
    rolling = false;
    // A character just won turns its segment into hero pieces at once.
    for (size_t i = 0; i < items.size() && i < reward.size(); ++i) items[i]->UpdateText(reward[i].value);
    OnTimer();
}
