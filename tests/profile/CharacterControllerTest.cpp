/*
 * Exercises the characters controller against a player profile: how values grow with level, when a
 * character can be unlocked and what its text says, and what selecting, upgrading and browsing
 * change. The tests write straight into the live profile, call the controller, and then compare
 * the live profile, the current config and the copy that StoredProfile reads back. Events are
 * counted by running the call inside CountEvents. The profile has to be filled before a character
 * is selected, since the selected config takes its level from it.
 */
#include <string>

#include "profile/ProfileFixture.h"

namespace {

class CharacterControllerTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        player->LoadData();
    }

    // Returns a reference, so that what a test writes here is what the controller reads; a copy
    // would leave the controller unaffected.
    DataPlayer& profile() { return player->playerData; }

    // Builds the config at the level the profile holds. If there is none, the failure is recorded
    // and a default config returned, so the test goes on without reading an empty optional; ASSERT
    // cannot be used in a function that returns a value.
    CharacterConfig Config(EIdChar id) {
        std::optional<CharacterConfig> config = characters->BuildConfig(id, characters->GetCharaterLevel(id));
        EXPECT_TRUE(config.has_value());
        return config.value_or(CharacterConfig());
    }

    // Unlocks `id` straight in the profile and selects it, at `level`, with enough pieces for anything.
    void Own(EIdChar id, int32_t level, int32_t pieces) {
        profile().dicLevelCharcter[id] = level;
        profile().heroPieces = pieces;
        // Comes last, so that the config it makes current carries the level written above.
        characters->SelectCharacter(id);
    }
};

TEST_F(CharacterControllerTest, ValuesRunLinearlyFromLevelOneToLevelTen) {
    const CharacterDataConfig& brock = Shipped().data.dataCharacter.dicCharacter.at(EIdChar::Char_2);
    // Pins the shipped numbers the test relies on, so a change in the data stops the test here
    // instead of showing up as a wrong formula below.
    ASSERT_EQ(brock.startValue1, 10.0f);
    ASSERT_EQ(brock.endValue1, 30.0f);
    EXPECT_EQ(characters->BuildConfig(EIdChar::Char_2, 1)->value1, 10.0f);
    EXPECT_EQ(characters->BuildConfig(EIdChar::Char_2, 10)->value1, 30.0f);
    // Levels 1 to 10 are nine steps apart, so level 4 is three steps of 20 / 9 above 10, about
    // 16.67. The comparison is exact, so the order of operations counts: divide first, then
    // multiply.
    EXPECT_EQ(characters->BuildConfig(EIdChar::Char_2, 4)->value1, 10.0f + 20.0f / 9.0f * 3.0f);
}

// One unlock type. `below` leaves the profile short of the goal and `reached` then runs on that
// same profile, so it only needs to add what is missing. `text` is the progress expected after
// `below`.
struct UnlockCase {
    const char* name;
    EIdChar id;
    std::function<void(DataPlayer&)> below;
    std::function<void(DataPlayer&)> reached;
    const char* text;
};

TEST_F(CharacterControllerTest, EachUnlockTypeTestsItsOwnTotalAndShowsItsProgress) {
    const UnlockCase cases[] = {
        {"Coin_In_Game", EIdChar::Char_3, [](DataPlayer& p) { p.maxCoinInGame = 499; },
         [](DataPlayer& p) { p.maxCoinInGame = 500; }, "Owned 499/500 Coin In Game"},
        {"Kill_Count", EIdChar::Char_6, [](DataPlayer& p) { p.totalEnemyKill = 999; },
         [](DataPlayer& p) { p.totalEnemyKill = 1000; }, "Kill Total 999/1000 Enemy In Game"},
        {"Difficult_Win", EIdChar::Char_4,
         [](DataPlayer& p) {
             // The best single record counts, not the sum: 4 and 2 give 4/5, where a sum of 6
             // would already have met the goal.
             p.dicRecord = {{EIdChar::Char_2, 4}, {EIdChar::Char_5, 2}};
         },
         [](DataPlayer& p) { p.dicRecord[EIdChar::Char_9] = 5; }, "Survival Day 4/5"},
        {"Win_With_Character", EIdChar::Char_7,
         [](DataPlayer& p) {
             // Only the record of the character named in the condition counts, so 30 days with
             // Char_2 still show as 0/10.
             p.dicRecord = {{EIdChar::Char_2, 30}};
         },
         [](DataPlayer& p) { p.dicRecord[EIdChar::Char_1] = 10; }, "Survival 0/10 Days With Wren"},
        {"Die_Count", EIdChar::Char_9, [](DataPlayer& p) { p.totalDie = 9; },
         [](DataPlayer& p) { p.totalDie = 10; }, "Die Total 9/10"},
    };
    for (const UnlockCase& unlock : cases) {
        SCOPED_TRACE(unlock.name);
        // Starts each row from an empty profile, so that totals reached in an earlier row cannot
        // meet this one's condition.
        profile() = DataPlayer();
        unlock.below(profile());
        EXPECT_FALSE(characters->CanUnlockChar(unlock.id));
        EXPECT_EQ(Config(unlock.id).unlockDesc, unlock.text);
        unlock.reached(profile());
        EXPECT_TRUE(characters->CanUnlockChar(unlock.id));
        // Meeting the condition does not make the character owned; this call does, and only then
        // does the text disappear.
        profile().UnlockCharacter(unlock.id);
        EXPECT_EQ(Config(unlock.id).unlockDesc, "") << "an owned character has no unlock text";
    }
}

