#include "profile/CharacterController.h"

#include <algorithm>
#include <string>

#include "core/Constant.h"
#include "data/EBaseAttribute.h"
#include "data/EWeaponClass.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/FaultPoint.h"
#include "platform/PrefBatch.h"
#include "player/Player.h"
#include "profile/DataPlayer.h"
#include "services/Helper.h"
#include "stats/StatsController.h"

namespace {

using Attr = EBaseAttribute;
using Class = EWeaponClass;

constexpr int32_t CHAR_MAX_LEVEL = CharacterDataConfig::MAX_LEVEL;
constexpr float CHAR_5_ITEM_DISCOUNT = -100.0f;
constexpr float CHAR_9_HP_LOST_PER_SEC = 1.0f;
constexpr int32_t CHAR_6_WEAPON_SLOT = 1;
constexpr int32_t CHAR_22_MAX_EVASION = 90;

std::string Progress(int32_t current, int32_t goal) {
    return std::to_string(current) + "/" + std::to_string(goal);
}

// Each character's bonuses and drawbacks, in a fixed order per character.
void ApplyBonuses(const CharacterConfig& c, StatsController& s) {
    switch (c.charID) {
        case EIdChar::Char_1:
            s.Damage.AddValueCount(c.value1);
            s.MoveSpeed.AddValueCount(c.value2);
            s.AttackSpeed.AddValueCount(c.value3);
            break;
        case EIdChar::Char_2:
            s.AddOnlyClassAttribute(Class::Unarmed, Attr::AttackSpeed, c.value1);
            s.Evasion.AddValueCount(c.value2);
            break;
        case EIdChar::Char_3:
            s.AddOnlyClassAttribute(Class::Element, Attr::Damage, c.value1);
            s.AddOnlyClassAttribute(Class::Element, Attr::AttackSpeed, c.value2);
            break;
        case EIdChar::Char_4:
            s.ASWithDiffWeapon.AddValue(c.value1);
            s.MoveSpeed.AddValueCount(c.value2);
            break;
        case EIdChar::Char_5:
            s.CoinBank.AddValue(c.value1);
            s.DamageByCoin.AddValue(c.value2);
            s.ItemDiscount.AddValue(CHAR_5_ITEM_DISCOUNT);
            break;
        case EIdChar::Char_6:
            s.WeaponSlot.SetValue(CHAR_6_WEAPON_SLOT);
            s.AttackSpeed.AddValueCount(c.value1);
            s.Damage.AddValueCount(c.value2);
            break;
        case EIdChar::Char_7:
            s.OnlyRangeWeapon.SetValue(true);
            s.AttackRange.AddValueCount(c.value1);
            s.AttackSpeed.AddValueCount(c.value2);
            break;
        case EIdChar::Char_8:
            s.OnlyMeleWeapon.SetValue(true);
            s.Damage.AddValueCount(c.value1);
            s.LifeLeech.AddValueCount(c.value2);
            break;
        case EIdChar::Char_9:
            s.CannotRegen.SetValue(true);
            s.HpLostPerSec.AddValue(CHAR_9_HP_LOST_PER_SEC);
            s.LifeLeech.AddValueCount(c.value1);
            s.MoveSpeed.AddValueCount(c.value2);
            break;
        case EIdChar::Char_10:
            s.CannotMovingAttack.SetValue(true);
            s.AttackSpeed.AddValueCount(c.value1);
            s.AttackRange.AddValueCount(c.value2);
            s.MoveSpeed.AddValueCount(c.value3);
            break;
        case EIdChar::Char_11:
            s.ASWithMeleWeapon.AddValue(-c.value1);
            s.AddOnlyClassAttribute(Class::Gun, Attr::AttackSpeed, c.value2);
            break;
        case EIdChar::Char_12:
            s.MaxHP.AddValueCount(c.value1);
            s.Armor.AddValueCount(c.value2);
            s.HpRegen.AddValueCount(c.value3);
            break;
        case EIdChar::Char_13:
            s.AddOnlyClassAttribute(Class::Bow, Attr::Damage, c.value1);
            s.AttackRange.AddValueCount(c.value2);
            s.AddOnlyClassAttribute(Class::Bow, Attr::AttackSpeed, c.value3);
            break;
        case EIdChar::Char_14:
            s.MoveSpeed.AddValueCount(c.value1);
            s.Evasion.AddValueCount(c.value2);
            break;
        case EIdChar::Char_15:
            s.MoveSpeed.AddValueCount(-c.value1);
            s.AttackSpeed.AddValueCount(-c.value2);
            s.AddOnlyClassAttribute(Class::Heavy, Attr::AttackRange, c.value3);
            s.AddOnlyClassAttribute(Class::Heavy, Attr::Damage, c.value4);
            break;
        case EIdChar::Char_16:
            s.AttackRange.AddValueCount(-c.value1);
            s.MaxHP.AddValueCount(-c.value2);
            s.CritChance.AddValueCount(c.value3);
            s.AttackSpeed.AddValueCount(c.value4);
            break;
        case EIdChar::Char_17:
            s.AttackSpeed.AddValueCount(-c.value1);
            s.AddOnlyClassAttribute(Class::Explose, Attr::Damage, c.value2);
            s.ExploseRadius.AddValue(c.value3);
            break;
        case EIdChar::Char_18:
            s.MoveSpeed.AddValueCount(-c.value1);
            s.EnemySpeed.AddValue(-c.value2);
            s.EnemyCount.AddValue(-c.value3);
            break;
        case EIdChar::Char_19:
            s.ExpIncrease.AddValue(c.value1);
            s.ItemDiscount.AddValue(-c.value2);
            break;
        case EIdChar::Char_20:
            s.Damage.AddValueCount(c.value1);
            s.EnemyCount.AddValue(c.value2);
            s.CoinCorupted.AddValue(c.value3);
            break;
        case EIdChar::Char_21:
            s.Armor.AddValueCount(c.value1);
            s.EnemyCount.AddValue(c.value2);
            s.DamageWhenTakeHit.AddValue(c.value3);
            break;
        case EIdChar::Char_22:
            s.MoveSpeed.AddValueCount(c.value1);
            s.Evasion.AddValueCount(c.value2);
            s.Armor.AddValueCount(-c.value3);
            s.MaxEvasion = CHAR_22_MAX_EVASION;
            break;
        case EIdChar::Char_23: {
            // Grows with the kills of the run at the moment of each recomputation.
            const float kills = static_cast<float>(s.CurrentKill());
            s.Damage.AddValueCount(c.value1);
            s.AddOnlyClassAttribute(Class::Element, Attr::Damage, c.value2);
            s.Damage.AddValueCount(c.value3 * kills);
            s.MaxHP.AddValueCount(c.value4 * kills);
            break;
        }
    }
}

}  // namespace

