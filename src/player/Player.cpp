/*
 * Runs the hero's health, death, weapons and stored profile, and offers itself to other layers
 * through the world's registry. Init loads the profile, StartGame resets the hero for a run,
 * StartWave and EndWave bracket a day, and EndGame closes the day before restoring the look used
 * outside runs. A hit goes from TakeHit to TakeDamage and, at zero health, to PlayerDie, which
 * pauses the game until Revival or the end of the run. The flags canHit, isImortal and dieing gate
 * damage, and timers change some of them, so the timers must be stopped along with the day.
 */
#include "player/Player.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Constant.h"
#include "core/GameClock.h"
#include "core/RunControl.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/JsonHelpers.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "player/CharacterVisual.h"
#include "player/HpBarPlayer.h"
#include "player/TankMovement.h"
#include "player/TankRange.h"
#include "profile/CharacterController.h"
#include "progression/ItemController.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"
#include "services/SoundManager.h"
#include "stats/ItemIngame.h"
#include "stats/StatsController.h"

namespace {

// Pop-ups over the player rise this far above it and scatter within this radius.
constexpr float POPUP_LIFT = 0.3f;
// With the lift equal to the scatter, a pop-up lands between 0 and 0.6 above the player's
// position.
constexpr float POPUP_SCATTER = 0.3f;
// Past the body's half width and above its head, with the scatter added.
constexpr Vector2 HURT_POPUP_SHIFT{0.75f, 0.55f};

}  // namespace

// The player serves the layers below it: it collects the pickups, carries the effects that follow the
// hero, holds the profile and the sound settings, and gives its tuning to the run's figures.
void Player::OnAwake() {
    WorldRegistry& registry = engine().registry();
    registry.Set<PickupCollector>(this);
    registry.Set<HeroAnchor>(this);
    registry.Set<SoundSettings>(this);
    registry.Set<DisplaySettings>(this);
    registry.Set<ProfileHolder>(this);
    registry.Set<PlayerTuning>(this);
}

void Player::OnDestroyed() {
    WorldRegistry& registry = engine().registry();
    registry.Release<PickupCollector>(this);
    registry.Release<HeroAnchor>(this);
    registry.Release<SoundSettings>(this);
    registry.Release<DisplaySettings>(this);
    registry.Release<ProfileHolder>(this);
    registry.Release<PlayerTuning>(this);
}

// Paired with OnDisable: the handler captures this object, so it must not stay subscribed while
// the player is disabled.
void Player::OnEnable() {
    characterChange_ = engine().events().Subscribe(Constant::ON_CHANGE_CHAR,
                                                   [this](const EventPayload&) { ShowChangedCharacter(); });
}

void Player::OnDisable() {
    engine().events().Unsubscribe(characterChange_);
    StopDayTimers();
}

// Without a RunControl this is false, so neither steering nor damage works outside a run.
bool Player::IsGameplay() {
    const RunControl* game = RunControl::Instance();
    return game != nullptr && game->State == GameState::Gameplay;
}

StatsController* Player::stats() const {
    return StatsController::Instance();
}

float Player::MaxHp() const {
    const StatsController* s = stats();
    return s != nullptr ? s->MaxHP.Value() : 0.0f;
}

// Health 30 of 120 gives 25. Without stats the maximum is 0, and so is the result.
float Player::currentPercent() const {
    const float maxHp = MaxHp();
    return maxHp > 0.0f ? currentHp / maxHp * 100.0f : 0.0f;
}

// The stat is a percentage added to the base: a base of 4 with a stat of 25 gives 5, and without
// stats the base is used unchanged.
float Player::MoveSpeed() const {
    const StatsController* s = stats();
    return baseMoveSpeed * ((s != nullptr ? s->MoveSpeed.Value() : 0.0f) + 100.0f) / 100.0f;
}

Vector3 Player::CollectPosition() const {
    return transform().position();
}

// Scaled like MoveSpeed, so a stat of -50 halves the range.
float Player::AbsorbRange() const {
    const StatsController* s = stats();
    return baseAbsorbRange * ((s != nullptr ? s->pickupRange.Value() : 0.0f) + 100.0f) / 100.0f;
}

bool Player::GunReload() const {
    const StatsController* s = stats();
    return s != nullptr && s->GunReload.Value();
}

