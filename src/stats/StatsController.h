#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/DataWave.h"
#include "data/EBaseAttribute.h"
#include "data/EWeaponClass.h"
#include "data/WaveConfig.h"
#include "profile/CharacterBonusTarget.h"
#include "services/Singleton.h"
#include "stats/IngameData.h"
#include "stats/StatTotals.h"

class IngameDataStore;

// The numbers of the current run: the run record, the coin purse, rerolls, the start-of-day, end-of-day
// and end-of-run book-keeping, and the totals (inherited from StatTotals) that combat reads. Totals are
// rebuilt from their sources by CalculateAttribute; between rebuilds only the four running bonuses move.
class StatsController : public Singleton<StatsController>, public StatTotals, public CharacterBonusTarget {
public:
    using Singleton<StatsController>::Instance;

    static constexpr int32_t START_COIN = 300;
    static constexpr int32_t COINS_PER_DAMAGE_STEP = 1000;
    static constexpr int32_t REROLL_STEP = 5;
    static constexpr int32_t REROLL_DAYS_PER_STEP = 5;

    void OnAwake() override;
    void OnDestroyed() override;

    int32_t startRerollCost = 20;
    const DataWave* dataWave = nullptr;
    WaveConfig configWave;
    std::string jsonPath;
    std::unique_ptr<IngameData> ingameData;
    int32_t lastWave = 0;
    int32_t lastPiece = 0;
    // The run's character's best day as it stood before the last run was banked, so the result can
    // tell a new record from an old one.
    int32_t lastRecord = 0;
    int32_t currentFreeReroll = 0;
    // A designer's choice of the first weapon of every new run, to compare weapons; empty keeps the
    // character's own.
    std::string startWeaponOverride;

    void StartGame();
    void StartWave();
    void EndWave();
    void EndGame();
    // Banks the run in the profile and removes its saved record as one commit, so that a run is either
    // banked and gone or still offered with nothing banked. When the commit fails the profile is read
    // back from the store; returns whether the run was banked.
    bool BankRun();
    void CalculateAttribute();
    void AddCharacterBonuses(const CharacterConfig& config) override;
    void AddCoin(int32_t v);

    void AddAttribute(EBaseAttribute attribute, float value);
    float GetBaseAttribute(EBaseAttribute attribute) const;
    void AddWClassAttribute(EWeaponClass weaponClass, EBaseAttribute attribute, float value);
    void AddOnlyClassAttribute(EWeaponClass weaponClass, EBaseAttribute attribute, float value);
    float GetClassOnly(EWeaponClass weaponClass, EBaseAttribute attribute) const;
    float GetClassAttributeAdd(EBaseAttribute attribute) const;

    void UseReroll();
    void AddRerollCost();
    void AddKill();
    void AddBossKill();
    void AddDice() { currentFreeReroll += 1; }
    void AdsRevive();

    // True when a saved run can be continued; a damaged record is kept aside and reads as none.
    bool CheckData();
    bool LoadData();
    void SaveData();
    void ClearData();

    float EvasionValue() const;
    int32_t CurrentWave() const { return ingameData != nullptr ? ingameData->currentWave : 0; }
    int32_t CurrentCoin() const { return ingameData != nullptr ? ingameData->currentCoin : 0; }
    int32_t CurrentKill() const { return ingameData != nullptr ? ingameData->currentKill : 0; }
    int32_t CurrentBossKill() const { return ingameData != nullptr ? ingameData->currentBossKill : 0; }
    int32_t CurrentRerollCost() const { return ingameData != nullptr ? ingameData->currentRerollCost : 0; }
    int32_t CurrentHeroPiece() const { return ingameData != nullptr ? ingameData->currentHeroPiece : 0; }
    int32_t AdsRevieCount() const { return ingameData != nullptr ? ingameData->adsRevieCount : 0; }
    int32_t WaveTime() const { return configWave.waveTime; }
    int32_t WaveCoin() const { return configWave.coinWin; }
    float WaveHpmul() const { return configWave.hpMul; }
    float WaveDamageMul() const { return configWave.dmgMul; }
    float WaveEnemyPack() const;
    // The run's damage by source; null without a run.
    DamageLedger* damageLedger() { return ingameData != nullptr ? &ingameData->damageLedger : nullptr; }
    const DamageLedger* damageLedger() const { return ingameData != nullptr ? &ingameData->damageLedger : nullptr; }

private:
    void NewRun();
    // The total a base stat adds to; null outside the ten base stats.
    static UnitBaseAttribute StatTotals::*BaseAttributeMember(EBaseAttribute attribute);
    std::optional<IngameDataStore> Store() const;
    int32_t DistinctWeaponCount() const;
    void BeginDamageDay();
    int32_t DaysSurvived() const;

    // The record came from the store and its day has not been replayed yet: its currentWave still counts
    // completed days, not the day being played.
    bool recordFromStore_ = false;

};
