/*
 * Shows one wheel segment and pays it out. Build copies the segment's settings and creates the
 * widgets, UpdateText picks which of them show and stores the piece amount, and ReceiveReward
 * pays. The last two each ask PaysCharacter afresh, so a character segment falls back to pieces
 * once the character is owned. UpdateText has to run before ReceiveReward, or the piece payout is
 * still the initial zero.
 */
#include "screens/LuckyWheelUIItem.h"

#include <fmt/format.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "player/Player.h"
#include "profile/CharacterController.h"
#include "screens/CharPortrait.h"
#include "screens/ScreenStyle.h"
#include "screens/UIManager.h"
#include "services/Helper.h"

namespace {

constexpr float PORTRAIT_SCALE = 0.6f;

}  // namespace

void LuckyWheelUIItem::Build(UiCanvas& canvas, const WheelSegmentConfig& segment) {
    isCharcterReward = segment.isCharcterReward;
    idChar = segment.idChar;
    GameObject* self = &gameObject();
    iconPice = &ScreenStyle::Icon(canvas, self, "iconPice", "icon_hero_piece", {.position = {0.0f, -12.0f}, .size = {40.0f, 40.0f}},
                                  ScreenStyle::COIN)
                    ->gameObject();
    textCoin = ScreenStyle::Label(canvas, self, "textCoin", "", {.position = {0.0f, 22.0f}, .size = {84.0f, 28.0f}},
                                  ScreenStyle::SMALL_SIZE + 2.0f, TextAlign::Center, ScreenStyle::TEXT, true);
    iconChar = ScreenStyle::Child(canvas, self, "iconChar", {.position = {0.0f, 0.0f}, .size = {70.0f, 70.0f}});
    // iconChar itself exists for piece segments too, which lets UpdateText switch it without a
    // null check; only the portrait inside it depends on the reward.
    if (isCharcterReward) {
        auto* portrait = iconChar->AddComponent<CharPortrait>();
        portrait->Build(canvas);
        portrait->Show(idChar, PORTRAIT_SCALE);
    }
}

// Without a Player ownership can't be checked, and the answer is false, so the segment shows
// pieces.
bool LuckyWheelUIItem::PaysCharacter() const {
    Player* player = Player::Instance();
    return isCharcterReward && player != nullptr && !player->OwnedCharacter(idChar);
}

void LuckyWheelUIItem::UpdateText(int32_t pieces) {
    const bool character = PaysCharacter();
    // Kept for a character segment too: once its character is owned it pays these pieces.
    rewardValue = pieces;
    iconChar->SetActive(character);
    iconPice->SetActive(!character);
    if (character) {
        textCoin->SetText("");
        return;
    }
    textCoin->SetText(Helper::FormatTranslation("common_times", std::to_string(pieces)));
}

void LuckyWheelUIItem::ReceiveReward() {
    if (PaysCharacter()) {
        if (CharacterController* characters = CharacterController::Instance()) characters->UnlockCharacter(idChar);
        // Leaves before the piece payout, so a spin pays a character or pieces and not both.
        return;
    }
    if (Player* player = Player::Instance()) player->AddHeroPiece(rewardValue);
    if (UIManager* manager = UIManager::Instance()) manager->PlayFxCoin(gameObject().GetComponent<RectTransform>());
}