TEST_F(CharacterControllerTest, RewardAndOpenUnlockTypesAreNeverMetByTotals) {
    profile().maxCoinInGame = 1'000'000;
    profile().totalEnemyKill = 1'000'000;
    profile().totalDie = 1'000;
    profile().dicRecord = {{EIdChar::Char_1, 100}};
    // An owned character has an empty text as well, so Char_1 must not be owned if its empty text
    // is to say something about its unlock type.
    profile().dicLevelCharcter.clear();

    EXPECT_FALSE(characters->CanUnlockChar(EIdChar::Char_10));
    EXPECT_EQ(Config(EIdChar::Char_10).unlockDesc, "Unlock In Lucky Wheel");
    EXPECT_FALSE(characters->CanUnlockChar(EIdChar::Char_14));
    EXPECT_EQ(Config(EIdChar::Char_14).unlockDesc, "Unlock By Daily Login Gift");
    EXPECT_FALSE(characters->CanUnlockChar(EIdChar::Char_1));
    EXPECT_EQ(Config(EIdChar::Char_1).unlockDesc, "") << "Free_Unlock has no text";

    CharacterConfig spend = Config(EIdChar::Char_2);
    spend.unlockType = ECharacterUnlockType::Spend_Coin_In_Game;
    spend.unlockValueInt = 2'000'000;
    // Config may already have filled in a text for the original type; clearing it makes sure the
    // text compared below was written by this call.
    spend.unlockDesc.clear();
    characters->GetUnlockDesc(spend);
    EXPECT_FALSE(characters->CanUnlock(spend));
    EXPECT_EQ(spend.unlockDesc, "Spend Total 1000000/2000000 Coin In Game");

    CharacterConfig attribute = spend;
    attribute.unlockType = ECharacterUnlockType::Attribute_In_Game;
    attribute.unlockDesc.clear();
    characters->GetUnlockDesc(attribute);
    EXPECT_FALSE(characters->CanUnlock(attribute));
    EXPECT_EQ(attribute.unlockDesc, "");
}

TEST_F(CharacterControllerTest, ARecordForAnUnknownCharacterNameCountsAsTheFirstCharacter) {
    CharacterConfig config = Config(EIdChar::Char_8);
    // A name that matches no character is read as Char_1, so the 10 days recorded for Char_1 below
    // meet the condition.
    config.unlockValueString = "Char_99";
    profile().dicRecord = {{EIdChar::Char_1, 10}};
    EXPECT_TRUE(characters->CanUnlock(config));
}

TEST_F(CharacterControllerTest, UnlockingAddsTheCharacterAtLevelOneAndSelectsIt) {
    // Unlocking both adds and selects the character, yet listeners must hear of it only once.
    int changes =
        CountEvents(Constant::ON_CHANGE_CHAR, [&] { characters->UnlockCharacter(EIdChar::Char_9); });

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(profile().GetCharaterLevel(EIdChar::Char_9), 1);
    EXPECT_EQ(characters->CurrentConfig().charID, EIdChar::Char_9);
    EXPECT_EQ(characters->CurrentConfig().unlockDesc, "");
    EXPECT_EQ(profile().heroPieces, 0) << "unlocking costs nothing";
    // The test never saves by itself, so finding the change here shows that UnlockCharacter stores
    // the profile.
    const DataPlayer stored = StoredProfile();
    EXPECT_EQ(stored.currentChar, EIdChar::Char_9);
    EXPECT_TRUE(stored.CharacterUnlocked(EIdChar::Char_9));
}

