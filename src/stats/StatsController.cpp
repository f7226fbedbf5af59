/*
 * Runs the book-keeping of one run, from a new or stored record through its days to the profile.
 * StartGame provides the record, StartWave and EndWave bracket each day, and BankRun credits the
 * result and deletes the saved record. The item and skill controllers own the inventory and
 * skills, which the record shares by pointer. CalculateAttribute throws the totals away and asks
 * each source to add its part again, so a bonus added outside a rebuild lasts only until the next
 * one. The meaning of currentWave depends on recordFromStore_, so the two must change together.
 */
#include "stats/StatsController.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "core/Constant.h"
#include "data/CharacterConfig.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/FaultPoint.h"
#include "platform/PrefBatch.h"
#include "platform/PrefStore.h"
#include "platform/SaturatingInt.h"
#include "profile/CharacterController.h"
#include "profile/DataPlayer.h"
#include "profile/ProfileHolder.h"
#include "stats/CharacterBonuses.h"
#include "stats/IngameDataStore.h"
#include "stats/PlayerTuning.h"
#include "stats/RunInventory.h"
#include "stats/RunSkills.h"

namespace {

// The result is cut toward zero: 15 percent of 333 is 49.95 and gives 49. The amount passes
// through float, which is exact for whole numbers only up to 16,777,216.
int32_t PercentOf(float percent, int32_t amount) {
    return static_cast<int32_t>(percent * static_cast<float>(amount) / 100.0f);
}

}  // namespace

void StatsController::OnAwake() {
    jsonPath = Constant::DATA_INGAME();
    // Registered under the interface, so code that knows only CharacterBonusTarget can reach
    // AddCharacterBonuses.
    engine().registry().Set<CharacterBonusTarget>(this);
}

void StatsController::OnDestroyed() {
    engine().registry().Release<CharacterBonusTarget>(this);
}

// A saved run continues with the record the home screen loaded (or loads it now); anything else, a
// damaged record included, starts a new run.
void StatsController::StartGame() {
    // CheckData is asked even when a record is already loaded, so a record deleted since then
    // leads to a new run. The flag then spares a second load.
    if (!CheckData() || (!recordFromStore_ && !LoadData())) NewRun();
    CalculateAttribute();
}

void StatsController::NewRun() {
    RunInventory* items = RunInventory::Instance();
    RunSkills* skills = RunSkills::Instance();
    const CharacterController* characters = CharacterController::Instance();
    // Checked before anything changes, so a failed start leaves the previous record as it was.
    if (items == nullptr || skills == nullptr || characters == nullptr) {
        DebugCustom::LogError("A run needs the item, skill and character controllers");
        return;
    }
    // Both calls come before AddWeapon and before the pointers are taken below, since the
    // inventory and the skills may not exist until then.
    items->NewGame();
    skills->NewGame();
    ingameData = std::make_unique<IngameData>();
    recordFromStore_ = false;
    const CharacterConfig& character = characters->CurrentConfig();
    ingameData->characterId = character.charID;
    // A character at maximum level starts with its maxLevelWeapon, any other with its startWeapon;
    // a non-empty override replaces either.
    const std::string& ownWeapon = character.MaxLevel() ? character.maxLevelWeapon : character.startWeapon;
    const std::string& startWeapon = startWeaponOverride.empty() ? ownWeapon : startWeaponOverride;
    items->AddWeapon(startWeapon);
    // This character starts with two copies of the weapon.
    if (character.charID == EIdChar::Char_10) items->AddWeapon(startWeapon);
    // The record shares the controllers' objects instead of copying them, so later changes to the
    // inventory or skills show in it too.
    ingameData->itemIngame = items->ItemIngames();
    ingameData->skillIngame = skills->IngameSkillData();
    ingameData->currentCoin = START_COIN;
    ingameData->currentRerollCost = startRerollCost;
    lastWave = 0;
    lastPiece = 0;
}

void StatsController::StartWave() {
    if (ingameData == nullptr) {
        DebugCustom::LogError("StartWave without a run");
        return;
    }
    // Until the increment below, currentWave counts finished days, which also makes it the
    // zero-based index of the day about to start: day 1 asks for config 0.
    const int32_t completedDays = ingameData->currentWave;
    // Saved before the increment and before the coin bank pays out, so a continued run replays
    // this day and receives that payment once. Before day 1 there is nothing to save.
    if (completedDays > 0) SaveData();
    configWave = dataWave != nullptr ? dataWave->GetWaveConfig(completedDays) : WaveConfig{};
    CalculateAttribute();
    ingameData->currentWave += 1;
    // From here currentWave is the day being played, also for a run that came from the store.
    recordFromStore_ = false;
    BerserkDamageAdd.Setvalue(0.0f);
    OnHitDamageAdd.Setvalue(0.0f);
    CoinDamageAdd.Setvalue(0.0f);
    // Leaves the purse unchanged but works out CoinDamageAdd again, which was just cleared.
    AddCoin(0);
    // Needs the rebuilt ASWithDiffWeapon: a value of 3 with four different weapons gives 12.
    MultiWeaponAS.Setvalue(ASWithDiffWeapon.Value() * static_cast<float>(DistinctWeaponCount()));
    BeginDamageDay();
    // Paid from day 2 on. With CoinBank at 10 and 345 coins, 34 are added, and AddCoin brings the
    // coin damage up to date.
    if (ingameData->currentWave >= 2) AddCoin(PercentOf(CoinBank.Value(), ingameData->currentCoin));
}