void Player::ShowChangedCharacter() {
    const CharacterController* characters = CharacterController::Instance();
    if (characters == nullptr || characters->dataCharacter == nullptr) return;
    const std::string& visual = characters->dataCharacter->GetCharVisual(characters->CurrentConfig().charID);
    const Template* visualTemplate = scene().FindTemplate(visual);
    // The current visual stays in place when the new one has no template.
    if (visualTemplate == nullptr) {
        DebugCustom::LogWarning("No character visual template " + visual);
        return;
    }
    InitChar(*visualTemplate);
}

// Replaces the visual. The facing lives in cachedTurn because the new copy knows nothing of the
// last turn and would otherwise show the art's own direction.
void Player::InitChar(const Template& visualChar) {
    if (currentVisual != nullptr) scene().Destroy(&currentVisual->gameObject());
    GameObject* copy = scene().Instantiate(visualChar, visualParent);
    currentVisual = copy != nullptr ? copy->GetComponent<CharacterVisual>() : nullptr;
    SetTurn(cachedTurn);
}

// The facing is remembered even without a visual, and InitChar applies it later.
void Player::SetTurn(bool right) {
    cachedTurn = right;
    if (currentVisual != nullptr) currentVisual->SetTurn(right);
}

void Player::SetSorting() {
    if (currentVisual != nullptr) currentVisual->SetSorting();
}

void Player::UIMove() {
    if (tankMovement != nullptr) tankMovement->UIMove();
}

void Player::ShowVisual(bool shown) {
    if (currentVisual != nullptr) currentVisual->gameObject().SetActive(shown);
}

// Every run starts in the middle of the arena: the last run may have ended against a fence.
void Player::StartGame() {
    transform().SetPosition(Vector3{});
    isImortal = false;
    dieing = false;
    // Health is filled before the bar is set up, because the bar's Init draws itself full without
    // reading the health.
    currentHp = MaxHp();
    if (currentVisual != nullptr) currentVisual->HideFakeWeapon();
    if (hpBar != nullptr) hpBar->Init();
    InitWeapon();
}

// Disposing the hit lock also drops the call that would set canHit again, so whoever needs the
// player hittable must set it, as StartWave does.
void Player::StopDayTimers() {
    hitLock_.Dispose();
    gunCycle_.Dispose();
}

// A reload pause left open by the last day's end would otherwise keep guns silent for a whole day
// once the reload condition is gone.
void Player::StartWave() {
    StopDayTimers();
    canHit = true;
    gunReloading = false;
    if (tankMovement != nullptr) tankMovement->Init();
    lifeLeechCount = 0;
    // The weapons are rebuilt from the owned list, so changes made since the last day reach the
    // arms.
    InitWeapon();
    // The reload cycle starts here or not at all: gaining the condition in the middle of a day
    // takes effect the next day.
    if (GunReload()) ReloadGun();
    if (currentVisual != nullptr) currentVisual->SetAlpha();
}

// The immortality window is closed too: its routine stops here, and a window left open would make the
// whole next day immortal.
void Player::EndWave() {
    playerData.SaveCoinRecord();
    StopDayTimers();
    StopAllRoutines();
    StopImortal();
    if (tankMovement != nullptr) tankMovement->Stop();
    ClearWeapon();
}

void Player::EndGame() {
    // Timers, routines, movement and weapons are stopped first, so nothing of the day runs on
    // behind the restored look.
    EndWave();
    if (shieldObj != nullptr) shieldObj->SetActive(false);
    if (graveStone != nullptr) graveStone->SetActive(false);
    if (hpBar != nullptr) hpBar->Despawn();
    // Death hides the visual, so a run lost without a revival would leave it hidden.
    ShowVisual(true);
    if (currentVisual != nullptr) {
        currentVisual->ShowFakeWeapon();
        currentVisual->ResetAlpha();
    }
}

void Player::OnTick() {
    playerTarget = tankRange != nullptr ? tankRange->GetTarget() : nullptr;
    lifeLeechCount = 0;
    StatsController* s = stats();
    // The drain goes straight to TakeDamage, past evasion, armor and the hit lock, but immortality
    // still stops it.
    if (s != nullptr && s->HpLostPerSec.Value() > 0.0f) TakeDamage(s->HpLostPerSec.Value(), false);
    AutoRecovery();
}

