/*
 * Checks the character visual that hangs under the player: selecting a character replaces it, and
 * player state such as facing, evasion, height and run phase is pushed into it. The tests change
 * that state through the player, the character controller or the stats, then read the result from
 * whichever visual is current.
 */
#include "player/FightFixture.h"

#include "platform/SortingGroup.h"
#include "platform/TextRenderer.h"
#include "player/CharacterRig.h"
#include "services/Helper.h"

namespace {

class CharacterVisualTest : public FightFixture {
protected:
    CharacterVisual& Visual() { return *player->currentVisual; }
};

TEST_F(CharacterVisualTest, SelectingACharacterBuildsItsVisualUnderThePlayer) {
    ASSERT_NE(player->currentVisual, nullptr);
    EXPECT_EQ(Visual().gameObject().name(), Shipped().data.dataCharacter.GetCharVisual(EIdChar::Char_1));
    EXPECT_EQ(Visual().transform().parent(), player->visualParent);
    characters->SelectCharacter(EIdChar::Char_7);
    ASSERT_NE(player->currentVisual, nullptr);
    EXPECT_EQ(Visual().gameObject().name(), Shipped().data.dataCharacter.GetCharVisual(EIdChar::Char_7));
    EXPECT_EQ(Visual().txtWord->text(), Helper::GetTranslation(characters->CurrentConfig().charWord));
    // The old visual is counted only after a frame has run, which leaves room for a destruction
    // that waits for the frame.
    Step();
    std::vector<CharacterVisual*> visuals;
    scene().FindObjectsOfType(visuals);
    EXPECT_EQ(visuals.size(), 1u) << "the old visual is gone";
}

TEST_F(CharacterVisualTest, ANewVisualKeepsTheLastFacing) {
    player->SetTurn(true);
    // The turn was given to the previous visual, so the new one has to take it over from the
    // player; a mirrored x scale of -1 shows that it did.
    characters->SelectCharacter(EIdChar::Char_2);
    EXPECT_FLOAT_EQ(Visual()._skeleton->transform().localScale().x, -1.0f);
}

TEST_F(CharacterVisualTest, TheDisplayWeaponShowsOutsideRunsAndItsSecondVariantAtLevelTen) {
    EXPECT_TRUE(Visual().fakeWeapon->activeSelf());
    EXPECT_TRUE(Visual().w1->activeSelf());
    EXPECT_FALSE(Visual().w2->activeSelf());
    characters->currentConfig.charLevel = CharacterVisual::SECOND_WEAPON_LEVEL;
    // Writing the level directly selects no variant; this call makes the choice again.
    Visual().ShowFakeWeapon();
    EXPECT_FALSE(Visual().w1->activeSelf());
    EXPECT_TRUE(Visual().w2->activeSelf());
    StartRun();
    EXPECT_FALSE(Visual().fakeWeapon->activeSelf());
    EXPECT_FALSE(Visual().chatBox->activeSelf());
}

TEST_F(CharacterVisualTest, TransparencyFollowsCappedEvasionFromTheDayStart) {
    StartRun();
    struct Case {
        float evasion;
        float alpha;
    };
    // Alpha is 1 minus the evasion share: 25 gives 0.75. An evasion of 80 gives 0.4 and not 0.2,
    // because it is capped at 60 first.
    for (const Case& c : {Case{25.0f, 0.75f}, Case{80.0f, 0.4f}, Case{0.0f, 1.0f}}) {
        stats->Evasion.SetValueCount(c.evasion);
        // The alpha is refreshed when a day starts, so each new evasion value needs this call
        // before the check.
        player->StartWave();
        EXPECT_FLOAT_EQ(Visual()._skeleton->alpha(), c.alpha) << c.evasion;
    }
    player->EndGame();
    EXPECT_FLOAT_EQ(Visual()._skeleton->alpha(), 1.0f);
}

TEST_F(CharacterVisualTest, DrawOrderFollowsHeightOnScreen) {
    player->transform().SetPosition({1.0f, -2.5f, 0.0f});
    player->SetSorting();
    // The order is the negated height times 1000, so -2.5 becomes 2500 and a character lower on
    // the screen gets the higher order.
    EXPECT_EQ(Visual().sortingGroup->sortingOrder(), 2500);
}

TEST_F(CharacterVisualTest, ArmsRideAboveTheBodysArmRoot) {
    Step();
    const Vector3 expected =
        Visual().armRoot->position() + Vector3{0.0f, CharacterVisual::ARM_ROOT_LIFT, 0.0f};
    EXPECT_NEAR(player->armRoot->position().x, expected.x, 1e-5f);
    EXPECT_NEAR(player->armRoot->position().y, expected.y, 1e-5f);
}

TEST_F(CharacterVisualTest, EveryCharacterHasADrawnRig) {
    for (EIdChar id : Shipped().data.dataCharacter.lstCharID) {
        characters->SelectCharacter(id);
        ASSERT_NE(player->currentVisual, nullptr) << EnumName(id);
        std::vector<SpriteRenderer*> parts;
        Visual().gameObject().GetComponentsInChildren(parts);
        for (SpriteRenderer* part : parts) {
            EXPECT_TRUE(part->sprite().valid()) << EnumName(id) << " " << part->gameObject().name();
        }
    }
}

}  // namespace
