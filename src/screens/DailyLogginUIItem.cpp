/*
 * Builds one daily gift card, shows whether its gift is waiting, collected or out of turn, and
 * hands the gift out on a click. Build copies the gift's values and makes the widgets, so it has
 * to come before Init, which asks the player's profile about this day and passes two flags to
 * CheckStatus. Those flags drive the button, the highlight and the pulse. OnClick grants the
 * reward, marks it received and calls Init again, so the card closes from the profile and not from
 * a flag of its own.
 */
#include "screens/DailyLogginUIItem.h"

#include <fmt/format.h>

#include <string>

#include "platform/Engine.h"
#include "platform/FaultPoint.h"
#include "platform/GameObject.h"
#include "platform/PrefBatch.h"
#include "platform/RectTransform.h"
#include "platform/Scheduler.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "player/Player.h"
#include "profile/CharacterController.h"
#include "screens/CharPortrait.h"
#include "screens/CommonButton.h"
#include "screens/ScreenStyle.h"
#include "screens/UIManager.h"
#include "services/Helper.h"

namespace {

constexpr float PORTRAIT_SCALE = 0.9f;

}  // namespace

void DailyLogginUIItem::Build(UiCanvas& canvas, const DailyGiftConfig& gift) {
    dayId = gift.dayId;
    heroPieceValue = gift.heroPieceValue;
    isHeroReward = gift.isHeroReward;
    idChar = gift.idChar;
    GameObject* self = &gameObject();
    // The highlight is a larger panel behind the card, so only its rim shows.
    border = &ScreenStyle::Panel(canvas, self, "border", UiPlace::Fill(-6.0f), ScreenStyle::ACCENT)->gameObject();
    ScreenStyle::Panel(canvas, self, "card", UiPlace::Fill(), ScreenStyle::PANEL_LIGHT);
    btn = self->AddComponent<UiButton>();
    btn->onClick().Connect([this] { OnClick(); });
    self->AddComponent<CommonButton>();
    ScreenStyle::Label(canvas, self, "txtDay", Helper::FormatTranslation("daily_day", std::to_string(dayId)),
                       {.anchor = {0.5f, 0.0f}, .position = {0.0f, 10.0f}, .size = {140.0f, 36.0f}, .pivot = {0.5f, 0.0f}},
                       ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    BuildReward(canvas);
    // Created after the reward so that the backdrop and the check mark cover it.
    recivedObj = ScreenStyle::Child(canvas, self, "recivedObj", UiPlace::Fill());
    recivedObj->AddComponent<UiImage>(ScreenStyle::BACKDROP);
    ScreenStyle::Icon(canvas, recivedObj, "iconCheck", "icon_check", {.position = {0.0f, 0.0f}, .size = {64.0f, 64.0f}}, ScreenStyle::POSITIVE);
}

void DailyLogginUIItem::BuildReward(UiCanvas& canvas) {
    GameObject* self = &gameObject();
    if (isHeroReward) {
        GameObject* visual = ScreenStyle::Child(canvas, self, "iconChar",
                                                {.anchor = {0.5f, 1.0f}, .position = {0.0f, -46.0f}, .size = {100.0f, 100.0f}, .pivot = {0.5f, 1.0f}});
        auto* portrait = visual->AddComponent<CharPortrait>();
        portrait->Build(canvas);
        portrait->Show(idChar, PORTRAIT_SCALE);
    } else {
        ScreenStyle::Icon(canvas, self, "iconPice", "icon_hero_piece", {.position = {0.0f, 4.0f}, .size = {64.0f, 64.0f}}, ScreenStyle::COIN);
    }
    ScreenStyle::Label(canvas, self, "txtValue", isHeroReward ? Helper::GetTranslation("daily_hero") : Helper::FormatTranslation("common_times", std::to_string(heroPieceValue)),
                       {.anchor = {0.5f, 1.0f}, .position = {0.0f, -10.0f}, .size = {140.0f, 32.0f}, .pivot = {0.5f, 1.0f}},
                       ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::COIN, true);
}

void DailyLogginUIItem::Init() {
    Player* player = Player::Instance();
    // Without a player the card keeps the state it last showed.
    if (player == nullptr) return;
    const DataPlayer& profile = player->PLayerData();
    CheckStatus(profile.DailyLoginIsToDay(dayId), profile.IsReceivedDailyLogin(dayId));
}

void DailyLogginUIItem::CheckStatus(bool active, bool received) {
    // Today's uncollected card is open. A collected card is closed with its check mark, and an
    // uncollected card of another day is closed without one.
    const bool open = active && !received;
    btn->SetInteractable(open);
    border->SetActive(open);
    recivedObj->SetActive(received);
    // Runs before the scale is reset below: a pulse still alive would write its own scale over the
    // reset.
    RunAttention(open);
    // A collected card also stops breathing; leaving it mid-pulse would show it larger than its row.
    if (!open) transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void DailyLogginUIItem::RunAttention(bool open) {
    if (!open) {
        baseAnim.Kill();
        return;
    }
    // Init can run again while the card is open; a running pulse is left alone so that it neither
    // restarts nor doubles.
    if (baseAnim.IsActive()) return;
    // Endless yoyo loops swing the card up to 1.06 in 0.6 seconds and back in another 0.6, a
    // breath of 1.2 seconds. The handle is kept because only Kill, or the link to the object, ends
    // it.
    baseAnim = engine()
                   .scheduler()
                   .TweenScale(transform(), ATTENTION_SCALE, ATTENTION_SECONDS)
                   .SetEase(Ease::InOutSine)
                   .SetLoops(-1, LoopType::Yoyo)
                   .SetUpdate(true)
                   .SetLink(gameObject());
}

// The day is not checked here; the gate is CheckStatus, which leaves the button interactable only
// while the gift is open.
void DailyLogginUIItem::OnClick() {
    Player* player = Player::Instance();
    if (player == nullptr) return;
    // The batch is opened before the grant and committed after the received mark, so both fall
    // within it. Keep new writes for the gift between the two.
    PrefBatch gift(engine().prefs());
    if (isHeroReward) {
        if (CharacterController* characters = CharacterController::Instance()) characters->UnlockCharacter(idChar);
    } else {
        player->AddHeroPiece(heroPieceValue);
        if (UIManager* manager = UIManager::Instance()) manager->PlayFxCoin(gameObject().GetComponent<RectTransform>());
    }
    // Sits between the grant and the mark, the moment when the reward is given but not yet
    // recorded as received.
    FaultPoint::Hit("daily-gift");
    player->PLayerData().SetReceivedDailyLoginGift();
    gift.Commit();
    Init();
}