// The lock starts before the evasion roll, so an evaded hit also keeps further hits off for a moment.
void Player::TakeHit(float value, Enemy* /*source*/) {
    // A hit is ignored while immortal, dead, outside gameplay or during the lock left by the
    // previous hit.
    if (isImortal || currentHp <= 0.0f || dieing || !IsGameplay() || !canHit) return;
    canHit = false;
    hitLock_.Dispose();
    hitLock_ = engine().scheduler().After(HIT_LOCK_TIME, [this] { canHit = true; });
    const StatsController* s = stats();
    // The only roll of the game drawn from 1: an evasion of 1 never evades.
    const int roll = engine().random().Range(1, 100);
    // An evasion of 30 evades rolls of 1 to 29 and is hit from 30 on.
    if (s != nullptr && s->EvasionValue() > static_cast<float>(roll)) {
        Helper::ShowTextMiss(PopupPosition());
        return;
    }
    const float armor = s != nullptr ? s->Armor.Value() : 0.0f;
    // Armor is subtracted but a hit costs at least 1: 10 against armor 4 costs 6, and 3 against
    // armor 5 costs 1 instead of healing.
    TakeDamage(std::max(value - armor, 1.0f), true);
}

void Player::TakeDamage(float value, bool fromHit) {
    // Checked again here because the drain in OnTick does not pass through TakeHit.
    if (isImortal || currentHp <= 0.0f || dieing || !IsGameplay()) return;
    StatsController* s = stats();
    if (fromHit) {
        if (RunControl* game = RunControl::Instance()) game->Vibrate();
        // Taking a hit raises the damage bonus even when the hit is deadly, and a drain does not.
        if (s != nullptr) s->OnHitDamageAdd.AddValue(s->DamageWhenTakeHit.Value());
    }
    currentHp -= value;
    if (currentHp <= 0.0f) {
        // Held at zero so the health bar does not get a negative scale.
        currentHp = 0.0f;
        PlayerDie();
    } else if (fromHit) {
        // A deadly blow is heard as the death alone.
        SoundManager::Play(&SoundManager::playerHurtSfx);
    }
    // Listeners are told after a possible death, so they already see zero health and the paused
    // game.
    OnHpChange.Invoke();
    CheckBerserk();
    // The event and the pop-up carry the full damage, not the health lost: a blow of 20 with 5
    // health left reports 20.
    engine().events().Emit(Constant::ON_PLAYER_TAKE_DAMAGE, value);
    Helper::ShowTextDamage(value, HurtPopupPosition(), ETextDamageType::PlayerHit);
}

void Player::RecoverHpValue(float value) {
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(value > 0.0f)) return;
    // Health stops at the maximum, but the pop-up shows the full amount: 10 on top of 95 of 100
    // gives 100 and shows 10.
    currentHp = std::min(currentHp + value, MaxHp());
    CheckBerserk();
    OnHpChange.Invoke();
    Helper::ShowTextDamage(value, PopupPosition(), ETextDamageType::Heal);
}

void Player::RecoverHpPercent(float value) {
    if (value > 0.0f) RecoverHpValue(MaxHp() * value / 100.0f);
}

void Player::CheckBerserk() {
    StatsController* s = stats();
    // The bonus is set, not added, so calling this after each change cannot pile it up. A stat of
    // 0.5 at 40 percent health gives 0.5 * 60 = 30.
    if (s != nullptr) s->BerserkDamageAdd.Setvalue(s->DamageWhenLowHp.Value() * (100.0f - currentPercent()));
}

void Player::LifeLeech() {
    // Counts the leeches since the last tick; OnTick and StartWave reset it, and no limit is
    // checked here.
    lifeLeechCount += 1;
    RecoverHpValue(MaxHp() / 100.0f);
}

void Player::AutoRecovery() {
    const StatsController* s = stats();
    if (s == nullptr || s->CannotRegen.Value()) return;
    const float regen = s->HpRegen.Value();
    // Doubling needs less than half health; at exactly 50 percent the plain rate applies.
    const bool doubled = s->DoubleRegenLowHp.Value() && currentPercent() < 50.0f;
    RecoverHpValue(doubled ? 2.0f * regen : regen);
}

void Player::PlayerDie() {
    // Leaving gameplay first makes IsGameplay false, which blocks further damage and new joystick
    // touches for the rest of the death.
    if (RunControl* game = RunControl::Instance()) game->SetState(GameState::Pause);
    SoundManager::Play(&SoundManager::dieSfx);
    ShowVisual(false);
    dieing = true;
    if (tankMovement != nullptr) tankMovement->Stop();
    if (graveStone != nullptr) graveStone->SetActive(true);
    if (GameClock* clock = GameClock::Instance()) {
        // The choice between a revival and the end of the run waits for the clock's callback, so
        // the gravestone is seen first.
        clock->StopTimeScale(DIE_POPUP_DELAY, [this] { CheckShowPopupDie(); });
    }
    playerData.AddDie();
}

