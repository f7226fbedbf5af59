/*
 * Covers the weapon inventory of a run and the locks on shop offers. Tests set up an exact list of
 * weapons with FillWith, call the items controller to add, merge or lock, and compare the result
 * as "id*stars" strings in list order. Order matters throughout, because it shows which copy was
 * upgraded and which one was removed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/RunFixture.h"
#include "stats/RunRecordJson.h"

namespace {

class InventoryTest : public RunFixture {
protected:
    // Writes the list directly, bypassing AddWeapon, so nothing is merged or announced. The
    // starting weapon of the run is removed as well.
    void FillWith(const std::vector<std::pair<std::string, int32_t>>& weapons) {
        Inventory().lstOwnedWeapon.clear();
        for (const auto& [id, stars] : weapons) Inventory().lstOwnedWeapon.push_back(MakeWeapon(id, stars));
    }
    std::shared_ptr<WeaponConfig> Owned(size_t index) { return Inventory().lstOwnedWeapon[index]; }
};

TEST_F(InventoryTest, PurchasesFillFreePositionsBeforeMerging) {
    StartRun();
    // Five of the six positions are taken. The first purchase therefore fills the last one,
    // although an equal Pistol is already there, and only the second has to merge.
    FillWith({{"Pistol", 0}, {"Spear", 0}, {"Dagger", 0}, {"Katana", 0}, {"Pistol", 0}});
    EXPECT_EQ(CountEvents(Constant::ON_WEAPON_CHANGE, [&] { items->AddWeapon(MakeWeapon("Pistol")); }), 1);
    EXPECT_EQ(OwnedWeaponIds(), (std::vector<std::string>{"Pistol*0", "Spear*0", "Dagger*0", "Katana*0",
                                                          "Pistol*0", "Pistol*0"}));
    items->AddWeapon(MakeWeapon("Pistol"));
    EXPECT_EQ(OwnedWeaponIds(), (std::vector<std::string>{"Pistol*1", "Spear*0", "Dagger*0", "Katana*0",
                                                          "Pistol*0", "Pistol*0"}))
        << "a full inventory upgrades the first equal copy in place";
    EXPECT_FLOAT_EQ(Owned(0)->damage, MakeWeapon("Pistol", 1)->damage);
}

TEST_F(InventoryTest, AFullInventoryWithoutPartnerDropsThePurchase) {
    StartRun();
    FillWith({{"Pistol", 1}, {"Spear", 0}, {"Dagger", 0}, {"Katana", 0}, {"SMG", 5}, {"Grenade", 0}});
    EXPECT_FALSE(items->CanBuyWeapon(*MakeWeapon("Pistol", 0))) << "stars differ";
    EXPECT_FALSE(items->CanBuyWeapon(*MakeWeapon("SMG", 5))) << "five stars is the top";
    EXPECT_TRUE(items->CanBuyWeapon(*MakeWeapon("Pistol", 1)));
    const auto before = OwnedWeaponIds();
    // AddWeapon has to cope with a purchase that CanBuyWeapon refuses: the list stays as it was
    // and, with debugging active, an error is logged.
    items->AddWeapon(MakeWeapon("SMG", 5));
    EXPECT_EQ(OwnedWeaponIds(), before);
    if (DebugCustom::ACTIVE) {
        EXPECT_TRUE(LoggedError("Wrong Condition Weapon"));
    }
}

TEST_F(InventoryTest, StartWeaponsAreAddedWithoutAnnouncement) {
    StartRun();
    // This overload takes an id and stays silent, while the one taking a weapon object raises
    // ON_WEAPON_CHANGE.
    EXPECT_EQ(CountEvents(Constant::ON_WEAPON_CHANGE, [&] { items->AddWeapon("Spear"); }), 0);
    EXPECT_EQ(OwnedWeaponIds(), (std::vector<std::string>{"Wooden_Sword*0", "Spear*0"}));
}

TEST_F(InventoryTest, MergingEqualWeaponsOrSwappingOtherwise) {
    struct Case {
        const char* name;
        const char* pickedId;
        int32_t pickedStars;
        int32_t targetStars;
        std::vector<std::string> expected;
    };
    StartRun();
    // The Spear between the two weapons makes the outcome visible. A merge removes the picked
    // weapon and upgrades the target in its place, giving Spear, Katana*5, while a swap keeps
    // three weapons and exchanges the outer two.
    for (const Case& c : {
             Case{"four and four", "Katana", 4, 4, {"Spear*0", "Katana*5"}},
             Case{"none and none", "Katana", 0, 0, {"Spear*0", "Katana*1"}},
             Case{"five and five", "Katana", 5, 5, {"Katana*5", "Spear*0", "Katana*5"}},
             Case{"different stars", "Katana", 1, 2, {"Katana*2", "Spear*0", "Katana*1"}},
             Case{"different ids", "Rapier", 2, 2, {"Katana*2", "Spear*0", "Rapier*2"}},
         }) {
        FillWith({{c.pickedId, c.pickedStars}, {"Spear", 0}, {"Katana", c.targetStars}});
        items->MergeWeapon(Owned(0), Owned(2));
        EXPECT_EQ(OwnedWeaponIds(), c.expected) << c.name;
    }
    FillWith({{"Katana", 4}, {"Katana", 4}});
    items->MergeWeapon(Owned(0), Owned(1));
    // The whole weapon is compared, so a merge that raised the stars but missed a stat would fail.
    EXPECT_EQ(ToJson(*Owned(0)), ToJson(*MakeWeapon("Katana", 5)))
        << "the merged weapon carries every star's upgrade";
}

TEST_F(InventoryTest, DroppingAWeaponOnItselfChangesNothing) {
    StartRun();
    FillWith({{"Katana", 2}, {"Spear", 0}});
    // The weapon matches itself in id and stars, so without a check for the same object it would
    // count as a mergeable pair.
    items->MergeWeapon(Owned(0), Owned(0));
    EXPECT_EQ(OwnedWeaponIds(), (std::vector<std::string>{"Katana*2", "Spear*0"}));
}

TEST_F(InventoryTest, LocksHoldTheVeryOffer) {
    StartRun();
    auto cloak = MakeItem("Cloak");
    auto axe = MakeWeapon("Battle_Axe", 1);
    EXPECT_FALSE(items->IsLockSlot());
    items->LockSlot(cloak);
    items->LockSlot(axe);
    ASSERT_TRUE(items->IsLockSlot());
    // Locks are kept in the order they were made, with either the item or the weapon set.
    EXPECT_EQ(Inventory().lstLock[0].itemLock, cloak);
    EXPECT_EQ(Inventory().lstLock[1].weaponLock, axe);
    EXPECT_TRUE(Inventory().lstLock[1].IsLock());

    // Same id and stars but a different object: locks are matched by pointer, not by content.
    items->Unlock(MakeWeapon("Battle_Axe", 1));
    EXPECT_EQ(Inventory().lstLock.size(), 2u) << "an equal copy is another offer";
    items->Unlock(axe);
    ASSERT_EQ(Inventory().lstLock.size(), 1u);
    EXPECT_EQ(Inventory().lstLock[0].itemLock, cloak);
    // Locked again so that UnlockAllSlot has both an item and a weapon to release.
    items->LockSlot(axe);
    items->UnlockAllSlot();
    EXPECT_FALSE(items->IsLockSlot());
}

}  // namespace