void StatsController::EndWave() {
    if (ingameData == nullptr) return;
    AddCoin(configWave.coinWin);
    // Taken after the day's reward, so the reward is reduced too: 100 coins plus 50 won at 10
    // percent leaves 135.
    AddCoin(-PercentOf(CoinCorupted.Value(), ingameData->currentCoin));
    ingameData->currentHeroPiece = SaturatingInt::Add(ingameData->currentHeroPiece, configWave.heroPieceDrop);
    // Replaces the count, so free rerolls left from the day before do not carry over.
    currentFreeReroll = FreeReroll.Value();
}

void StatsController::EndGame() {
    if (ingameData == nullptr) return;
    if (ProfileHolder* holder = ProfileHolder::Instance()) {
        // Has to be read before AddRecord below, or the result would be compared with the run's
        // own day.
        lastRecord = holder->GetRecord(ingameData->characterId);
        holder->AddEnemyKill(ingameData->currentKill);
        FaultPoint::Hit("run-end-kills");
        holder->AddHeroPiece(ingameData->currentHeroPiece);
        holder->AddRecord(ingameData->characterId, DaysSurvived());
    }
    // Set even without a profile holder. The record itself stays in place, so the getters still
    // answer after the run has ended.
    lastPiece = ingameData->currentHeroPiece;
    lastWave = ingameData->currentWave;
}

bool StatsController::BankRun() {
    ProfileHolder* holder = ProfileHolder::Instance();
    // Opened before the first profile write, so the credit and the deletion of the saved record
    // are committed together.
    PrefBatch batch(Engine::Instance()->prefs());
    if (holder != nullptr) holder->PLayerData().SaveCoinRecord();
    EndGame();
    FaultPoint::Hit("run-end-credit");
    ClearData();
    if (batch.Commit()) return true;
    // The profile in memory already carries the credit that was not stored, so it is replaced by
    // the stored one.
    if (holder != nullptr) holder->LoadData();
    return false;
}

// A live run is on day currentWave, so one day fewer is survived; a stored record not yet replayed
// already counts completed days. A run that never started a day survived none.
int32_t StatsController::DaysSurvived() const {
    // A live run on day 5 gives 4, a stored record with currentWave 5 gives 5, and a live 0 gives
    // -1, raised to 0 below. Callers must make sure a run exists.
    const int32_t days = recordFromStore_ ? ingameData->currentWave : ingameData->currentWave - 1;
    return std::max(0, days);
}

void StatsController::CalculateAttribute() {
    // Assigns only the StatTotals part, so the run record, day config and free rerolls survive.
    // The running bonuses and MaxEvasion return to their defaults as well.
    static_cast<StatTotals&>(*this) = StatTotals{};
    // Sets rather than adds, so it has to come before the sources that add to MaxHP.
    if (const PlayerTuning* tuning = PlayerTuning::Instance()) MaxHP.SetValueCount(tuning->BaseMaxHp());
    if (CharacterController* characters = CharacterController::Instance()) characters->CalculateAttribute();
    if (const RunSkills* skills = RunSkills::Instance()) skills->CalculateAttribute();
    RunInventory* items = RunInventory::Instance();
    if (items == nullptr) return;
    // The class bonuses must be complete before the loop below applies them, so the items come
    // first.
    items->CalculateAttribute();
    // Once per owned weapon and per class slot: three Blade weapons add the Blade bonus three times.
    for (const auto& weapon : items->ItemIngames()->lstOwnedWeapon) {
        // A weapon with the same class in both slots adds that bonus twice; a class without a map
        // entry adds nothing.
        for (EWeaponClass weaponClass : {weapon->class1, weapon->class2}) {
            const auto bonus = dicClassAttribute.find(weaponClass);
            if (bonus != dicClassAttribute.end()) bonus->second.AddAll();
        }
    }
}

void StatsController::AddCharacterBonuses(const CharacterConfig& config) {
    CharacterBonuses::Apply(config, *this);
}

