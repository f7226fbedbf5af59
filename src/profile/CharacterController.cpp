/*
 * Turns a character id and its level in the profile into a config, and keeps the config of the
 * selected character as the current one. Unlocking, upgrading and browsing, once they go through,
 * all end in SelectCharacter, which rebuilds that config, records the choice in the profile and
 * tells listeners. The profile is fetched from its holder on each call and may be absent: queries
 * then answer level 1 or false, and changes are dropped. CalculateAttribute hands a config on to
 * the run's stat totals.
 */
#include "profile/CharacterController.h"

#include <algorithm>
#include <string>

#include "core/Constant.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/FaultPoint.h"
#include "platform/PrefBatch.h"
#include "profile/CharacterBonusTarget.h"
#include "profile/DataPlayer.h"
#include "profile/ProfileHolder.h"
#include "services/Helper.h"

namespace {

constexpr int32_t CHAR_MAX_LEVEL = CharacterDataConfig::MAX_LEVEL;

// An unlock goal's text: its key's {0} is the progress and {1} the goal.
std::string UnlockText(const std::string& key, int32_t current, int32_t goal) {
    const std::string progress = std::to_string(current);
    const std::string target = std::to_string(goal);
    // The views point into the two strings above, so those must stay alive until the formatting
    // call returns.
    const FormatArg args[] = {std::string_view(progress), std::string_view(target)};
    return Helper::FormatTranslation(key, args);
}

}  // namespace

const DataPlayer* CharacterController::Profile() {
    ProfileHolder* holder = ProfileHolder::Instance();
    return holder != nullptr ? &holder->PLayerData() : nullptr;
}

// An unknown name falls back to the first character instead of failing, so a misspelt id in an
// unlock goal would be measured against that character's record.
EIdChar CharacterController::ParseCharId(std::string_view name) {
    EIdChar id = EIdChar::Char_1;
    return TryParseEnum(name, id) ? id : EIdChar::Char_1;
}

// The unlock text is written from the profile's progress at this moment; a config kept for later
// does not follow further progress and has to be built again.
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
    ProfileHolder* holder = ProfileHolder::Instance();
    // Checked before anything is changed, so an id without data leaves the current config, the
    // stored choice and the listeners as they were.
    if (!config || holder == nullptr) return;
    currentConfig = std::move(*config);
    holder->PLayerData().SelectCharacter(id);
    // Emitted last, so a listener that reads the config or the profile already finds the new
    // character.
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

// Goals are inclusive: a goal of 100 kills is met at exactly 100. Types without a case here give
// false whatever the profile holds, so a character from the lucky wheel or the daily login cannot
// be claimed through this test.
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
            // The entry itself must exist, so a character with no record fails even a goal of 0.
            return record != records.end() && record->second >= goal;
        }
        case ECharacterUnlockType::Die_Count:
            return profile->totalDie >= goal;
        default:
            return false;
    }
}