const DataPlayer* CharacterController::Profile() {
    const Player* player = Player::Instance();
    return player != nullptr ? &player->playerData : nullptr;
}

EIdChar CharacterController::ParseCharId(std::string_view name) {
    EIdChar id = EIdChar::Char_1;
    return TryParseEnum(name, id) ? id : EIdChar::Char_1;
}

std::optional<CharacterConfig> CharacterController::BuildConfig(EIdChar id, int32_t level) const {
    const CharacterDataConfig* data = dataCharacter != nullptr ? dataCharacter->Find(id) : nullptr;
    if (data == nullptr) {
        DebugCustom::LogError("Wrong Id " + std::to_string(static_cast<int32_t>(id)) + ": no character data");
        return std::nullopt;
    }
    CharacterConfig config(*data, level);
    GetUnlockDesc(config);
    return config;
}

void CharacterController::SelectCharacter(EIdChar id) {
    std::optional<CharacterConfig> config = BuildConfig(id, GetCharaterLevel(id));
    Player* player = Player::Instance();
    if (!config || player == nullptr) return;
    currentConfig = std::move(*config);
    player->playerData.SelectCharacter(id);
    Engine::Instance()->events().Emit(Constant::ON_CHANGE_CHAR);
}

void CharacterController::SelectCharacter(std::string_view charID) {
    SelectCharacter(ParseCharId(charID));
}

int32_t CharacterController::GetCharaterLevel(EIdChar charID) const {
    const DataPlayer* profile = Profile();
    return profile != nullptr ? profile->GetCharaterLevel(charID) : 1;
}

bool CharacterController::CharacterUnlocked(EIdChar charID) const {
    const DataPlayer* profile = Profile();
    return profile != nullptr && profile->CharacterUnlocked(charID);
}

bool CharacterController::CanUnlockChar(EIdChar id) const {
    std::optional<CharacterConfig> config = BuildConfig(id, GetCharaterLevel(id));
    return config && CanUnlock(*config);
}

bool CharacterController::CanUnlock(const CharacterConfig& config) const {
    const DataPlayer* profile = Profile();
    if (profile == nullptr) return false;
    const int32_t goal = config.unlockValueInt;
    switch (config.unlockType) {
        case ECharacterUnlockType::Coin_In_Game:
            return profile->maxCoinInGame >= goal;
        case ECharacterUnlockType::Kill_Count:
            return profile->totalEnemyKill >= goal;
        case ECharacterUnlockType::Difficult_Win:
            return profile->GetMaxLevelWin() >= goal;
        case ECharacterUnlockType::Win_With_Character: {
            const auto& records = profile->dicRecord;
            auto record = records.find(ParseCharId(config.unlockValueString));
            return record != records.end() && record->second >= goal;
        }
        case ECharacterUnlockType::Die_Count:
            return profile->totalDie >= goal;
        default:
            return false;
    }
}