void StatsController::AddCoin(int32_t v) {
    if (ingameData == nullptr) {
        DebugCustom::LogError("Wrong Logic Coin " + std::to_string(v) + " without a run");
        return;
    }
    ingameData->currentCoin = SaturatingInt::Add(ingameData->currentCoin, v);
    // The division is on integers, so only full steps count: 2,999 coins make 2 steps, and
    // DamageByCoin at 5 gives 10.
    CoinDamageAdd.Setvalue(DamageByCoin.Value() *
                           static_cast<float>(ingameData->currentCoin / COINS_PER_DAMAGE_STEP));
    if (ingameData->currentCoin < 0) DebugCustom::LogError("Wrong Logic Coin " + std::to_string(v));
    if (ProfileHolder* holder = ProfileHolder::Instance())
        holder->PLayerData().CheckCoinInGame(ingameData->currentCoin);
    // Emitted last, so listeners find the new purse and coin damage; an amount of 0 emits too.
    Engine::Instance()->events().Emit(Constant::ON_COINS_CHANGE_IN_GAME);
}

// Returning a pointer to member lets AddAttribute and GetBaseAttribute share one mapping, so a new
// base stat needs only one more case here. pickupRange has no case and cannot be reached this way.
UnitBaseAttribute StatTotals::*StatsController::BaseAttributeMember(EBaseAttribute attribute) {
    switch (attribute) {
        case EBaseAttribute::Hp:
            return &StatTotals::MaxHP;
        case EBaseAttribute::HpRegen:
            return &StatTotals::HpRegen;
        case EBaseAttribute::LifeLeech:
            return &StatTotals::LifeLeech;
        case EBaseAttribute::Damage:
            return &StatTotals::Damage;
        case EBaseAttribute::AttackSpeed:
            return &StatTotals::AttackSpeed;
        case EBaseAttribute::CritChance:
            return &StatTotals::CritChance;
        case EBaseAttribute::MoveSpeed:
            return &StatTotals::MoveSpeed;
        case EBaseAttribute::Evasion:
            return &StatTotals::Evasion;
        case EBaseAttribute::Armor:
            return &StatTotals::Armor;
        case EBaseAttribute::AttackRange:
            return &StatTotals::AttackRange;
    }
    return nullptr;
}

void StatsController::AddAttribute(EBaseAttribute attribute, float value) {
    if (const auto member = BaseAttributeMember(attribute)) (this->*member).AddValueCount(value);
}

float StatsController::GetBaseAttribute(EBaseAttribute attribute) const {
    const auto member = BaseAttributeMember(attribute);
    return member != nullptr ? (this->*member).Value() : 0.0f;
}

// Only collects the bonus; it reaches the base stats in the weapon loop of CalculateAttribute, so
// it has to be added during a rebuild.
void StatsController::AddWClassAttribute(EWeaponClass weaponClass, EBaseAttribute attribute, float value) {
    const auto it = dicClassAttribute.find(weaponClass);
    if (it != dicClassAttribute.end()) it->second.AddValue(attribute, value);
}

// Never folded into the base stats here; callers get it from GetClassOnly for the class they ask
// about.
void StatsController::AddOnlyClassAttribute(EWeaponClass weaponClass, EBaseAttribute attribute, float value) {
    const auto it = dicClassOnly.find(weaponClass);
    if (it != dicClassOnly.end()) it->second.AddValue(attribute, value);
}

float StatsController::GetClassOnly(EWeaponClass weaponClass, EBaseAttribute attribute) const {
    const auto it = dicClassOnly.find(weaponClass);
    return it != dicClassOnly.end() ? it->second.GetValue(attribute) : 0.0f;
}

float StatsController::GetClassAttributeAdd(EBaseAttribute attribute) const {
    const auto it = dicClassAttributeAdd.find(attribute);
    return it != dicClassAttributeAdd.end() ? it->second.Value() : 0.0f;
}

void StatsController::UseReroll() {
    const RunInventory* items = RunInventory::Instance();
    if (ingameData == nullptr || items == nullptr) return;
    // The price is read before the cost or the free count changes, so this reroll does not pay for
    // its own increase.
    AddCoin(-items->GetRerollPrice());
    // Only a reroll made with no free ones left raises the cost.
    if (currentFreeReroll <= 0) {
        AddRerollCost();
    } else {
        currentFreeReroll -= 1;
    }
}

void StatsController::AddRerollCost() {
    if (ingameData == nullptr) return;
    // Days 1 to 5 make one step and days 6 to 10 two. On day 7, 7/5 is 1.4, rounded up to 2, so a
    // cost of 20 becomes 30. EndWave does not reset it.
    const float steps =
        std::ceil(static_cast<float>(ingameData->currentWave) / static_cast<float>(REROLL_DAYS_PER_STEP));
    ingameData->currentRerollCost =
        SaturatingInt::Add(ingameData->currentRerollCost, REROLL_STEP * static_cast<int32_t>(steps));
}

