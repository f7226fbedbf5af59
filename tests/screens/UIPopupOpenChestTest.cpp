/*
 * Tests the chest popup from the labels of each chest type through upgrading to opening and
 * closing. Every test opens the popup through the manager in a started run and waits for its
 * animation. An upgrade changes the chest in place, while opening blocks every way out until the
 * skills are revealed.
 */
#include "EndDayWorld.h"

#include "screens/UIChest.h"
#include "screens/UIPopupOpenChest.h"

class UIPopupOpenChestTest : public EndDayWorld {
protected:
    UIPopupOpenChestTest() { world.StartRun(); }

    UIPopupOpenChest& popup() { return *dynamic_cast<UIPopupOpenChest*>(manager->popupOpenChest); }
    void Open(TypeChest type) {
        manager->OpenPopupOpenChest(type);
        Seconds(UIBase::SHOW_SECONDS);
    }
    static constexpr const char* OPEN = "UIPopupOpenChest/panel/btnOpen";
    static constexpr const char* UPGRADE = "UIPopupOpenChest/panel/btnUpgrade";
};

TEST_F(UIPopupOpenChestTest, EachChestNamesWhatOpeningAndUpgradingGive) {
    struct Case {
        TypeChest type;
        const char* open;
        const char* upgrade;
    };
    // Each upgrade label equals the open label of the next type, from 1 to 3 to 5 skills. Golden
    // is the last, so its upgrade button must be hidden and its label is not read.
    for (const Case& c : {Case{TypeChest::Wooden, "GET 1 SKILL", "GET 3 SKILLS"},
                          Case{TypeChest::Silver, "GET 3 SKILLS", "GET 5 SKILLS"}, Case{TypeChest::Golden, "GET 5 SKILLS", ""}}) {
        Open(c.type);
        EXPECT_EQ(Text(std::string(OPEN) + "/label"), c.open);
        EXPECT_EQ(Shown(UPGRADE), std::string(c.upgrade) != "");
        if (Shown(UPGRADE)) {
            EXPECT_EQ(Text(std::string(UPGRADE) + "/label"), c.upgrade);
        }
        // The one popup serves all three types, so it has to be closed before the next chest is
        // opened in it.
        CloseFully(popup());
    }
}

TEST_F(UIPopupOpenChestTest, UpgradingSilverGivesFiveAndLeavesNoFurtherUpgrade) {
    Open(TypeChest::Silver);
    ASSERT_TRUE(Press(UPGRADE));
    EXPECT_EQ(popup().currentChestType, TypeChest::Golden);
    EXPECT_EQ(Text(std::string(OPEN) + "/label"), "GET 5 SKILLS");
    EXPECT_FALSE(Shown(UPGRADE));
}

TEST_F(UIPopupOpenChestTest, OpeningRevealsAndGrantsItsSkillsThenMayClose) {
    Open(TypeChest::Wooden);
    // The upgrade turns the wooden chest's one skill into three. That is why three are revealed
    // below, and why Skill2 is the last visible entry and Skill3 is hidden.
    ASSERT_TRUE(Press(UPGRADE));
    ASSERT_TRUE(Press(OPEN));
    EXPECT_FALSE(Shown("UIPopupOpenChest/btnClose"));
    Back();
    EXPECT_TRUE(popup().IsShown()) << "no way out while the chest opens";
    Seconds(UIChest::OPEN_SECONDS + UIPopupOpenChest::REVEAL_DELAY);
    ASSERT_EQ(popup().Revealed().size(), 3u);
    EXPECT_EQ(skills().IngameSkillData()->lstOwnedSkill.size(), 3u);
    // All three skills are owned already, with none left waiting for a later choice.
    EXPECT_TRUE(skills().LstPendingUpgrade().empty());
    EXPECT_TRUE(Shown("UIPopupOpenChest/panel/SkillPanel/Skill2"));
    EXPECT_FALSE(Shown("UIPopupOpenChest/panel/SkillPanel/Skill3"));
    ASSERT_TRUE(Press("UIPopupOpenChest/btnClose"));
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(popup().IsShown());
    // Closing must not grant the revealed skills a second time.
    EXPECT_EQ(skills().IngameSkillData()->lstOwnedSkill.size(), 3u);
}