// Without a die popup on the scene nobody could revive the player, so the run ends at once.
void Player::CheckShowPopupDie() {
    const StatsController* s = stats();
    // With no stats no revival is offered and the run ends.
    const bool reviveLeft = s != nullptr && s->AdsRevieCount() < Constant::MAX_ADS_REVIVE_COUNT;
    if (reviveLeft && !OnShowDiePopup.empty()) {
        OnShowDiePopup.Invoke();
    } else if (RunControl* game = RunControl::Instance()) {
        game->EndGame();
    }
}

// Undoes PlayerDie step by step: state, visual, dieing flag, gravestone and movement.
void Player::Revival() {
    if (RunControl* game = RunControl::Instance()) game->SetState(GameState::Gameplay);
    SoundManager::Play(&SoundManager::reviveSfx);
    ShowVisual(true);
    // Counts this revival against the limit that CheckShowPopupDie tests at the next death.
    if (StatsController* s = stats()) s->AdsRevive();
    dieing = false;
    if (graveStone != nullptr) graveStone->SetActive(false);
    if (tankMovement != nullptr) tankMovement->Init();
    // The shield is up before health returns, so the hero is not struck down again at once.
    SetImortal(REVIVE_IMMORTAL_TIME);
    RecoverHpValue(MaxHp() * REVIVE_HP_PERCENT / 100.0f);
}

void Player::SetImortal(float t) {
    SetImortal();
    // The earlier window must go, or its end would cut the new one short: with windows of 3
    // seconds opened at 0 and at 2, immortality lasts until 5, not 3.
    StopRoutine(imortalRoutine_);
    imortalRoutine_ = StartRoutine(ImortalWindow(t));
}

Routine Player::ImortalWindow(float t) {
    co_await Wait(t);
    StopImortal();
}

// Without a time the immortality lasts until StopImortal is called.
void Player::SetImortal() {
    isImortal = true;
    if (shieldObj != nullptr) shieldObj->SetActive(true);
}

void Player::StopImortal() {
    isImortal = false;
    if (shieldObj != nullptr) shieldObj->SetActive(false);
}

// Fills the first empty arm in list order; when all arms are taken the weapon is not mounted.
void Player::AddWeapon(const WeaponConfig& config) {
    for (WeaponMount* arm : lstArm) {
        if (arm->Empty()) {
            arm->SetWeapon(config);
            return;
        }
    }
}

void Player::InitWeapon() {
    // Clearing first lets this run repeatedly without mounting a weapon twice.
    ClearWeapon();
    const ItemController* items = ItemController::Instance();
    const StatsController* s = stats();
    if (items == nullptr || items->itemIngames == nullptr || s == nullptr) return;
    const auto& owned = items->itemIngames->lstOwnedWeapon;
    // A negative slot count is raised to 0 before the cast, since -1 would turn into a huge
    // unsigned number.
    const size_t slots = static_cast<size_t>(std::max(s->WeaponSlot.Value(), 0));
    // Three slots with five owned weapons mount the first three. An empty entry still uses up its
    // place in the count.
    for (size_t i = 0; i < slots && i < owned.size(); ++i) {
        if (owned[i] != nullptr) AddWeapon(*owned[i]);
    }
}

void Player::ClearWeapon() {
    for (WeaponMount* arm : lstArm) arm->ClearWeapon();
}

// ReloadGun and ActiveGun schedule each other, so pauses and firing alternate until StopDayTimers
// disposes the one pending call.
void Player::ReloadGun() {
    gunReloading = true;
    gunCycle_ = engine().scheduler().After(GUN_RELOAD_TIME, [this] { ActiveGun(); });
}

void Player::ActiveGun() {
    gunReloading = false;
    gunCycle_ = engine().scheduler().After(GUN_FIRE_TIME, [this] { ReloadGun(); });
}

Vector3 Player::PopupPosition() const {
    const Vector2 scatter = Helper::InsideUnitCircle() * POPUP_SCATTER;
    return transform().position() + Vector3{scatter.x, POPUP_LIFT + scatter.y, 0.0f};
}

