#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/EIdChar.h"
#include "platform/Behaviour.h"
#include "profile/DataPlayer.h"

// The unit the user steers. This holds the one live profile and fronts its operations for the screens
// and the run's book-keeping.
class Player : public Behaviour {
public:
    static Player* Instance() { return instance_; }

    void Awake() override;
    void OnDestroy() override;

    // Start-up: the profile first, then the pools, then the profile's selected character.
    void Init();
    // Reads the stored profile, or starts a new one that owns the first character; then checks for a
    // new calendar day.
    void LoadData();

    DataPlayer& PLayerData() { return playerData; }

    bool GetMusicSetting() const { return playerData.musicSetting; }
    bool GetSoundSetting() const { return playerData.soundSetting; }
    bool GetVibrateSetting() const { return playerData.vibrateSetting; }
    // All three announce ON_SOUND_SETTING_CHANGE: listeners re-read every setting.
    void ToggleMusicSetting();
    void ToggleSoundSetting();
    void ToggVibrateSetting();

    void AddHeroPiece(int32_t val);
    int32_t currentHeroPiece() const { return playerData.heroPieces; }
    void AddEnemyKill(int32_t val) { playerData.AddEnemyKill(val); }
    void AddRecord(EIdChar idChar, int32_t wave) { playerData.SetEndlessRecord(idChar, wave); }
    int32_t GetRecord(EIdChar id) const { return playerData.GetRecord(id); }
    bool OwnedCharacter(EIdChar charId) const { return playerData.CharacterUnlocked(charId); }
    void UnlockCharacter(EIdChar charID) { playerData.UnlockCharacter(charID); }
    void UpgradeCharacter(EIdChar charID) { playerData.UpgradeCharacter(charID); }
    bool IsPlayTut() const { return playerData.IsPlayTut; }
    void SetTutDone() { playerData.SetTutDone(); }
    void SaveData() { playerData.SaveData(); }

    DataPlayer playerData;
    // Scene settings read by the run statistics.
    float baseMaxHp = 0.0f;
    float rangeRatio = 100.0f;
    bool testWeapon = false;
    std::vector<std::string> lstTestWeapon;

    // Where unreadable profile texts are kept: the first free key of PLAYER_DATA + "_damaged_" + 1, 2, ...
    static std::string DamagedProfileKey(int number);

private:
    bool ReadStoredProfile(const std::string& key);
    void KeepDamagedProfile(const std::string& text, const std::string& problem);
    void StartNewProfile();
    void SettingChanged();

    static Player* instance_;
};