TEST_F(CharacterControllerTest, AnUpgradeChargesTheCostOfTheLevelItLeaves) {
    const DataCost& cost = Shipped().data.dataCost;
    // If both levels cost the same, the charge could not show which of the two was applied.
    ASSERT_NE(cost.GetCharacterCost(3), cost.GetCharacterCost(4));
    Own(EIdChar::Char_2, 3, 1000);

    int coinEvents = 0;
    // The calls are nested so that a single upgrade is watched for both events; two separate
    // counts would need two upgrades and charge twice.
    int charEvents = CountEvents(Constant::ON_CHANGE_CHAR, [&] {
        coinEvents = CountEvents(Constant::ON_COINS_CHANGE, [&] { characters->UpgradeCharacter(); });
    });

    EXPECT_EQ(profile().heroPieces, 1000 - cost.GetCharacterCost(3));
    EXPECT_EQ(profile().GetCharaterLevel(EIdChar::Char_2), 4);
    EXPECT_EQ(characters->CurrentConfig().charLevel, 4);
    EXPECT_EQ(characters->CurrentConfig().value1, characters->BuildConfig(EIdChar::Char_2, 4)->value1);
    EXPECT_EQ(coinEvents, 1);
    EXPECT_EQ(charEvents, 1);
    const DataPlayer stored = StoredProfile();
    EXPECT_EQ(stored.heroPieces, profile().heroPieces);
    EXPECT_EQ(stored.dicLevelCharcter.at(EIdChar::Char_2), 4);
}