void CharacterController::GetUnlockDesc(CharacterConfig& config) const {
    const DataPlayer* profile = Profile();
    if (profile == nullptr || profile->CharacterUnlocked(config.charID)) return;
    const int32_t goal = config.unlockValueInt;
    switch (config.unlockType) {
        case ECharacterUnlockType::Coin_In_Game:
            config.unlockDesc = "Owned " + Progress(profile->maxCoinInGame, goal) + " Coin In Game";
            break;
        case ECharacterUnlockType::Kill_Count:
            config.unlockDesc = "Kill Total " + Progress(profile->totalEnemyKill, goal) + " Enemy In Game";
            break;
        case ECharacterUnlockType::Spend_Coin_In_Game:
            config.unlockDesc = "Spend Total " + Progress(profile->maxCoinInGame, goal) + " Coin In Game";
            break;
        case ECharacterUnlockType::Difficult_Win:
            config.unlockDesc = "Survival Day " + Progress(profile->GetMaxLevelWin(), goal);
            break;
        case ECharacterUnlockType::Win_With_Character: {
            const EIdChar other = ParseCharId(config.unlockValueString);
            const CharacterDataConfig* otherData =
                dataCharacter != nullptr ? dataCharacter->Find(other) : nullptr;
            config.unlockDesc = "Survival " + Progress(profile->GetRecord(other), goal) + " Days With " +
                                (otherData != nullptr ? Helper::GetTranslation(otherData->charName)
                                                      : std::string(EnumName(other)));
            break;
        }
        case ECharacterUnlockType::Die_Count:
            config.unlockDesc = "Die Total " + Progress(profile->totalDie, goal);
            break;
        case ECharacterUnlockType::Lucky_Wheel:
            config.unlockDesc = "Unlock In Lucky Wheel";
            break;
        case ECharacterUnlockType::Daily_Login:
            config.unlockDesc = "Unlock By Daily Login Gift";
            break;
        case ECharacterUnlockType::Attribute_In_Game:
        case ECharacterUnlockType::Free_Unlock:
            break;
    }
}

int32_t CharacterController::GetUpgradeCost(const CharacterConfig& config) const {
    return dataCost != nullptr ? config.GetUpgradeCost(*dataCost) : 0;
}

void CharacterController::UnlockCharacter(EIdChar charId) {
    Player* player = Player::Instance();
    if (player == nullptr) return;
    // The first character is the one every new profile is given, not one the player earned.
    if (charId != EIdChar::Char_1) Helper::PlayFxUpgrade();
    PrefBatch unlock(Engine::Instance()->prefs());
    player->playerData.UnlockCharacter(charId);
    SelectCharacter(charId);
}

// The home screen offers the upgrade only when it can be paid and the level can rise; the same test
// here keeps any other caller from levelling past the cost table, where upgrades would come free.
void CharacterController::UpgradeCharacter() {
    Player* player = Player::Instance();
    if (player == nullptr) return;
    const EIdChar id = currentConfig.charID;
    const int32_t cost = GetUpgradeCost(currentConfig);
    if (!player->OwnedCharacter(id) || currentConfig.charLevel >= CHAR_MAX_LEVEL ||
        player->currentHeroPiece() < cost) {
        DebugCustom::LogError("Wrong Logic upgrade of " + std::string(EnumName(id)) + " at level " +
                              std::to_string(currentConfig.charLevel));
        return;
    }
    Helper::PlayFxUpgrade();
    PrefBatch purchase(Engine::Instance()->prefs());
    player->UpgradeCharacter(id);
    FaultPoint::Hit("purchase");
    player->AddHeroPiece(-cost);
    SelectCharacter(id);
}

void CharacterController::UINextChar() {
    SelectNeighbour(1);
}

void CharacterController::UIPreviousChar() {
    SelectNeighbour(-1);
}

void CharacterController::SelectNeighbour(int step) {
    if (dataCharacter == nullptr || dataCharacter->lstCharID.empty()) return;
    const auto& order = dataCharacter->lstCharID;
    const int count = static_cast<int>(order.size());
    const auto found = std::find(order.begin(), order.end(), currentConfig.charID);
    // A selection outside the browsing order steps in from the matching end.
    const int index =
        found != order.end() ? static_cast<int>(found - order.begin()) : (step > 0 ? -1 : count);
    SelectCharacter(order[static_cast<size_t>(((index + step) % count + count) % count)]);
}

void CharacterController::CalculateAttribute() const {
    CalculateAttribute(currentConfig);
}

void CharacterController::CalculateAttribute(const CharacterConfig& config) const {
    if (StatsController* stats = StatsController::Instance()) ApplyBonuses(config, *stats);
}
