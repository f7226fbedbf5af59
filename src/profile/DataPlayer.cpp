/*
 * Holds the player's progress, settings, login calendar and controls, and turns them into one JSON
 * text in the preference store. Mutators change their field and then call SaveData, which
 * serialises the whole record, so any save also carries changes still waiting, such as a new coin
 * record. CheckNewDay moves the login calendar on and has to run before a gift is claimed, because
 * day 0 is refused. FromJson only fills the record; ApplyControlBindings must follow before the
 * input uses the loaded controls.
 */
#include "profile/DataPlayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PrefStore.h"
#include "platform/SaturatingInt.h"

namespace {

constexpr double SECONDS_PER_HOUR = 3600.0;

// The daily login follows the player's own calendar: the day changes at local midnight. Both sides of
// the comparison are moments (the stored value keeps its local offset), so a change of zone or of
// daylight saving cannot make a day begin twice or not at all.
DateTime StartOfNextLocalDay(const DateTime& now) {
    // A call at 15:30 on a Monday gives 00:00 on Tuesday. The day is added to a wall time without
    // an offset, and only the result is read as local time, so it takes the offset valid on that
    // date even when the day lasts 23 or 25 hours.
    CivilTime today = now.ToLocal().Civil();
    today.hour = 0;
    today.minute = 0;
    today.second = 0;
    today.microsecond = 0;
    std::optional<DateTime> todayWall = DateTime::FromCivil(today, DateTimeKind::Unspecified);
    if (!todayWall) return now;
    std::optional<DateTime> tomorrow =
        DateTime::FromCivil(todayWall->AddDays(1).Civil(), DateTimeKind::Local);
    return tomorrow.value_or(now);
}

// Character maps are keyed by member name ("Char_3"), not by number. A bad entry drops only itself, so
// one damaged entry never takes the other owned characters with it.
nlohmann::json EncodeCharMap(const std::map<EIdChar, int32_t>& values) {
    // Values without an enum name are left out, since there would be no key to read them back by.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [id, value] : values) {
        std::string_view name = EnumName(id);
        if (!name.empty()) object[std::string(name)] = value;
    }
    return object;
}

// Replaces the whole map once the member is known to be an object, so characters absent from the
// JSON are absent afterwards too. An absent or mistyped member leaves `out` as it was.
void ReadCharMap(const nlohmann::json& json, const std::string& name, std::map<EIdChar, int32_t>& out,
                 const JsonIssueHandler& onIssue) {
    auto member = json.find(name);
    if (member == json.end() || member->is_null()) return;
    if (!member->is_object()) {
        JsonReportMismatch(onIssue, name, "object", *member);
        return;
    }
    std::map<EIdChar, int32_t> entries;
    for (const auto& [key, value] : member->items()) {
        const std::string path = name + "." + key;
        EIdChar id{};
        if (!TryParseEnum(key, id)) {
            if (onIssue) onIssue(path + ": not a character name");
            continue;
        }
        int32_t number = 0;
        if (JsonDecode(value, number, path, onIssue)) entries[id] = number;
    }
    out = std::move(entries);
}

// Tolerates a list of another length: a difference is reported, but the days that fit are still
// used. Three stored entries fill days 1 to 3 and leave days 4 to 7 unclaimed; entries past the
// seventh are dropped.
void ReadLoginDays(const nlohmann::json& json, std::array<bool, DataPlayer::DAILY_LOGIN_DAYS>& out,
                   const JsonIssueHandler& onIssue) {
    const std::string name = "dailyLoginReceived";
    std::vector<bool> days;
    if (!JsonRead(json, name, days, onIssue)) return;
    if (days.size() != out.size() && onIssue) {
        onIssue(name + ": expected " + std::to_string(out.size()) + " entries, found " +
                std::to_string(days.size()));
    }
    out.fill(false);
    std::copy_n(days.begin(), std::min(days.size(), out.size()), out.begin());
}