Vector3 Player::HurtPopupPosition() const {
    // The scatter is already in PopupPosition, so the shift moves the whole scatter circle up and
    // to the side.
    return PopupPosition() + Vector3{HURT_POPUP_SHIFT.x, HURT_POPUP_SHIFT.y, 0.0f};
}

void Player::Init() {
    // The profile comes first, because the character selected below is read from it.
    LoadData();
    inited_ = true;
    if (ObjectPooler* pooler = ObjectPooler::Instance()) pooler->Init();
    if (CharacterController* characters = CharacterController::Instance()) {
        characters->SelectCharacter(playerData.currentChar);
    }
    if (graveStone != nullptr) graveStone->SetActive(false);
    if (shieldObj != nullptr) shieldObj->SetActive(false);
}

void Player::LoadData() {
    // A missing profile and an unreadable one both end in a new one; the unreadable text has been
    // put aside by then.
    if (!ReadStoredProfile(Constant::PLAYER_DATA())) StartNewProfile();
    playerData.ApplyControlBindings();
    playerData.CheckNewDay();
    // What the screens show follows the profile just read.
    engine().events().Emit(Constant::ON_DISPLAY_OPTIONS_CHANGE);
}

bool Player::ReadStoredProfile(const std::string& key) {
    PrefStore& prefs = Engine::Instance()->prefs();
    if (!prefs.HasKey(key)) return false;
    const std::string text = prefs.GetString(key, "");
    std::string problem;
    std::optional<nlohmann::json> json = JsonParse(text, &problem);
    // Text such as [] or 5 parses without a problem but holds no profile fields, so it counts as
    // damaged too.
    if (json && !json->is_object()) problem = "the text is JSON but not an object";
    if (!json || !json->is_object()) {
        KeepDamagedProfile(text, problem);
        return false;
    }
    // Reading into a fresh object keeps values of the profile in use from mixing with those just
    // read.
    DataPlayer loaded;
    FromJson(*json, loaded,
             [](const std::string& message) { DebugCustom::LogWarning("profile: " + message); });
    playerData = std::move(loaded);
    return true;
}

std::string Player::DamagedProfileKey(int number) {
    return Constant::PLAYER_DATA() + "_damaged_" + std::to_string(number);
}

// The unreadable text may be the only copy of a long history, so it goes to a key of its own that no
// later failure reuses, before the new profile's first save replaces it.
void Player::KeepDamagedProfile(const std::string& text, const std::string& problem) {
    PrefStore& prefs = Engine::Instance()->prefs();
    int number = 1;
    while (prefs.HasKey(DamagedProfileKey(number))) ++number;
    // The loop stopped at the first free number, so with 1 and 2 taken the text goes to 3.
    const std::string asideKey = DamagedProfileKey(number);
    if (prefs.SetString(asideKey, text)) {
        DebugCustom::LogError("The stored profile cannot be read (" + problem +
                              "); its text is kept under \"" + asideKey + "\" and a new profile is started");
    } else {
        DebugCustom::LogError("The stored profile cannot be read (" + problem +
                              ") and could not be kept under \"" + asideKey + "\"; a new profile is started");
    }
}

void Player::StartNewProfile() {
    playerData = DataPlayer();
    // The controller handles the first unlock when there is one; otherwise the profile is changed
    // directly, so a new player has a character either way.
    if (CharacterController* characters = CharacterController::Instance()) {
        characters->UnlockCharacter(EIdChar::Char_1);
    } else {
        playerData.UnlockCharacter(EIdChar::Char_1);
    }
}

// As in the other setters here, the profile changes before the event goes out, so listeners read
// the new value.
void Player::ToggleMusicSetting() {
    playerData.ToggleMusicSetting();
    SettingChanged();
}

void Player::ToggleSoundSetting() {
    playerData.ToggleSoundSetting();
    SettingChanged();
}

void Player::ToggVibrateSetting() {
    playerData.ToggleVibrateSetting();
    SettingChanged();
}

void Player::SetDisplayOptions(const DisplayOptions& options) {
    playerData.SetDisplayOptions(options);
    Engine::Instance()->events().Emit(Constant::ON_DISPLAY_OPTIONS_CHANGE);
}

void Player::SettingChanged() {
    Engine::Instance()->events().Emit(Constant::ON_SOUND_SETTING_CHANGE);
}

void Player::AddHeroPiece(int32_t val) {
    playerData.AddHeroPieces(val);
    // Hero pieces are announced with the coin event, so listeners to that event also hear of them.
    Engine::Instance()->events().Emit(Constant::ON_COINS_CHANGE);
}
