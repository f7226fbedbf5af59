/*
 * Exercises the operations that change a loaded profile: hero pieces, lifetime totals, settings,
 * records, character levels and the tutorial flag. A test usually calls an operation on Player or
 * on its playerData, checks the value in memory, and then reads the store again through
 * StoredProfile or StoredJson to see whether the change was saved. Where listeners depend on a
 * change, the events raised by the call are counted too.
 */
#include <functional>
#include <string>

#include "profile/ProfileFixture.h"

namespace {

class ProfileOperationsTest : public ProfileFixture {
protected:
    // The base class has to run first, since it opens the stores and sets the player pointer used
    // here.
    void SetUp() override {
        ProfileFixture::SetUp();
        player->LoadData();
    }
};

TEST_F(ProfileOperationsTest, HeroPiecesNeverGoBelowZeroAndAnnounceEveryChange) {
    player->AddHeroPiece(200);
    // 200 - 500 would be -300; the balance stops at 0 and the clamped change is still announced
    // once.
    int changes = CountEvents(Constant::ON_COINS_CHANGE, [&] { player->AddHeroPiece(-500); });

    EXPECT_EQ(player->currentHeroPiece(), 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(StoredProfile().heroPieces, 0);

    // The balance is set directly, just below the top, because adding 10 would overflow an
    // int32_t. The sum has to stop at INT32_MAX instead of wrapping to a negative number.
    player->playerData.heroPieces = INT32_MAX - 1;
    player->AddHeroPiece(10);
    EXPECT_EQ(player->currentHeroPiece(), INT32_MAX);
}

TEST_F(ProfileOperationsTest, LifetimeTotalsAreBookedAndStored) {
    player->AddEnemyKill(120);
    player->AddEnemyKill(30);
    player->playerData.AddDie();

    const DataPlayer stored = StoredProfile();
    EXPECT_EQ(stored.totalEnemyKill, 150);
    EXPECT_EQ(stored.totalDie, 1);
}

TEST_F(ProfileOperationsTest, TheBestBalanceIsStoredWithTheDaysEnd) {
    player->playerData.CheckCoinInGame(800);
    player->playerData.CheckCoinInGame(350);
    EXPECT_EQ(player->playerData.maxCoinInGame, 800) << "only a higher balance replaces the best";
    EXPECT_EQ(StoredProfile().maxCoinInGame, 0) << "coins picked up in a fight write nothing";

    // EndWave saves the profile, which carries the best balance of 800 to the store.
    player->EndWave();
    EXPECT_EQ(StoredProfile().maxCoinInGame, 800);
}

// Describes one switch through member pointers, so a single loop covers them all. The name is also
// the start of the JSON key: "music" plus "Setting" gives musicSetting.
struct SettingCase {
    const char* name;
    std::function<void(Player&)> toggle;
    std::function<bool(const Player&)> read;
    bool DataPlayer::*field;
};

TEST_F(ProfileOperationsTest, EachToggleFlipsItsOwnFlagSavesAndAnnouncesTheSoundSettingEvent) {
    const SettingCase cases[] = {
        {"music", &Player::ToggleMusicSetting, &Player::GetMusicSetting, &DataPlayer::musicSetting},
        {"sound", &Player::ToggleSoundSetting, &Player::GetSoundSetting, &DataPlayer::soundSetting},
        {"vibrate", &Player::ToggVibrateSetting, &Player::GetVibrateSetting, &DataPlayer::vibrateSetting},
    };
    for (const SettingCase& setting : cases) {
        SCOPED_TRACE(setting.name);
        const nlohmann::json before = ToJson(player->playerData);
        int events = CountEvents(Constant::ON_SOUND_SETTING_CHANGE, [&] { setting.toggle(*player); });
        EXPECT_EQ(events, 1);
        EXPECT_FALSE(setting.read(*player));
        EXPECT_FALSE(StoredProfile().*setting.field);
        nlohmann::json expected = before;
        expected[setting.name + std::string("Setting")] = false;
        EXPECT_EQ(StoredJson(), expected) << "no other member changes";
        // Switching back restores the starting state, so the next case again begins with its flag
        // on.
        setting.toggle(*player);
        EXPECT_TRUE(setting.read(*player));
    }
}

TEST_F(ProfileOperationsTest, ARecordOnlyRisesAndTenDaysCountAsAWin) {
    player->AddRecord(EIdChar::Char_3, 5);
    player->AddRecord(EIdChar::Char_3, 4);
    EXPECT_EQ(player->GetRecord(EIdChar::Char_3), 5);
    EXPECT_EQ(StoredProfile().dicRecord.at(EIdChar::Char_3), 5);
    // A character without an entry reads as 0, which GetRecord alone cannot tell apart from a
    // recorded 0.
    EXPECT_EQ(player->GetRecord(EIdChar::Char_8), 0);

    player->AddRecord(EIdChar::Char_3, 9);
    EXPECT_FALSE(player->playerData.CharacterWinLevel10(EIdChar::Char_3));
    player->AddRecord(EIdChar::Char_3, 10);
    EXPECT_TRUE(player->playerData.CharacterWinLevel10(EIdChar::Char_3));

    player->AddRecord(EIdChar::Char_7, 0);
    // The result is the best record over the characters, so the 0 of Char_7 leaves the 10 of
    // Char_3 in place.
    EXPECT_EQ(player->playerData.GetMaxLevelWin(), 10);
    EXPECT_EQ(player->playerData.dicRecord.at(EIdChar::Char_7), 0) << "a first run of 0 days is recorded";
    EXPECT_EQ(DataPlayer().GetMaxLevelWin(), 0);
}

TEST_F(ProfileOperationsTest, LevelsAreKeptOnlyForOwnedCharacters) {
    // A character that is not owned reports level 1, so the level says nothing about ownership.
    EXPECT_EQ(player->playerData.GetCharaterLevel(EIdChar::Char_12), 1);
    EXPECT_FALSE(player->OwnedCharacter(EIdChar::Char_12));

    player->UpgradeCharacter(EIdChar::Char_12);
    EXPECT_FALSE(player->OwnedCharacter(EIdChar::Char_12)) << "upgrading does not unlock";
    if (DebugCustom::ACTIVE) {
        EXPECT_EQ(errors.size(), 1u);
    }

    player->UnlockCharacter(EIdChar::Char_12);
    player->UpgradeCharacter(EIdChar::Char_12);
    player->UnlockCharacter(EIdChar::Char_12);
    EXPECT_EQ(player->playerData.GetCharaterLevel(EIdChar::Char_12), 2) << "unlocking again keeps the level";
    EXPECT_EQ(StoredProfile().dicLevelCharcter.at(EIdChar::Char_12), 2);
}

TEST_F(ProfileOperationsTest, TheTutorialFlagIsStored) {
    EXPECT_FALSE(player->IsPlayTut());
    player->SetTutDone();
    EXPECT_TRUE(player->IsPlayTut());
    EXPECT_TRUE(StoredProfile().IsPlayTut);
}

}  // namespace