// Here the character is stored as a number, unlike the name keys of the maps. The range check
// comes before the cast so that currentChar never holds a value outside the enum.
void ReadCurrentChar(const nlohmann::json& json, EIdChar& out, const JsonIssueHandler& onIssue) {
    int32_t number = 0;
    if (!JsonRead(json, "currentChar", number, onIssue)) return;
    if (!IsEnumValue<EIdChar>(number)) {
        if (onIssue) onIssue("currentChar: " + std::to_string(number) + " is not a character");
        return;
    }
    out = static_cast<EIdChar>(number);
}

void ReadLoginToDay(const nlohmann::json& json, int32_t& out, const JsonIssueHandler& onIssue) {
    int32_t day = 0;
    if (!JsonRead(json, "dailyLoginToDay", day, onIssue)) return;
    // Zero is accepted because it is the state before the first new-day check.
    if (day < 0 || day > DataPlayer::DAILY_LOGIN_DAYS) {
        if (onIssue) onIssue("dailyLoginToDay: " + std::to_string(day) + " is not a login day");
        return;
    }
    out = day;
}

}  // namespace

void DataPlayer::SaveData() const {
    Engine::Instance()->prefs().SetString(Constant::PLAYER_DATA(), ToJson(*this).dump());
}

void DataPlayer::CheckNewDay() {
    CheckNewDay(DateTime::Now());
}

// Offers the first unclaimed day, not the next calendar day, so a player who stays away loses no
// gift. With days 1 and 2 claimed, the first false entry is at index 2 and day 3 is offered. When
// all seven are claimed the offered day stays as it is.
void DataPlayer::CheckNewDay(const DateTime& now) {
    if (now > nextDay) {
        nextDay = StartOfNextLocalDay(now);
        auto firstOpen = std::find(dailyLoginReceived.begin(), dailyLoginReceived.end(), false);
        if (firstOpen != dailyLoginReceived.end()) {
            dailyLoginToDay = static_cast<int32_t>(firstOpen - dailyLoginReceived.begin()) + 1;
        }
        SaveData();
    }
    // Covers a record still at day 0 after the step above, for instance when nextDay lies ahead.
    // Without it the gift methods would log an error for day 0.
    if (dailyLoginToDay == 0) {
        dailyLoginToDay = 1;
        SaveData();
    }
}

int DataPlayer::CooldownNewDay() const {
    return CooldownNewDay(DateTime::Now());
}