TEST_F(CharacterControllerTest, UpgradesFromOneToTenCostTheWholeTableAndStopThere) {
    const DataCost& cost = Shipped().data.dataCost;
    int32_t tableTotal = 0;
    // Runs from 1 to 9: each cost is for leaving a level, and level 10 is not left.
    for (int32_t level = 1; level < CharacterDataConfig::MAX_LEVEL; ++level)
        tableTotal += cost.GetCharacterCost(level);
    // Exactly the sum of the table, so ending at 0 pieces shows that the nine upgrades together
    // charged neither more nor less.
    Own(EIdChar::Char_1, 1, tableTotal);

    for (int i = 1; i < CharacterDataConfig::MAX_LEVEL; ++i) characters->UpgradeCharacter();

    EXPECT_EQ(characters->CurrentConfig().charLevel, 10);
    EXPECT_TRUE(characters->CurrentConfig().MaxLevel());
    // A cost of 0 here means there is no next level, not a free upgrade, as the refused call below
    // shows.
    EXPECT_EQ(characters->GetUpgradeCost(characters->CurrentConfig()), 0);
    EXPECT_EQ(profile().heroPieces, 0);
    EXPECT_TRUE(errors.empty());

    // Gives the player pieces again, so that the refusal comes from the level limit and not from
    // an empty purse.
    profile().heroPieces = 500;
    characters->UpgradeCharacter();
    EXPECT_EQ(profile().GetCharaterLevel(EIdChar::Char_1), 10) << "no level beyond the cost table";
    EXPECT_EQ(profile().heroPieces, 500);
    if (DebugCustom::ACTIVE) {
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(CharacterControllerTest, AnUpgradeThatCannotBePaidOrIsNotOwnedChangesNothing) {
    // One piece short of the cost of level 2, the closest case that must still be refused.
    Own(EIdChar::Char_5, 2, Shipped().data.dataCost.GetCharacterCost(2) - 1);
    characters->UpgradeCharacter();
    EXPECT_EQ(profile().GetCharaterLevel(EIdChar::Char_5), 2);

    // A locked character can be selected, but neither selecting nor trying to upgrade it makes it
    // owned.
    characters->SelectCharacter(EIdChar::Char_11);
    characters->UpgradeCharacter();
    EXPECT_FALSE(profile().CharacterUnlocked(EIdChar::Char_11));
    if (DebugCustom::ACTIVE) {
        EXPECT_EQ(errors.size(), 2u);
    }
}

TEST_F(CharacterControllerTest, BrowsingWrapsAroundAndShowsLockedCharactersAtLevelOne) {
    const std::vector<EIdChar>& order = Shipped().data.dataCharacter.lstCharID;
    characters->SelectCharacter(order.back());
    characters->UINextChar();
    EXPECT_EQ(characters->CurrentConfig().charID, order.front());
    characters->UIPreviousChar();
    EXPECT_EQ(characters->CurrentConfig().charID, order.back());
    characters->UIPreviousChar();
    // This step stays inside the list, after two that wrapped around its ends.
    EXPECT_EQ(characters->CurrentConfig().charID, order[order.size() - 2]);

    EXPECT_FALSE(profile().CharacterUnlocked(characters->CurrentConfig().charID));
    EXPECT_EQ(characters->CurrentConfig().charLevel, 1);
    EXPECT_EQ(StoredProfile().currentChar, characters->CurrentConfig().charID) << "browsing selects";
}

TEST_F(CharacterControllerTest, SelectingByNameFallsBackToTheFirstCharacter) {
    characters->SelectCharacter("Char_7");
    EXPECT_EQ(characters->CurrentConfig().charID, EIdChar::Char_7);
    // The fallback is a real selection: it moves from Char_7 to Char_1 and raises the change
    // event.
    int changes = CountEvents(Constant::ON_CHANGE_CHAR, [&] { characters->SelectCharacter("Hawk"); });
    EXPECT_EQ(characters->CurrentConfig().charID, EIdChar::Char_1);
    EXPECT_EQ(changes, 1);
}

TEST_F(CharacterControllerTest, TheBonusTextShowsDrawbacksAsPositiveNumbers) {
    // The lines follow the order value1 to value4, with the first two being the penalties on the
    // general totals and the last two the gains for Heavy weapons.
    EXPECT_EQ(characters->BuildConfig(EIdChar::Char_15, 1)->GetVisualText(),
              "-15% Speed\n-15% Attack Speed\nHeavy weapons: +20% Range\nHeavy weapons: +25% Damage");
}

TEST_F(CharacterControllerTest, StartUpSelectsTheStoredCharacter) {
    // The current character is stored as a number counted from 0, so 11 means Char_12, while the
    // levels are keyed by name. It has to be written before Init, which reads it.
    prefs().SetString(Constant::PLAYER_DATA(),
                      R"({"currentChar": 11, "dicLevelCharcter": {"Char_1": 1, "Char_12": 7}})");
    player->Init();
    EXPECT_EQ(characters->CurrentConfig().charID, EIdChar::Char_12);
    EXPECT_EQ(characters->CurrentConfig().charLevel, 7);
}

// The profile lives on the player object, so once it is gone the characters read a fresh profile and
// change nothing instead of reaching into the destroyed one.
TEST_F(CharacterControllerTest, WithThePlayerGoneTheCharactersReadNoProfile) {
    // Level 6 and plenty of pieces, so that the calls below have no other reason to change nothing
    // than the missing player.
    Own(EIdChar::Char_4, 6, 10000);
    // The object is gone at once, so the checks from here on use the controller and the stored
    // copy and no longer profile(), which reads through player.
    engine().scene().DestroyImmediate(&player->gameObject());

    EXPECT_EQ(characters->GetCharaterLevel(EIdChar::Char_4), 1);
    EXPECT_FALSE(characters->CharacterUnlocked(EIdChar::Char_4));
    EXPECT_FALSE(characters->CanUnlockChar(EIdChar::Char_2));
    characters->UnlockCharacter(EIdChar::Char_9);
    characters->UpgradeCharacter();
    characters->SelectCharacter(EIdChar::Char_7);
    // The controller keeps the config it had when the player went away, although the level it
    // looks up has dropped to 1.
    EXPECT_EQ(characters->CurrentConfig().charID, EIdChar::Char_4);
    EXPECT_EQ(characters->CurrentConfig().charLevel, 6);
    // Had any of the calls saved a fresh profile, the stored level 6 would have been overwritten.
    const DataPlayer stored = StoredProfile();
    EXPECT_EQ(stored.currentChar, EIdChar::Char_4);
    EXPECT_EQ(stored.GetCharaterLevel(EIdChar::Char_4), 6);
    EXPECT_FALSE(stored.CharacterUnlocked(EIdChar::Char_9));
}

}  // namespace
