#include "player/Player.h"

#include <optional>

#include "core/Constant.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/JsonHelpers.h"
#include "platform/PrefStore.h"
#include "profile/CharacterController.h"
#include "services/ObjectPooler.h"

Player* Player::instance_ = nullptr;

void Player::Awake() {
    instance_ = this;
}

void Player::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void Player::Init() {
    LoadData();
    if (ObjectPooler* pooler = ObjectPooler::Instance()) pooler->Init();
    if (CharacterController* characters = CharacterController::Instance()) {
        characters->SelectCharacter(playerData.currentChar);
    }
}

void Player::LoadData() {
    if (!ReadStoredProfile(Constant::PLAYER_DATA())) StartNewProfile();
    playerData.CheckNewDay();
}

bool Player::ReadStoredProfile(const std::string& key) {
    PrefStore& prefs = Engine::Instance()->prefs();
    if (!prefs.HasKey(key)) return false;
    const std::string text = prefs.GetString(key, "");
    std::string problem;
    std::optional<nlohmann::json> json = JsonParse(text, &problem);
    if (json && !json->is_object()) problem = "the text is JSON but not an object";
    if (!json || !json->is_object()) {
        KeepDamagedProfile(text, problem);
        return false;
    }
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
    if (CharacterController* characters = CharacterController::Instance()) {
        characters->UnlockCharacter(EIdChar::Char_1);
    } else {
        playerData.UnlockCharacter(EIdChar::Char_1);
    }
}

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

void Player::SettingChanged() {
    Engine::Instance()->events().Emit(Constant::ON_SOUND_SETTING_CHANGE);
}

void Player::AddHeroPiece(int32_t val) {
    playerData.AddHeroPieces(val);
    Engine::Instance()->events().Emit(Constant::ON_COINS_CHANGE);
}
