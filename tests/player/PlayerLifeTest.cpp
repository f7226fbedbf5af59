/*
 * Follows the player through death, revival, day changes and the mounting of weapons. A first
 * death pauses the run and later raises the die popup, which freezes time; revival then resumes
 * play with half health and a short immortality, and a second death ends the run. Tests that
 * continue after a revival must restore the time scale themselves before stepping. The remaining
 * tests cover the health bar, the gun reload cycle and the filling of the arms from the owned
 * weapons.
 */
#include "player/FightFixture.h"

#include "core/Constant.h"
#include "platform/SpriteRenderer.h"
#include "player/CharacterVisual.h"
#include "player/HpBarPlayer.h"
#include "services/Helper.h"
#include "support/PlayerArms.h"

namespace {

class PlayerLifeTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        player->OnShowDiePopup.Connect([this] { ++diePopups; });
        StartRun();
        ClearStats();
    }

    // Opens the hit lock and deals more than the remaining health. It does not lift immortality,
    // so after a revival that window has to pass first.
    void Die() {
        player->canHit = true;
        player->TakeHit(player->currentHp + 100.0f, nullptr);
    }

    // The bar's x scale is the share of health left, from 0 to 1.
    float BarWidth() const { return player->hpBar->bar->transform().localScale().x; }

    int diePopups = 0;
};

