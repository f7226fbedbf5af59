/*
 * Follows Player::LoadData through the states the store can be in: no profile, a complete one, one
 * with missing or extra members, and one that cannot be read. The fixture opens the stores without
 * loading, so a test first plants a text under the profile key if it needs one and then loads.
 * Relaunch opens the same stores again and loads from them, which shows what really reached the
 * disk.
 */
#include <string>

#include "profile/ProfileFixture.h"

namespace {

using PlayerLoadTest = ProfileFixture;

TEST_F(PlayerLoadTest, AFreshInstallOwnsTheFirstCharacterAndIsStored) {
    // The load runs inside the counter because the character event is raised while loading.
    int changes = CountEvents(Constant::ON_CHANGE_CHAR, [&] { player->LoadData(); });

    const DataPlayer& profile = player->playerData;
    EXPECT_EQ(profile.dicLevelCharcter, (std::map<EIdChar, int32_t>{{EIdChar::Char_1, 1}}));
    EXPECT_EQ(profile.currentChar, EIdChar::Char_1);
    EXPECT_TRUE(profile.vibrateSetting && profile.soundSetting && profile.musicSetting);
    EXPECT_EQ(profile.dailyLoginToDay, 1);
    EXPECT_TRUE(profile.IsFreeLuckyWheel());
    EXPECT_FALSE(profile.ShowPopupDaily()) << "login day 1 does not open the popup by itself";
    EXPECT_EQ(characters->CurrentConfig().charID, EIdChar::Char_1);
    EXPECT_EQ(changes, 1);
    // Nothing but the load has run, so it must have saved the new profile itself.
    EXPECT_EQ(StoredJson(), ToJson(profile));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerLoadTest, AProfileComesBackFromTheStoreAfterARelaunch) {
    player->LoadData();
    player->AddHeroPiece(75);
    characters->UnlockCharacter(EIdChar::Char_4);
    player->AddRecord(EIdChar::Char_4, 6);
    player->ToggleMusicSetting();
    const nlohmann::json before = ToJson(player->playerData);

    // The record in memory is wiped first, so the values seen after the relaunch can only come
    // from the store.
    player->playerData = DataPlayer();
    Relaunch();

    EXPECT_EQ(ToJson(player->playerData), before);
    EXPECT_EQ(player->currentHeroPiece(), 75);
    EXPECT_EQ(player->playerData.currentChar, EIdChar::Char_4);
}

TEST_F(PlayerLoadTest, AStoredProfileThatLacksMembersKeepsTheirDefaults) {
    prefs().SetString(Constant::PLAYER_DATA(), R"({"heroPieces": 9, "dicLevelCharcter": {"Char_2": 4}})");
    player->LoadData();

    EXPECT_EQ(player->currentHeroPiece(), 9);
    EXPECT_EQ(player->playerData.dicLevelCharcter, (std::map<EIdChar, int32_t>{{EIdChar::Char_2, 4}}))
        << "a stored profile is not a new one: nothing is unlocked on top";
    EXPECT_TRUE(player->GetSoundSetting());
    EXPECT_EQ(player->playerData.dailyLoginToDay, 1) << "the new-day check runs after loading";
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerLoadTest, AStoredProfileWithExtraMembersLoads) {
    // The stored 5 counts from zero and therefore means Char_6.
    prefs().SetString(
        Constant::PLAYER_DATA(),
        R"({"heroPieces": 3, "seasonPass": {"tier": 4}, "currentChar": 5, "dicLevelCharcter": {"Char_6": 1}})");
    player->LoadData();

    EXPECT_EQ(player->currentHeroPiece(), 3);
    EXPECT_EQ(player->playerData.currentChar, EIdChar::Char_6);
    EXPECT_FALSE(StoredJson().contains("seasonPass")) << "the record writes its own members only";
}

TEST_F(PlayerLoadTest, AnUnreadableProfileIsKeptAsideAndANewOneStarts) {
    // The closing brace is missing, so this text does not parse.
    const std::string firstDamage = R"({"heroPieces": 500, "totalEnemyKill": 12)";
    prefs().SetString(Constant::PLAYER_DATA(), firstDamage);
    player->LoadData();

    EXPECT_EQ(prefs().GetString(Player::DamagedProfileKey(1), ""), firstDamage);
    EXPECT_EQ(player->currentHeroPiece(), 0);
    EXPECT_TRUE(player->OwnedCharacter(EIdChar::Char_1));
    // The new profile has replaced the damaged text under the main key, which leaves the copy set
    // aside as the last trace of the old one.
    EXPECT_EQ(StoredJson(), ToJson(player->playerData));
    if (DebugCustom::ACTIVE) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(Player::DamagedProfileKey(1)), std::string::npos) << errors[0];
    }

    // This is valid JSON but not an object, and it is handled like text that does not parse.
    const std::string secondDamage = "[1, 2, 3]";
    prefs().SetString(Constant::PLAYER_DATA(), secondDamage);
    Relaunch();

    EXPECT_EQ(prefs().GetString(Player::DamagedProfileKey(1), ""), firstDamage) << "never overwritten";
    EXPECT_EQ(prefs().GetString(Player::DamagedProfileKey(2), ""), secondDamage);
    if (DebugCustom::ACTIVE) {
        EXPECT_EQ(errors.size(), 2u);
    }
}

}  // namespace
