#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "arena/PickupCollector.h"
#include "data/EIdChar.h"
#include "platform/Disposable.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"
#include "platform/Signal.h"
#include "platform/Vector3.h"
#include "player/WeaponMount.h"
#include "profile/DataPlayer.h"
#include "profile/ProfileHolder.h"
#include "services/HeroAnchor.h"
#include "services/Singleton.h"
#include "services/DisplaySettings.h"
#include "services/SoundSettings.h"
#include "stats/PlayerTuning.h"

class CharacterVisual;
class Enemy;
class HpBarPlayer;
class StatsController;
class TankMovement;
class TankRange;
class Template;
struct WeaponConfig;

// The unit the user steers: its hit points and the whole damage pipeline of enemy hits, healing, death
// and revival, the weapons on its arms and the tuning other subsystems read. It also holds the one live
// profile and fronts its operations for the screens and the run's book-keeping.
class Player : public Singleton<Player>,
               public PickupCollector,
               public HeroAnchor,
               public SoundSettings,
               public DisplaySettings,
               public ProfileHolder,
               public PlayerTuning {
public:
    // Whether the run is in play: only then does the player take damage, steer and attack.
    static bool IsGameplay();

    static constexpr float HIT_LOCK_TIME = 0.1f;
    static constexpr float REVIVE_IMMORTAL_TIME = 2.0f;
    static constexpr float REVIVE_HP_PERCENT = 50.0f;
    // Life-leech heals granted between two ticks are capped at this count plus one.
    static constexpr int32_t MAX_LIFE_LEECH_INDEX = 9;
    static constexpr float GUN_RELOAD_TIME = 1.0f;
    static constexpr float GUN_FIRE_TIME = 3.0f;
    static constexpr float DIE_POPUP_DELAY = 1.0f;

    using Singleton<Player>::Instance;

    void OnAwake() override;
    void OnDestroyed() override;
    void OnEnable() override;
    void OnDisable() override;

    // Start-up: the profile first, then the pools, then the profile's selected character.
    void Init() override;
    // The profile has been read (the first step of the start-up sequence).
    bool Inited() const { return inited_; }
    // Reads the stored profile, or starts a new one that owns the first character; then checks for a
    // new calendar day.
    void LoadData() override;

    DataPlayer& PLayerData() override { return playerData; }

    float MaxHp() const;
    float CurrentHp() const { return currentHp; }
    float currentPercent() const;
    float MoveSpeed() const;
    float AbsorbRange() const override;
    Vector3 CollectPosition() const override;
    bool CanCollect() const override { return !dieing; }
    Transform& AnchorTransform() override { return transform(); }
    bool IsAlive() const { return !dieing; }
    bool IsImortal() const { return isImortal; }
    bool GunReloading() const { return gunReloading; }
    int32_t LifeLeechCount() const { return lifeLeechCount; }
    bool GunReload() const;
    StatsController* stats() const;

    // Replaces the visual by a copy of the template under visualParent.
    void InitChar(const Template& visualChar);
    void SetTurn(bool right);
    void SetSorting();
    void UIMove();

    void StartGame();
    void StartWave();
    void EndWave();
    void EndGame();
    void OnTick();

    void TakeHit(float value, Enemy* source);
    void TakeDamage(float value, bool fromHit);
    void RecoverHpValue(float value);
    void RecoverHpPercent(float value);
    void LifeLeech();
    void Revival();
    void SetImortal(float t);
    void SetImortal();
    void StopImortal();
    void AutoRecovery();
    void CheckBerserk();
    void PlayerDie();
    void CheckShowPopupDie();

    void AddWeapon(const WeaponConfig& config);
    void InitWeapon();
    void ClearWeapon();
    void ReloadGun();
    void ActiveGun();

    float BaseMaxHp() const override { return baseMaxHp; }
    float RangeRatio() const override { return rangeRatio; }
    bool TestWeapon() const override { return testWeapon; }
    const std::vector<std::string>& TestWeapons() const override { return lstTestWeapon; }

    bool GetMusicSetting() const override { return playerData.musicSetting; }
    bool GetSoundSetting() const override { return playerData.soundSetting; }
    bool GetVibrateSetting() const { return playerData.vibrateSetting; }
    // All three announce ON_SOUND_SETTING_CHANGE: listeners re-read every setting.
    void ToggleMusicSetting();
    void ToggleSoundSetting();
    void ToggVibrateSetting();

    const DisplayOptions& GetDisplayOptions() const override { return playerData.displayOptions; }
    // Saves the options and announces ON_DISPLAY_OPTIONS_CHANGE.
    void SetDisplayOptions(const DisplayOptions& options);

    void AddHeroPiece(int32_t val) override;
    int32_t currentHeroPiece() const override { return playerData.heroPieces; }
    void AddEnemyKill(int32_t val) override { playerData.AddEnemyKill(val); }
    void AddRecord(EIdChar idChar, int32_t wave) override { playerData.SetEndlessRecord(idChar, wave); }
    int32_t GetRecord(EIdChar id) const override { return playerData.GetRecord(id); }
    bool OwnedCharacter(EIdChar charId) const override { return playerData.CharacterUnlocked(charId); }
    void UnlockCharacter(EIdChar charID) { playerData.UnlockCharacter(charID); }
    void UpgradeCharacter(EIdChar charID) override { playerData.UpgradeCharacter(charID); }
    bool IsPlayTut() const { return playerData.IsPlayTut; }
    void SetTutDone() { playerData.SetTutDone(); }
    void SaveData() { playerData.SaveData(); }

    DataPlayer playerData;
    TankMovement* tankMovement = nullptr;
    TankRange* tankRange = nullptr;
    HpBarPlayer* hpBar = nullptr;
    Signal<> OnHpChange;
    // Asked to show the die popup while a revive is left; the run ends at once when nobody listens.
    Signal<> OnShowDiePopup;
    GameObject* graveStone = nullptr;
    GameObject* shieldObj = nullptr;
    Transform* visualParent = nullptr;
    CharacterVisual* currentVisual = nullptr;
    bool dieing = false;
    Ref<GameObject> playerTarget;
    // Scene settings.
    float baseMaxHp = 0.0f;
    float baseAbsorbRange = 0.0f;
    float baseMoveSpeed = 0.0f;
    float baseRange = 0.0f;
    float baseAttackTime = 0.0f;
    float rangeRatio = 100.0f;
    float uiMoveSpeed = 0.0f;
    Transform* armRoot = nullptr;
    std::vector<WeaponMount*> lstArm;
    float currentHp = 0.0f;
    bool isImortal = false;
    bool gunReloading = false;
    int32_t lifeLeechCount = 0;
    bool canHit = true;
    bool testWeapon = false;
    std::vector<std::string> lstTestWeapon;
    bool cachedTurn = false;

    // Where unreadable profile texts are kept: the first free key of PLAYER_DATA + "_damaged_" + 1, 2, ...
    static std::string DamagedProfileKey(int number);

private:
    bool inited_ = false;
    Routine ImortalWindow(float t);
    // Where a pop-up over the player appears: a little above it, scattered inside a small circle.
    Vector3 PopupPosition() const;
    // The player's own damage rises beside the body, so it never hides the character.
    Vector3 HurtPopupPosition() const;
    void ShowVisual(bool shown);
    void ShowChangedCharacter();
    void StopDayTimers();

    EventBus::Subscription characterChange_;
    RoutineHandle imortalRoutine_;
    // One of each at a time: a new hit lock or gun phase replaces the spent one instead of piling up
    // beside it for the rest of the day.
    Disposable hitLock_;
    Disposable gunCycle_;
    bool ReadStoredProfile(const std::string& key);
    void KeepDamagedProfile(const std::string& text, const std::string& problem);
    void StartNewProfile();
    void SettingChanged();

};