TEST_F(PlayerLifeTest, DeathShowsTheDiePopupOneRealSecondLaterAndFreezesTime) {
    Die();
    StepSeconds(0.5f);
    EXPECT_EQ(diePopups, 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // The total is now 1.1 seconds, just past the one second delay.
    StepSeconds(0.6f);
    EXPECT_EQ(diePopups, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(game->State, GameState::Pause);
}

TEST_F(PlayerLifeTest, RevivalBringsBackHalfHealthAndTwoSecondsOfImmortality) {
    Die();
    StepSeconds(1.1f);
    player->Revival();
    // The popup left the time scale at 0; without this call the immortality would not run down in
    // the steps below.
    clock->ReturnTimeScale();
    EXPECT_EQ(game->State, GameState::Gameplay);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_FLOAT_EQ(player->currentHp, MAX_HP * 0.5f);
    EXPECT_FLOAT_EQ(BarWidth(), 0.5f);
    EXPECT_TRUE(player->IsImortal());
    EXPECT_TRUE(player->shieldObj->activeSelf());
    EXPECT_FALSE(player->graveStone->activeSelf());
    EXPECT_TRUE(player->currentVisual->gameObject().activeSelf());
    EXPECT_TRUE(player->tankMovement->IsInitialize);
    EXPECT_EQ(stats->AdsRevieCount(), 1);
    player->TakeHit(30.0f, nullptr);
    player->TakeDamage(30.0f, false);
    // Immortality blocks both hits and plain damage, so health stays at 50.
    EXPECT_FLOAT_EQ(player->currentHp, MAX_HP * 0.5f);
    StepSeconds(Player::REVIVE_IMMORTAL_TIME + 0.1f);
    EXPECT_FALSE(player->IsImortal());
    EXPECT_FALSE(player->shieldObj->activeSelf());
    player->TakeHit(30.0f, nullptr);
    EXPECT_FLOAT_EQ(player->currentHp, MAX_HP * 0.5f - 30.0f);
}

TEST_F(PlayerLifeTest, ASecondDeathEndsTheRunWithoutAPopup) {
    Die();
    StepSeconds(1.1f);
    player->Revival();
    clock->ReturnTimeScale();
    // The second death can land only once the revival's immortality is over.
    StepSeconds(Player::REVIVE_IMMORTAL_TIME + 0.1f);
    Die();
    StepSeconds(1.1f);
    // The count is still 1 from the first death.
    EXPECT_EQ(diePopups, 1);
    EXPECT_EQ(game->State, GameState::Pause);
    EXPECT_FALSE(player->graveStone->activeSelf()) << "the run's end tidies the player up";
    EXPECT_FALSE(player->hpBar->gameObject().activeSelf());
}

TEST_F(PlayerLifeTest, HpBarFollowsHealth) {
    EXPECT_TRUE(player->hpBar->gameObject().activeSelf());
    player->TakeDamage(25.0f, false);
    EXPECT_FLOAT_EQ(BarWidth(), 0.75f);
    player->TakeDamage(500.0f, false);
    // Damage far beyond the remaining 75 leaves the bar at zero, not at a negative width.
    EXPECT_FLOAT_EQ(BarWidth(), 0.0f);
}

TEST_F(PlayerLifeTest, DayEndClosesAnOpenImmortalityWindow) {
    player->SetImortal(5.0f);
    player->EndWave();
    // No time has been stepped, so the five second window was closed by the day's end and not by
    // its timer.
    EXPECT_FALSE(player->IsImortal());
    EXPECT_FALSE(player->tankMovement->IsInitialize);
}

TEST_F(PlayerLifeTest, GunsReloadForOneSecondInEveryFour) {
    // The run's first day is already under way, so it is ended to let the next start pick up the
    // reload stat.
    player->EndWave();
    stats->GunReload.SetValue(true);
    player->StartWave();
    EXPECT_TRUE(player->GunReloading());
    // The checks fall at 0.9, 1.1, 3.9 and 4.1 seconds, on both sides of the pause's end at 1 and
    // of its return at 4.
    StepSeconds(0.9f);
    EXPECT_TRUE(player->GunReloading());
    StepSeconds(0.2f);
    EXPECT_FALSE(player->GunReloading());
    StepSeconds(2.8f);
    EXPECT_FALSE(player->GunReloading());
    StepSeconds(0.2f);
    EXPECT_TRUE(player->GunReloading());
    // The day ends in the middle of a pause, which is the state that must not reach the next day.
    player->EndWave();
    stats->GunReload.SetValue(false);
    player->StartWave();
    EXPECT_FALSE(player->GunReloading()) << "a pause left by the last day does not carry over";
}

TEST_F(PlayerLifeTest, TheFirstWeaponSlotsOfTheOwnedListAreMounted) {
    const std::vector<std::string> ids = {"Dagger", "Pistol", "Short_Bow", "Spear", "Katana"};
    items->itemIngames->lstOwnedWeapon.clear();
    for (const std::string& id : ids) items->itemIngames->lstOwnedWeapon.push_back(MakeWeapon(id));
    // Five weapons are owned but only three slots are open, so the first three are mounted in list
    // order.
    stats->WeaponSlot.SetValue(3);
    player->InitWeapon();
    std::vector<std::string> mounted;
    for (WeaponArm* arm : ArmsOf(*player)) {
        if (arm->EquipedWeapon() != nullptr)
            mounted.push_back(Helper::GetTranslation(arm->EquipedWeapon()->WeaponName));
    }
    EXPECT_EQ(mounted, (std::vector<std::string>{"Dagger", "Pistol", "Short Bow"}));
}

TEST_F(PlayerLifeTest, SixWeaponsFillTheSixArmsAndASeventhFindsNoArm) {
    // The starting weapon is removed first, otherwise it would already occupy an arm.
    player->ClearWeapon();
    for (int i = 0; i < 7; ++i) player->AddWeapon(*MakeWeapon("Pistol"));
    ASSERT_EQ(player->lstArm.size(), 6u);
    for (WeaponArm* arm : ArmsOf(*player)) {
        ASSERT_NE(arm->EquipedWeapon(), nullptr);
        EXPECT_EQ(&arm->EquipedWeapon()->transform().parent()->gameObject(), &arm->HandSlot->gameObject());
    }
    Step();
    std::vector<Weapon*> weapons;
    scene().FindObjectsOfType(weapons);
    // The seventh weapon must not leave an unattached object in the scene either.
    EXPECT_EQ(weapons.size(), 6u);
}

TEST_F(PlayerLifeTest, EachArmRestsAtItsAuthoredAngle) {
    const auto& arms = Shipped().data.dataPlayerUnit.arms;
    // Equal sizes are required first because the loop uses one index for both lists.
    ASSERT_EQ(arms.size(), player->lstArm.size());
    for (size_t i = 0; i < arms.size(); ++i) {
        EXPECT_FLOAT_EQ(ArmOf(*player, i).armAngle, arms[i].angle);
        // The reach is the hand's x offset within the arm, while the angle is kept by the arm
        // itself.
        EXPECT_FLOAT_EQ(ArmOf(*player, i).HandCachedPos().x, arms[i].reach);
    }
}

}  // namespace
