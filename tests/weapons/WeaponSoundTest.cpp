/*
 * Checks the sounds of weapons in two ways: that the clip names set on the weapon and bullet
 * templates exist in the sound catalogue, and that an attack plays the clip expected of its
 * weapon. The first walks the shipped weapon data and builds each template in the scene; the
 * second arms the player and compares play counts around a single attack.
 */
#include "data/DataSound.h"
#include "progression/ItemController.h"
#include "services/SoundManager.h"
#include "support/PlayerArms.h"
#include "support/TestWorld.h"
#include "weapons/MeleWeapon.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponArm.h"
#include "weapons/WeaponBullet.h"
#include "weapons/WeaponFactory.h"

namespace {

class WeaponSoundTest : public ::testing::Test {
protected:
    void SetUp() override { world.StartRun(); }

    template <class T>
    T* Build(const std::string& name) {
        GameObject* go = world.scene().Instantiate(name);
        // Null stands for a missing template as well as a missing component, so a caller can use
        // it to ask whether a weapon has a bullet at all.
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }

    TestWorld world;
};

// A misspelt clip would leave a weapon silent without a word.
TEST_F(WeaponSoundTest, EveryWeaponAndProjectileSoundsWithAClipOfTheCatalogue) {
    const SoundManager& sound = *SoundManager::Instance();
    // The loop runs over the shipped data, so a weapon added there is checked without a change
    // here.
    for (const auto& [id, weapon] : Shipped().data.dataWeapon.dicWeapon) {
        const Weapon* built = Build<Weapon>(WeaponFactory::TemplateName(id));
        ASSERT_NE(built, nullptr) << id;
        EXPECT_NE(sound.FindClip(built->attackSfx), nullptr) << id << " attack " << built->attackSfx;
        if (const auto* mele = dynamic_cast<const MeleWeapon*>(built)) {
            EXPECT_NE(sound.FindClip(mele->hitSfx), nullptr) << id << " hit " << mele->hitSfx;
        }
        // A weapon without a bullet template is passed over here, not failed.
        if (const auto* bullet = Build<WeaponBullet>(WeaponFactory::BulletTemplateName(id))) {
            EXPECT_NE(sound.FindClip(bullet->hitSfx), nullptr) << id << " bullet hit " << bullet->hitSfx;
        }
    }
}

TEST_F(WeaponSoundTest, AnAttackPlaysItsWeaponsSound) {
    struct Case {
        const char* weapon;
        const char* clip;
    };
    for (const Case& c : {Case{"Wooden_Sword", "swingSfx"}, Case{"Pistol", "gunShotSfx"},
                          Case{"Short_Bow", "bowShotSfx"}, Case{"Throwing_Knife", "throwSfx"}}) {
        Player& player = world.player();
        // The old weapons go first, so that arm 0 holds the one just added.
        player.ClearWeapon();
        player.AddWeapon(*ItemController::Instance()->CreateWeapon(c.weapon, 0));
        Weapon* weapon = ArmOf(player, 0).EquipedWeapon();
        ASSERT_NE(weapon, nullptr) << c.weapon;
        // The wait lets the sound manager's window for repeated clips pass, so an earlier play of
        // the same clip cannot swallow this one.
        world.Step(SoundManager::DEDUP_FRAMES);
        // The clip may have been played before, so the rise by one is tested and not the count
        // itself.
        const int32_t before = SoundManager::Instance()->playingSoundDic[c.clip];
        weapon->PerformAttack();
        EXPECT_EQ(SoundManager::Instance()->playingSoundDic[c.clip], before + 1) << c.weapon;
    }
}

}  // namespace
