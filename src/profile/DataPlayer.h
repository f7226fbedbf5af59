#pragma once

#include <array>
#include <cstdint>
#include <map>

#include <nlohmann/json.hpp>

#include "data/EIdChar.h"
#include "platform/DateTime.h"
#include "platform/JsonHelpers.h"
#include "services/DisplayOptions.h"
#include "profile/ControlBindings.h"

// The player's profile: the one record that outlives runs and launches. Every operation that changes it
// writes the whole record back to the game's preference store, so nothing is saved on exit; only the best
// balance of a run waits for the day's end.
class DataPlayer {
public:
    static constexpr int DAILY_LOGIN_DAYS = 7;

    int32_t heroPieces = 0;
    int32_t totalEnemyKill = 0;
    int32_t totalDie = 0;
    int32_t maxCoinInGame = 0;
    bool vibrateSetting = true;
    bool soundSetting = true;
    bool musicSetting = true;
    DateTime nextFreeLuckyWheel;
    bool IsPlayTut = false;
    DateTime nextDay;
    std::array<bool, DAILY_LOGIN_DAYS> dailyLoginReceived{};
    // The login day (1..7) whose gift is offered today; 0 until the first new-day check.
    int32_t dailyLoginToDay = 0;
    // A character is owned exactly when it has an entry here.
    std::map<EIdChar, int32_t> dicLevelCharcter;
    // Best number of days survived per character.
    std::map<EIdChar, int32_t> dicRecord;
    EIdChar currentChar = EIdChar::Char_1;
    bool rated = false;
    bool openedGDPR = false;

    DisplayOptions displayOptions;
    // The controls; the engine's input follows them from load on.
    ControlBindings controlBindings;

    void SaveData() const;

    // Days begin at local midnight; `now` may come from any clock, only the moment counts.
    void CheckNewDay();
    void CheckNewDay(const DateTime& now);
    int CooldownNewDay() const;
    int CooldownNewDay(const DateTime& now) const;
    bool IsReceivedDailyLogin(int day) const;
    bool DailyLoginIsToDay(int day) const { return day == dailyLoginToDay; }
    bool IsReceivedToDayGift() const { return IsReceivedDailyLogin(dailyLoginToDay); }
    void SetReceivedDailyLoginGift();
    bool ShowPopupDaily() const { return !IsReceivedToDayGift() && dailyLoginToDay > 1; }

    bool IsFreeLuckyWheel() const;
    void SetNextFreeWheel();

    void ToggleVibrateSetting();
    void ToggleSoundSetting();
    void ToggleMusicSetting();

    void SetDisplayOptions(const DisplayOptions& options);

    void AddHeroPieces(int32_t val);
    void AddEnemyKill(int32_t val);
    void AddDie();
    // The run's balance changes with every coin picked up, and a write each time would cost the fight its
    // frames: a new best is kept here and written by SaveCoinRecord.
    void CheckCoinInGame(int32_t val);
    void SaveCoinRecord();

    void UnlockCharacter(EIdChar charID);
    void UpgradeCharacter(EIdChar charID);
    int32_t GetCharaterLevel(EIdChar charID) const;
    bool CharacterUnlocked(EIdChar charID) const { return dicLevelCharcter.contains(charID); }
    void SelectCharacter(EIdChar charID);

    void SetEndlessRecord(EIdChar charID, int32_t wave);
    int32_t GetRecord(EIdChar charID) const;
    int32_t GetMaxLevelWin() const;
    bool CharacterWinLevel10(EIdChar idChar) const;

    void SetTutDone();

    void SetControlBindings(const ControlBindings& bindings);
    void ApplyControlBindings() const;

private:
    static bool IsLoginDay(int day) { return day >= 1 && day <= DAILY_LOGIN_DAYS; }

    bool coinRecordUnsaved_ = false;
};

// Members that are absent, null or unfitting keep their defaults; unknown members are ignored.
void FromJson(const nlohmann::json& json, DataPlayer& record, const JsonIssueHandler& onIssue);
nlohmann::json ToJson(const DataPlayer& record);
