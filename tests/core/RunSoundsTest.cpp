/*
 * Checks which clips the moments of a run start and which stay silent, and how the music passes
 * between home screen and battle. The table test gives each case a new world, steps past the sound
 * manager's de-duplication window, performs one action and counts the playing instances by clip
 * name. The fixture replaces the music with short silent clips of known length, so its tests can
 * recognise a track by its clip and wait for its end in frames.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arena/IngameObject.h"
#include "core/Constant.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyPool.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "profile/CharacterController.h"
#include "progression/ItemController.h"
#include "progression/SkillController.h"
#include "services/Helper.h"
#include "support/TestWorld.h"

namespace {

// The samples are all zero; the length is what matters. A clip of 4 seconds gets 4 * SAMPLE_RATE
// samples.
SoundManager::Clip Silence(const std::string& name, float seconds) {
    return std::make_shared<const AudioClip>(
        name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::SAMPLE_RATE), 0.0f));
}

// An unknown kind is reported as a failed check and gives null, because a fatal ASSERT cannot be
// used in a function that returns a value.
Enemy* SpawnEnemy(TestWorld& world, const char* kind) {
    const Template* t = world.scene().FindTemplate(kind);
    EXPECT_NE(t, nullptr) << kind;
    return t != nullptr ? EnemyPool::SpawnEnemy(*t, {3.0f, 0.0f, 0.0f}) : nullptr;
}

void Kill(TestWorld& world, const char* kind) {
    // A blow of 1e6 kills with one hit, so the test need not know the enemy's hit points.
    SpawnEnemy(world, kind)->TakeDamage(1e6f, 0.0f, nullptr, false, false);
}

ItemController& Items() {
    return *ItemController::Instance();
}

// Replaces the weapons owned so far, so the list holds just the named ones in the given order.
// Equal ids still give separate objects, which a merge needs.
void OwnWeapons(std::initializer_list<const char*> ids) {
    std::vector<std::shared_ptr<WeaponConfig>>& owned = Items().itemIngames->lstOwnedWeapon;
    owned.clear();
    for (const char* id : ids) owned.push_back(Items().CreateWeapon(id, 1));
}

class RunSoundsTest : public ::testing::Test {
protected:
    // The body runs after the members below are initialised, so both clips already exist. The
    // music is replaced before Launch, which starts the home track, and the consent question is
    // marked as asked so that its popup stays away.
    RunSoundsTest() {
        world.engine().prefs().SetBool(Constant::GDPR_SHOWED, true);
        world.sound().musicHome = home;
        world.sound().musicBattle = {battle};
    }
    // A track may be on either channel, so both are searched. A channel that still holds the clip
    // but has stopped does not count.
    AudioSource* Holding(const SoundManager::Clip& clip) {
        for (AudioSource* channel : {world.sound().music_1, world.sound().music_2}) {
            if (channel->clip() == clip && channel->isPlaying()) return channel;
        }
        return nullptr;
    }

    TestWorld world;
    SoundManager::Clip home = Silence("home", 4.0f);
    SoundManager::Clip battle = Silence("battle", 1.0f);
};

// Each moment of a run is heard through its own clip, and a blow that ends a life only as the death.
TEST(RunSoundsTableTest, EachMomentOfARunStartsItsClip) {
    struct Case {
        const char* what;
        void (*act)(TestWorld& world);
        std::vector<std::string> heard;
        // Clips that must have no playing instance. A clip in neither list is not checked, so a
        // case names just the ones that matter to it.
        std::vector<std::string> silent;
    };
    // Several cases form pairs that differ in one point: TakeHit sounds the hurt but TakeDamage
    // alone does not, a bought weapon sounds the upgrade but one added by its id does not, and
    // equal weapons merge with a sound while different ones swap in silence.
    const std::vector<Case> cases = {
        {"an enemy is hurt",
         [](TestWorld& w) { SpawnEnemy(w, "Slime")->TakeDamage(1.0f, 0.0f, nullptr, false, false); },
         {"enemyHitSfx"},
         {"enemyDieSfx"}},
        {"an enemy is killed",
         [](TestWorld& w) { Kill(w, "Slime"); },
         {"enemyDieSfx", "revicedExpSfx"},
         {"enemyHitSfx", "explosionSfx"}},
        {"a boss arrives", [](TestWorld& w) { SpawnEnemy(w, "Boss_Rhino"); }, {"bossArriveSfx"}, {}},
        {"a dead shell bursts",
         [](TestWorld& w) {
             // The shells make the difference to the plain kill above, which must leave
             // explosionSfx silent.
             for (int i = 0; i < 7; ++i) Items().AddItem(Items().CreateItem("Explosive_Shells"));
             w.stats().CalculateAttribute();
             Kill(w, "Slime");
         },
         {"explosionSfx"},
         {}},
        {"the player is hit",
         [](TestWorld& w) { w.player().TakeHit(1.0f, nullptr); },
         {"playerHurtSfx"},
         {"dieSfx"}},
        {"the player is killed",
         [](TestWorld& w) { w.player().TakeHit(1e6f, nullptr); },
         {"dieSfx"},
         {"playerHurtSfx"}},
        {"the player revives",
         [](TestWorld& w) {
             w.player().TakeHit(1e6f, nullptr);
             // Steps past the window after the death, so the revival's sound is not dropped as a
             // duplicate.
             w.NextSoundWindow();
             w.player().Revival();
         },
         {"reviveSfx"},
         {}},
        {"the player loses hit points by the second",
         [](TestWorld& w) { w.player().TakeDamage(1.0f, false); },
         {},
         {"playerHurtSfx"}},
        {"a coin arrives",
         [](TestWorld& w) {
             w.run().ReceiveItem(IngameObject::SpawnItemIngame({1.0f, 0.0f, 0.0f}, 3, EItemInGame::coin));
         },
         {"revicedCoinSfx"},
         {}},
        {"a level is reached",
         [](TestWorld&) { SkillController::Instance()->LevelUp(); },
         {"upgradeSfx", "levelUpSfx"},
         {}},
        {"an item is bought",
         [](TestWorld&) { Items().BuyItem(Items().CreateItem("Dice")); },
         {"upgradeSfx"},
         {}},
        {"a weapon is bought",
         [](TestWorld&) { Items().AddWeapon(Items().CreateWeapon("Spear", 0)); },
         {"upgradeSfx"},
         {}},
        {"two equal weapons merge",
         [](TestWorld&) {
             OwnWeapons({"Spear", "Spear"});
             const auto& owned = Items().itemIngames->lstOwnedWeapon;
             Items().MergeWeapon(owned[0], owned[1]);
         },
         {"upgradeSfx"},
         {}},
        {"two different weapons swap",
         [](TestWorld&) {
             OwnWeapons({"Spear", "Pistol"});
             const auto& owned = Items().itemIngames->lstOwnedWeapon;
             Items().MergeWeapon(owned[0], owned[1]);
         },
         {},
         {"upgradeSfx"}},
        {"the start weapon is handed out", [](TestWorld&) { Items().AddWeapon("Spear"); }, {}, {"upgradeSfx"}},
    };
    for (const Case& c : cases) {
        TestWorld world;
        world.engine().prefs().SetBool(Constant::GDPR_SHOWED, true);
        world.StartRun();
        world.NextSoundWindow();
        c.act(world);
        // Exactly one instance is expected, so an action that starts its clip twice fails as well
        // as one that does not start it.
        for (const std::string& clip : c.heard) EXPECT_EQ(world.Playing(clip), 1) << c.what << ": " << clip;
        for (const std::string& clip : c.silent) EXPECT_EQ(world.Playing(clip), 0) << c.what << ": " << clip;
    }
}

TEST_F(RunSoundsTest, CharactersUnlockedAndUpgradedOnTheHomeScreenSoundTheUpgrade) {
    world.Launch();
    world.NextSoundWindow();
    CharacterController& characters = *CharacterController::Instance();
    characters.UnlockCharacter(EIdChar::Char_1);
    EXPECT_EQ(world.Playing("upgradeSfx"), 0) << "the first character is given, not earned";
    characters.UnlockCharacter(EIdChar::Char_3);
    EXPECT_EQ(world.Playing("upgradeSfx"), 1);

    // Keeps the upgrade's request out of the window opened by the unlock. The unlock's clip is
    // still playing when the upgrade starts its own, hence the count of 2 below.
    world.NextSoundWindow();
    world.player().AddHeroPiece(100000);
    characters.UpgradeCharacter();
    EXPECT_EQ(world.Playing("upgradeSfx"), 2);
}

TEST_F(RunSoundsTest, BattleTracksFollowOneAnotherUntilThePlayerIsBackHome) {
    world.Launch();
    EXPECT_NE(Holding(home), nullptr);
    world.run().StartGame(false);
    world.Step(60);
    EXPECT_NE(Holding(battle), nullptr);
    // A whole battle track, 1 second or about 60 frames, and half a second more: the instance
    // heard before has run out, so a battle clip playing now was started anew.
    world.Step(static_cast<int>(battle->length() / TestWorld::FRAME) + 30);
    EXPECT_NE(Holding(battle), nullptr) << "the playlist goes on with the next battle track";

    world.run().ReturnHome();
    // Three battle lengths, about 180 frames, give a waiting battle track time to show itself. The
    // home clip lasts 4 seconds, longer than this wait.
    world.Step(static_cast<int>(3.0f * battle->length() / TestWorld::FRAME));
    EXPECT_NE(Holding(home), nullptr);
    EXPECT_EQ(Holding(battle), nullptr) << "no battle track came back after the return home";
}

}  // namespace