int DataPlayer::CooldownNewDay(const DateTime& now) const {
    // Whole seconds until the next day, with the fraction dropped: 59.9 gives 59. The value turns
    // negative once that moment has passed. Clamping comes before the cast because converting a
    // double outside the range of int is undefined.
    double seconds = std::trunc(nextDay.SecondsSince(now));
    return static_cast<int>(std::clamp(seconds, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

bool DataPlayer::IsReceivedDailyLogin(int day) const {
    if (!IsLoginDay(day)) {
        DebugCustom::LogError("Wrong Input data, login day " + std::to_string(day));
        return false;
    }
    return dailyLoginReceived[static_cast<size_t>(day - 1)];
}

// Claims the offered day but does not move to the next one; that waits for CheckNewDay, so
// IsReceivedToDayGift stays true for the rest of the day.
void DataPlayer::SetReceivedDailyLoginGift() {
    if (!IsLoginDay(dailyLoginToDay)) {
        DebugCustom::LogError("Wrong Input data, login day " + std::to_string(dailyLoginToDay));
        return;
    }
    dailyLoginReceived[static_cast<size_t>(dailyLoginToDay - 1)] = true;
    SaveData();
}

// Works in UTC on both sides, so the wait is a fixed span that does not depend on the local day.
bool DataPlayer::IsFreeLuckyWheel() const {
    return DateTime::UtcNow() > nextFreeLuckyWheel;
}

void DataPlayer::SetNextFreeWheel() {
    // The cooldown constant counts hours; a value of 2 would give 7200 seconds.
    nextFreeLuckyWheel = DateTime::UtcNow().AddSeconds(Constant::LUCKY_WHEEL_COOLDOWN * SECONDS_PER_HOUR);
    SaveData();
}

void DataPlayer::ToggleVibrateSetting() {
    vibrateSetting = !vibrateSetting;
    SaveData();
}

void DataPlayer::ToggleSoundSetting() {
    soundSetting = !soundSetting;
    SaveData();
}

void DataPlayer::ToggleMusicSetting() {
    musicSetting = !musicSetting;
    SaveData();
}

void DataPlayer::SetDisplayOptions(const DisplayOptions& options) {
    displayOptions = options;
    SaveData();
}

// Spending passes a negative amount. The balance stops at zero, so 30 pieces minus 50 leaves 0;
// whether the player can afford something has to be checked before the call.
void DataPlayer::AddHeroPieces(int32_t val) {
    heroPieces = std::max(0, SaturatingInt::Add(heroPieces, val));
    SaveData();
}

void DataPlayer::AddEnemyKill(int32_t val) {
    totalEnemyKill = SaturatingInt::Add(totalEnemyKill, val);
    SaveData();
}

void DataPlayer::AddDie() {
    totalDie = SaturatingInt::Add(totalDie, 1);
    SaveData();
}

// Only marks the record as waiting. An equal balance is not a new best and causes no later write.
void DataPlayer::CheckCoinInGame(int32_t val) {
    if (val <= maxCoinInGame) return;
    maxCoinInGame = val;
    coinRecordUnsaved_ = true;
}

void DataPlayer::SaveCoinRecord() {
    if (!coinRecordUnsaved_) return;
    coinRecordUnsaved_ = false;
    SaveData();
}

void DataPlayer::UnlockCharacter(EIdChar charID) {
    // try_emplace leaves an existing entry alone, so unlocking an owned character again does not
    // reset its level to 1.
    dicLevelCharcter.try_emplace(charID, 1);
    SaveData();
}

// Raises the level without charging for it; payment is the caller's step. A character without an
// entry is refused, because adding one here would unlock it.
void DataPlayer::UpgradeCharacter(EIdChar charID) {
    auto owned = dicLevelCharcter.find(charID);
    if (owned == dicLevelCharcter.end()) {
        DebugCustom::LogError("Wrong Id " + std::string(EnumName(charID)) +
                              ": upgrading a character not owned");
        return;
    }
    owned->second += 1;
    SaveData();
}

// Returns 1 for a character that is not owned as well, so ask CharacterUnlocked about ownership.
int32_t DataPlayer::GetCharaterLevel(EIdChar charID) const {
    auto owned = dicLevelCharcter.find(charID);
    return owned == dicLevelCharcter.end() ? 1 : owned->second;
}

// Ownership is not required, as browsing also selects locked characters.
void DataPlayer::SelectCharacter(EIdChar charID) {
    currentChar = charID;
    SaveData();
}

void DataPlayer::SetEndlessRecord(EIdChar charID, int32_t wave) {
    // The first result is stored whatever it is; after that only a higher wave replaces it.
    auto [entry, added] = dicRecord.try_emplace(charID, wave);
    if (!added && wave > entry->second) entry->second = wave;
    SaveData();
}

int32_t DataPlayer::GetRecord(EIdChar charID) const {
    auto entry = dicRecord.find(charID);
    return entry == dicRecord.end() ? 0 : entry->second;
}

int32_t DataPlayer::GetMaxLevelWin() const {
    int32_t best = 0;
    for (const auto& [id, wave] : dicRecord) best = std::max(best, wave);
    return best;
}

bool DataPlayer::CharacterWinLevel10(EIdChar idChar) const {
    auto entry = dicRecord.find(idChar);
    // Ten or more counts, and a character without a record has not won.
    return entry != dicRecord.end() && entry->second > 9;
}

void DataPlayer::SetTutDone() {
    IsPlayTut = true;
    SaveData();
}

// The copy into the engine's input makes the new controls work at once, without a restart.
void DataPlayer::SetControlBindings(const ControlBindings& bindings) {
    controlBindings = bindings;
    SaveData();
    ApplyControlBindings();
}

// Copies the map, so later changes to controlBindings reach the input only through another call.
void DataPlayer::ApplyControlBindings() const {
    Engine::Instance()->input().actions() = controlBindings.map();
}

// Each member is read on its own, so one bad value does not stop the others. The names, odd
// spellings included, are the stored format and must match those in ToJson, or existing profiles
// lose that member.
void FromJson(const nlohmann::json& json, DataPlayer& record, const JsonIssueHandler& onIssue) {
    JsonRead(json, "heroPieces", record.heroPieces, onIssue);
    JsonRead(json, "totalEnemyKill", record.totalEnemyKill, onIssue);
    JsonRead(json, "totalDie", record.totalDie, onIssue);
    JsonRead(json, "maxCoinInGame", record.maxCoinInGame, onIssue);
    JsonRead(json, "vibrateSetting", record.vibrateSetting, onIssue);
    JsonRead(json, "soundSetting", record.soundSetting, onIssue);
    JsonRead(json, "musicSetting", record.musicSetting, onIssue);
    JsonRead(json, "nextFreeLuckyWheel", record.nextFreeLuckyWheel, onIssue);
    JsonRead(json, "IsPlayTut", record.IsPlayTut, onIssue);
    JsonRead(json, "nextDay", record.nextDay, onIssue);
    ReadLoginDays(json, record.dailyLoginReceived, onIssue);
    ReadLoginToDay(json, record.dailyLoginToDay, onIssue);
    ReadCharMap(json, "dicLevelCharcter", record.dicLevelCharcter, onIssue);
    ReadCharMap(json, "dicRecord", record.dicRecord, onIssue);
    ReadCurrentChar(json, record.currentChar, onIssue);
    JsonRead(json, "rated", record.rated, onIssue);
    JsonRead(json, "openedGDPR", record.openedGDPR, onIssue);
    JsonRead(json, "displayOptions", record.displayOptions, onIssue);
    JsonRead(json, "controlBindings", record.controlBindings, onIssue);
}

// Any new persistent field needs a line here and one in FromJson. coinRecordUnsaved_ is left out
// because it only describes the running session.
nlohmann::json ToJson(const DataPlayer& record) {
    nlohmann::json json = nlohmann::json::object();
    JsonWrite(json, "heroPieces", record.heroPieces);
    JsonWrite(json, "totalEnemyKill", record.totalEnemyKill);
    JsonWrite(json, "totalDie", record.totalDie);
    JsonWrite(json, "maxCoinInGame", record.maxCoinInGame);
    JsonWrite(json, "vibrateSetting", record.vibrateSetting);
    JsonWrite(json, "soundSetting", record.soundSetting);
    JsonWrite(json, "musicSetting", record.musicSetting);
    JsonWrite(json, "nextFreeLuckyWheel", record.nextFreeLuckyWheel);
    JsonWrite(json, "IsPlayTut", record.IsPlayTut);
    JsonWrite(json, "nextDay", record.nextDay);
    json["dailyLoginReceived"] = nlohmann::json(record.dailyLoginReceived);
    JsonWrite(json, "dailyLoginToDay", record.dailyLoginToDay);
    json["dicLevelCharcter"] = EncodeCharMap(record.dicLevelCharcter);
    json["dicRecord"] = EncodeCharMap(record.dicRecord);
    JsonWrite(json, "currentChar", record.currentChar);
    JsonWrite(json, "rated", record.rated);
    JsonWrite(json, "openedGDPR", record.openedGDPR);
    JsonWrite(json, "displayOptions", record.displayOptions);
    json["controlBindings"] = ToJson(record.controlBindings);
    return json;
}
