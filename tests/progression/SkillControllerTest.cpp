/*
 * Drives the experience and level-up controller through a shared run fixture and pins down its
 * curve, its queue and its offers. AddExp raises the level and appends it to a pending list,
 * GetRandomSkill draws offers for the level at the front of that list, and a paid AddSkill takes
 * that level off. Owned skills reach the stats only once CalculateAttribute runs. Apart from the
 * curve test, which needs only NewGame, the tests call StartRun before they touch the controller.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "stats/RunFixture.h"

namespace {

using SkillControllerTest = RunFixture;

TEST_F(SkillControllerTest, ExperienceCurveGrowsFasterEveryTenLevels) {
    struct Case {
        int32_t level;
        float needed;
    };
    skills->NewGame();
    // Below level 10 the cost is 20 * (level + 1), so level 9 asks for 200. Level 10 jumps to 420,
    // where the first rule would give 220, and the cost then climbs by 40 a level to 780 at level
    // 19. The cases sit on both sides of 10 and 20 because an off-by-one would show there.
    for (const Case& c : {Case{0, 20}, Case{1, 40}, Case{2, 60}, Case{9, 200}, Case{10, 420}, Case{11, 460},
                          Case{19, 780}, Case{20, 1220}, Case{30, 2420}}) {
        // The level is written straight into the run data, so GetNextExp has to recompute the
        // threshold before it is read.
        skills->ingameData->currentLevel = c.level;
        skills->GetNextExp();
        EXPECT_FLOAT_EQ(skills->NextLevelExp(), c.needed) << "level " << c.level;
    }
}

TEST_F(SkillControllerTest, ALevelUpQueuesItsRewardAndKeepsTheSurplus) {
    StartRun();
    EXPECT_FLOAT_EQ(skills->NextLevelExp(), 20.0f);
    // A gain of 25 against a threshold of 20 leaves 5, which counts towards level 2.
    EXPECT_EQ(CountEvents(Constant::ON_LEVEL_UP, [&] { skills->AddExp(25); }), 1);
    EXPECT_EQ(skills->CurrentLevel(), 1);
    EXPECT_FLOAT_EQ(skills->CurrentExp(), 5.0f);
    EXPECT_EQ(skills->LstPendingUpgrade(), (std::vector<int32_t>{1}));
    EXPECT_FLOAT_EQ(skills->NextLevelExp(), 40.0f);
}

TEST_F(SkillControllerTest, ExperienceBonusScalesEachGain) {
    StartRun();
    stats->ExpIncrease.Setvalue(50.0f);
    skills->AddExp(10);
    EXPECT_FLOAT_EQ(skills->CurrentExp(), 15.0f);

    Own("Dictionary");
    // The recomputation rebuilds the bonus from what is owned, so the 50 set by hand is lost and
    // only the item's 10 remains.
    stats->CalculateAttribute();
    EXPECT_FLOAT_EQ(stats->ExpIncrease.Value(), 10.0f);
}

TEST_F(SkillControllerTest, OneGainRaisesAtMostOneLevel) {
    StartRun();
    // 100 - 20 leaves 80, enough for the next 40 too, yet the level stops at 1.
    skills->AddExp(100);
    EXPECT_EQ(skills->CurrentLevel(), 1);
    EXPECT_FLOAT_EQ(skills->CurrentExp(), 80.0f)
        << "more than the 40 of level 2, which waits for the next gain";
    // Even a gain of 1 triggers the waiting level: 80 + 1 - 40 = 41, which is below the 60 of
    // level 3.
    skills->AddExp(1);
    EXPECT_EQ(skills->CurrentLevel(), 2);
    EXPECT_FLOAT_EQ(skills->CurrentExp(), 41.0f);
    EXPECT_EQ(skills->LstPendingUpgrade(), (std::vector<int32_t>{1, 2}));
}

TEST_F(SkillControllerTest, PaidChoicesConsumeTheOldestPendingLevelAndDayStartDropsTheRest) {
    StartRun();
    // Each gain equals the current threshold exactly, so reaching it is enough and nothing is
    // carried over.
    skills->AddExp(20);
    skills->AddExp(40);
    skills->AddExp(60);
    ASSERT_EQ(skills->LstPendingUpgrade(), (std::vector<int32_t>{1, 2, 3}));
    const LevelUpSkill skill(EBaseAttribute::Armor, EItemRarity::Rare, 2.0f);
    skills->AddSkill(skill, true);
    EXPECT_EQ(skills->LstPendingUpgrade(), (std::vector<int32_t>{1, 2, 3})) << "an advert reward is free";
    skills->AddSkill(skill, false);
    EXPECT_EQ(skills->LstPendingUpgrade(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(skills->ingameData->lstOwnedSkill.size(), 2u);
    skills->StartWave();
    EXPECT_TRUE(skills->LstPendingUpgrade().empty());
    EXPECT_EQ(skills->CurrentLevel(), 3) << "the level itself stays";
}

TEST_F(SkillControllerTest, OwnedSkillsCountAtTheNextRecomputation) {
    StartRun();
    const float armor = stats->Armor.Value();
    skills->AddSkill(LevelUpSkill(EBaseAttribute::Armor, EItemRarity::Rare, 2.0f), true);
    skills->AddSkill(LevelUpSkill(EBaseAttribute::Hp, EItemRarity::Common, 5.0f), true);
    EXPECT_FLOAT_EQ(stats->Armor.Value(), armor);
    stats->CalculateAttribute();
    EXPECT_FLOAT_EQ(stats->Armor.Value(), armor + 2.0f);
    EXPECT_FLOAT_EQ(stats->MaxHP.Value(), BASE_MAX_HP + 5.0f);
}

TEST_F(SkillControllerTest, OffersAreThreeDistinctStatsValuedByTheirRarity) {
    StartRun();
    const DataSkill& table = Shipped().data.dataSkill;
    // One pending level serves all 200 draws, since drawing offers does not use it up; only a paid
    // choice does.
    skills->lstPendingUpgrade = {1};
    for (int draw = 0; draw < 200; ++draw) {
        const std::vector<LevelUpSkill> offers = skills->GetRandomSkill();
        ASSERT_EQ(offers.size(), 3u);
        std::set<EBaseAttribute> distinct;
        for (const LevelUpSkill& offer : offers) {
            distinct.insert(offer.attributeType);
            EXPECT_EQ(offer.valueIncrease, table.GetSkillValue(offer.attributeType, offer.rarity));
            EXPECT_LT(offer.rarity, EItemRarity::Mythic) << "level 1 weighs Mythic and Legend at 0";
        }
        EXPECT_EQ(distinct.size(), 3u);
    }
}

TEST_F(SkillControllerTest, LevelsPastTheRateTableUseItsLastTable) {
    StartRun();
    // The front entry decides the table. Had the 1 behind it been used, no Legend could appear
    // among the 300 offers.
    skills->lstPendingUpgrade = {500, 1};
    int legends = 0;
    for (int draw = 0; draw < 100; ++draw) {
        for (const LevelUpSkill& offer : skills->GetRandomSkill())
            legends += offer.rarity == EItemRarity::Legend;
    }
    EXPECT_GT(legends, 0) << "the oldest pending level (500) draws from the last table";
}

TEST_F(SkillControllerTest, OffersRepeatForTheSameSeed) {
    StartRun();
    skills->lstPendingUpgrade = {4};
    auto draw = [&] {
        // Seeding belongs inside the lambda: both draws must start from the same random state, or
        // the second would continue where the first stopped.
        engine().random().Seed(77);
        std::vector<std::pair<EBaseAttribute, EItemRarity>> picks;
        for (const LevelUpSkill& offer : skills->GetRandomSkill())
            picks.emplace_back(offer.attributeType, offer.rarity);
        return picks;
    };
    EXPECT_EQ(draw(), draw());
}

}  // namespace