void StatsController::AddKill() {
    if (ingameData != nullptr) ingameData->currentKill = SaturatingInt::Add(ingameData->currentKill, 1);
}

// Does not touch currentKill; a boss that should count there needs AddKill as well.
void StatsController::AddBossKill() {
    if (ingameData == nullptr) return;
    ingameData->currentBossKill = SaturatingInt::Add(ingameData->currentBossKill, 1);
}

void StatsController::AdsRevive() {
    if (ingameData != nullptr) ingameData->adsRevieCount = SaturatingInt::Add(ingameData->adsRevieCount, 1);
}

std::optional<IngameDataStore> StatsController::Store() const {
    const RunInventory* items = RunInventory::Instance();
    if (items == nullptr || items->ItemCatalogue() == nullptr || items->WeaponCatalogue() == nullptr) {
        DebugCustom::LogError("The run record needs the item controller's catalogues");
        return std::nullopt;
    }
    // Built in place on each call and tied to the catalogues by reference, so it is meant for
    // immediate use, not for keeping.
    return std::optional<IngameDataStore>(std::in_place, Engine::Instance()->prefs(), jsonPath,
                                          *items->ItemCatalogue(), *items->WeaponCatalogue());
}

bool StatsController::CheckData() {
    const std::optional<IngameDataStore> store = Store();
    // Reads the whole record and drops it, so a following LoadData reads it again.
    return store.has_value() && store->Read() != nullptr;
}

bool StatsController::LoadData() {
    const std::optional<IngameDataStore> store = Store();
    if (!store.has_value()) return false;
    // Read into a local first, so a failed read leaves the current run untouched.
    std::unique_ptr<IngameData> record = store->Read();
    if (record == nullptr) return false;
    ingameData = std::move(record);
    recordFromStore_ = true;
    // The controllers receive the record's own objects, which restores the sharing set up in
    // NewRun. The totals are not rebuilt here; StartGame does that.
    if (RunInventory* items = RunInventory::Instance()) items->LoadData(ingameData->itemIngame);
    if (RunSkills* skills = RunSkills::Instance()) skills->Load(ingameData->skillIngame);
    if (CharacterController* characters = CharacterController::Instance())
        characters->SelectCharacter(ingameData->characterId);
    return true;
}

void StatsController::SaveData() {
    const std::optional<IngameDataStore> store = Store();
    if (ingameData == nullptr || !store.has_value()) return;
    // Refreshes the record from the controllers before writing; a part whose controller is absent
    // keeps what the record already holds.
    if (const CharacterController* characters = CharacterController::Instance())
        ingameData->characterId = characters->CurrentConfig().charID;
    if (const RunInventory* items = RunInventory::Instance()) ingameData->itemIngame = items->ItemIngames();
    if (const RunSkills* skills = RunSkills::Instance()) ingameData->skillIngame = skills->IngameSkillData();
    store->Write(*ingameData);
}

// Deletes only the stored copy; ingameData stays in memory.
void StatsController::ClearData() {
    Engine::Instance()->prefs().DeleteKey(jsonPath);
}

float StatsController::EvasionValue() const {
    // Caps only the top: 75 against a limit of 60 gives 60, while a negative value passes
    // unchanged.
    return std::min(Evasion.Value(), static_cast<float>(MaxEvasion));
}

float StatsController::WaveEnemyPack() const {
    // EnemyCount is a percentage on top of 100: at 20, a pack of 30 becomes 36. The result is not
    // rounded.
    return (EnemyCount.Value() + 100.0f) * static_cast<float>(configWave.maxEnemyPack) / 100.0f;
}

// Before the player mounts the day's weapons, which look up their rows.
void StatsController::BeginDamageDay() {
    const RunInventory* items = RunInventory::Instance();
    const ItemIngame* inventory = items != nullptr ? items->ItemIngames().get() : nullptr;
    // Relies on StartWave having checked that a run exists. Without an inventory the day opens
    // with an empty weapon list.
    ingameData->damageLedger.BeginDay(inventory != nullptr ? inventory->lstOwnedWeapon : DamageLedger::OwnedWeapons{});
}

int32_t StatsController::DistinctWeaponCount() const {
    const RunInventory* items = RunInventory::Instance();
    if (items == nullptr || items->ItemIngames() == nullptr) return 0;
    // The set merges equal IDs, so weapons A, A and B count as 2.
    std::set<std::string> ids;
    for (const auto& weapon : items->ItemIngames()->lstOwnedWeapon) ids.insert(weapon->ID);
    return static_cast<int32_t>(ids.size());
}