// Fills in the text only for a character still locked; for an owned one, or without a profile,
// unlockDesc keeps what it had.
void CharacterController::GetUnlockDesc(CharacterConfig& config) const {
    const DataPlayer* profile = Profile();
    if (profile == nullptr || profile->CharacterUnlocked(config.charID)) return;
    const int32_t goal = config.unlockValueInt;
    switch (config.unlockType) {
        case ECharacterUnlockType::Coin_In_Game:
            config.unlockDesc = UnlockText("unlock_coin_in_game", profile->maxCoinInGame, goal);
            break;
        case ECharacterUnlockType::Kill_Count:
            config.unlockDesc = UnlockText("unlock_kill_count", profile->totalEnemyKill, goal);
            break;
        case ECharacterUnlockType::Spend_Coin_In_Game:
            config.unlockDesc = UnlockText("unlock_spend_coin", profile->maxCoinInGame, goal);
            break;
        case ECharacterUnlockType::Difficult_Win:
            config.unlockDesc = UnlockText("unlock_difficult_win", profile->GetMaxLevelWin(), goal);
            break;
        case ECharacterUnlockType::Win_With_Character: {
            const EIdChar other = ParseCharId(config.unlockValueString);
            const CharacterDataConfig* otherData =
                dataCharacter != nullptr ? dataCharacter->Find(other) : nullptr;
            const std::string record = std::to_string(profile->GetRecord(other));
            const std::string target = std::to_string(goal);
            // The third argument, {2}, is the other character's translated name, or its enum name
            // when the table has no data for it.
            const std::string name =
                otherData != nullptr ? Helper::GetTranslation(otherData->charName) : std::string(EnumName(other));
            const FormatArg args[] = {std::string_view(record), std::string_view(target), std::string_view(name)};
            config.unlockDesc = Helper::FormatTranslation("unlock_win_with_character", args);
            break;
        }
        case ECharacterUnlockType::Die_Count:
            config.unlockDesc = UnlockText("unlock_die_count", profile->totalDie, goal);
            break;
        case ECharacterUnlockType::Lucky_Wheel:
            config.unlockDesc = Helper::GetTranslation("unlock_lucky_wheel");
            break;
        case ECharacterUnlockType::Daily_Login:
            config.unlockDesc = Helper::GetTranslation("unlock_daily_login");
            break;
        case ECharacterUnlockType::Attribute_In_Game:
        case ECharacterUnlockType::Free_Unlock:
            break;
    }
}

int32_t CharacterController::GetUpgradeCost(const CharacterConfig& config) const {
    return dataCost != nullptr ? config.GetUpgradeCost(*dataCost) : 0;
}

// Does not test the unlock goal itself; a caller that depends on it asks CanUnlockChar first.
void CharacterController::UnlockCharacter(EIdChar charId) {
    ProfileHolder* holder = ProfileHolder::Instance();
    if (holder == nullptr) return;
    // The first character is the one every new profile is given, not one the player earned.
    if (charId != EIdChar::Char_1) Helper::PlayFxUpgrade();
    // Lives to the end of the function, so the writes of both the unlock and the selection fall
    // inside one batch. The unlock comes first because the selection rebuilds the config, which
    // then sees the character as owned and carries no unlock text.
    PrefBatch unlock(Engine::Instance()->prefs());
    holder->PLayerData().UnlockCharacter(charId);
    SelectCharacter(charId);
}

// The home screen offers the upgrade only when it can be paid and the level can rise; the same test
// here keeps any other caller from levelling past the cost table, where upgrades would come free.
void CharacterController::UpgradeCharacter() {
    ProfileHolder* holder = ProfileHolder::Instance();
    if (holder == nullptr) return;
    const EIdChar id = currentConfig.charID;
    // Read before the level rises, since the price belongs to the level being left.
    const int32_t cost = GetUpgradeCost(currentConfig);
    // Holding exactly the cost is enough: with a cost of 50, 50 pieces pass and leave 0, while 49
    // are refused before anything is written.
    if (!holder->OwnedCharacter(id) || currentConfig.charLevel >= CHAR_MAX_LEVEL ||
        holder->currentHeroPiece() < cost) {
        DebugCustom::LogError("Wrong Logic upgrade of " + std::string(EnumName(id)) + " at level " +
                              std::to_string(currentConfig.charLevel));
        return;
    }
    Helper::PlayFxUpgrade();
    // Opened before the first write and held to the end, so the new level, the payment and the
    // selection belong to one batch.
    PrefBatch purchase(Engine::Instance()->prefs());
    holder->UpgradeCharacter(id);
    FaultPoint::Hit("purchase");
    holder->AddHeroPiece(-cost);
    // Selecting the same character again rebuilds currentConfig at its new level; without this the
    // next upgrade would still be priced and capped by the old one.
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
    // While no stat totals are being served there is nothing to add to, and the call does nothing.
    if (CharacterBonusTarget* target = CharacterBonusTarget::Instance()) target->AddCharacterBonuses(config);
}
