/*
 * Tests the shop at the end of a day: prices, the pools offers are drawn from, the draw itself,
 * and buying and selling. EndDay fills the pools, which map a rarity to a list of ids where an id
 * appears once per copy still on offer. Buying takes copies out, and the next EndDay builds the
 * pools again from the limits and what the player owns. GetRandomItem draws from these pools, so
 * several tests edit them directly to force a certain case.
 */
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "stats/RunFixture.h"

namespace {

class ShopTest : public RunFixture {
protected:
    // Searches the lists of all rarities, so the result is the number of copies left, wherever the
    // id is filed.
    size_t Copies(const std::map<EItemRarity, std::vector<std::string>>& pools, const std::string& id) {
        size_t n = 0;
        for (const auto& [rarity, list] : pools)
            n += static_cast<size_t>(std::count(list.begin(), list.end(), id));
        return n;
    }
    // The id must be in one of the two catalogues: the weapon lookup is used without a check when
    // no item matches.
    EItemRarity RarityOf(const std::string& id) {
        const GameData& data = Shipped().data;
        if (const ItemDataConfig* item = data.dataItem.Find(id)) return item->rarity;
        return data.dataWeapon.Find(id)->rarity;
    }
};

TEST_F(ShopTest, PricesTruncateAfterTheDiscountAndDoublePerStar) {
    struct Case {
        const char* id;
        int32_t stars;
        float discount;
        int32_t buy;
        int32_t sell;
    };
    StartRun();
    // Bandage costs 25. With a discount of 10 that is 22.5, cut to 22, and it sells for three
    // quarters, cut to 16. Battle_Axe at two stars is doubled twice, from 55 to 220. A discount of
    // -100 doubles the price, and 150 gives 0, not a negative price.
    for (const Case& c : {Case{"Bandage", 0, 10, 22, 16}, Case{"Bandage", 0, 0, 25, 18},
                          Case{"Bandage", 0, -100, 50, 37}, Case{"Battle_Axe", 2, 0, 220, 165},
                          Case{"Wooden_Sword", 1, 10, 36, 27}, Case{"Pistol", 0, 150, 0, 0}}) {
        stats->ItemDiscount.Setvalue(c.discount);
        if (items->IsItem(c.id)) {
            EXPECT_EQ(items->GetBuyPrice(*MakeItem(c.id)), c.buy) << c.id << " " << c.discount;
            EXPECT_EQ(items->GetSellPrice(*MakeItem(c.id)), c.sell) << c.id << " " << c.discount;
        } else {
            EXPECT_EQ(items->GetBuyPrice(*MakeWeapon(c.id, c.stars)), c.buy) << c.id << " " << c.discount;
            EXPECT_EQ(items->GetSellPrice(*MakeWeapon(c.id, c.stars)), c.sell) << c.id << " " << c.discount;
        }
    }
}

TEST_F(ShopTest, ItemsArePricedByTheirCatalogueRarity) {
    StartRun();
    auto bandage = MakeItem("Bandage");
    // Changing the rarity on the offer must not move the price, which comes from the catalogue
    // entry.
    bandage->rarity = EItemRarity::Legend;
    EXPECT_EQ(items->GetBuyPrice(*bandage), 25);
}

TEST_F(ShopTest, BuyingAnItemPaysAndTakesACopyFromThePool) {
    StartRun();
    // The pools are filled at the end of a day, so this has to come before the first look at them.
    EndDay();
    const int32_t coins = stats->CurrentCoin();
    ASSERT_EQ(Copies(items->dicAvalidItem, "Bandage"), 5u);
    int coinEvents = 0;
    // The two counters are nested, so both events are counted for one and the same purchase.
    const int itemEvents = CountEvents(Constant::ON_ITEM_CHANGE, [&] {
        coinEvents = CountEvents(Constant::ON_COINS_CHANGE, [&] { items->BuyItem(MakeItem("Bandage")); });
    });
    EXPECT_EQ(coinEvents, 1);
    EXPECT_EQ(itemEvents, 1);
    EXPECT_EQ(stats->CurrentCoin(), coins - 25);
    EXPECT_EQ(Copies(items->dicAvalidItem, "Bandage"), 4u);
    // Together with the first purchase this uses up the five copies. Owning five does not reduce
    // the refill below, unlike for the limited items in the next test.
    for (int i = 0; i < 4; ++i) items->BuyItem(MakeItem("Bandage"));
    EXPECT_EQ(Copies(items->dicAvalidItem, "Bandage"), 0u) << "at most five per end-of-day screen";
    EndDay();
    EXPECT_EQ(Copies(items->dicAvalidItem, "Bandage"), 5u);
}

TEST_F(ShopTest, LimitedItemsLeaveThePoolWhileOwned) {
    StartRun();
    EndDay();
    EXPECT_EQ(Copies(items->dicAvalidItem, "Can_Opener"), 1u);
    // The limit of Coupon leaves three copies on offer; with one owned, the next refill offers
    // two.
    EXPECT_EQ(Copies(items->dicAvalidItem, "Coupon"), 3u);
    items->BuyItem(MakeItem("Can_Opener"));
    items->BuyItem(MakeItem("Coupon"));
    EXPECT_EQ(Copies(items->dicAvalidItem, "Can_Opener"), 0u);
    NextDay();
    EndDay();
    EXPECT_EQ(Copies(items->dicAvalidItem, "Can_Opener"), 0u) << "maxBuy 1, owned";
    EXPECT_EQ(Copies(items->dicAvalidItem, "Coupon"), 2u);
    items->SellItem("Can_Opener");
    EXPECT_EQ(Copies(items->dicAvalidItem, "Can_Opener"), 0u) << "selling does not refill at once";
    // The sale has lowered the owned count, and this refill is the first to take it into account.
    EndDay();
    EXPECT_EQ(Copies(items->dicAvalidItem, "Can_Opener"), 1u);
}

TEST_F(ShopTest, WeaponPoolsFollowTheMeleeAndRangedRestrictions) {
    struct Case {
        EIdChar character;
        bool melee;
        bool ranged;
    };
    for (const Case& c : {Case{EIdChar::Char_1, true, true}, Case{EIdChar::Char_8, true, false},
                          Case{EIdChar::Char_7, false, true}}) {
        StartRun(c.character);
        EndDay();
        std::set<EWeaponType> kinds;
        for (const auto& [id, weapon] : Shipped().data.dataWeapon.dicWeapon) {
            // The expected count follows from the weapon's type: five copies if the character may
            // use that type, otherwise none.
            const bool allowed = weapon.weaponType == EWeaponType::Mele ? c.melee : c.ranged;
            EXPECT_EQ(Copies(items->dicAvalidWeapon, id), allowed ? 5u : 0u) << id;
        }
        // A rarity keeps its key even if its list is empty, so code may look it up without
        // checking first.
        for (EItemRarity rarity : EnumValues<EItemRarity>())
            EXPECT_TRUE(items->dicAvalidWeapon.contains(rarity));
    }
    StartRun();
    items->BuyItem(MakeItem("Bandage"));
    stats->OnlyMeleWeapon.SetValue(true);
    stats->OnlyRangeWeapon.SetValue(true);
    // The flags are set by hand after the run has started, so the pools have to be rebuilt
    // explicitly.
    items->GetListAvaiable();
    EXPECT_EQ(Copies(items->dicAvalidWeapon, "Pistol"), 0u) << "melee-only wins when both are set";
    EXPECT_EQ(Copies(items->dicAvalidWeapon, "Wooden_Sword"), 5u);
}

TEST_F(ShopTest, OffersDrawTheDaysRarityFromBothKinds) {
    StartRun();
    EndDay();
    std::set<std::string> kinds;
    // Enough draws for both kinds to turn up in the set; a single draw would show just one of
    // them.
    for (int i = 0; i < 200; ++i) {
        const std::string id = items->GetRandomItem();
        ASSERT_FALSE(id.empty());
        EXPECT_EQ(RarityOf(id), EItemRarity::Common) << "day 1 offers Common only";
        kinds.insert(items->IsItem(id) ? "item" : "weapon");
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"item", "weapon"}));
}

TEST_F(ShopTest, AnEmptyPoolFallsBackToTheOtherKindThenTheNearestRarity) {
    StartRun();
    EndDay();
    // With no Common items left, the draw has to switch to Common weapons before it may leave the
    // day's rarity.
    items->dicAvalidItem[EItemRarity::Common].clear();
    for (int i = 0; i < 50; ++i) {
        const std::string id = items->GetRandomItem();
        EXPECT_TRUE(items->IsWeapon(id)) << id;
        EXPECT_EQ(RarityOf(id), EItemRarity::Common);
    }
    items->dicAvalidWeapon[EItemRarity::Common].clear();
    // Now both kinds are out of Common, and the draw moves on to Great.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RarityOf(items->GetRandomItem()), EItemRarity::Great);

    items->dicAvalidItem.clear();
    items->dicAvalidWeapon.clear();
    // With nothing left at all the result is an empty id, which callers have to expect.
    EXPECT_EQ(items->GetRandomItem(), "");
    EXPECT_TRUE(errors.empty()) << "an empty shop is not a logic error";
}

TEST_F(ShopTest, OffersRepeatForTheSameSeed) {
    StartRun();
    EndDay();
    auto draw = [&] {
        // Each run seeds again, so the two results match whichever call is evaluated first.
        engine().random().Seed(5);
        std::vector<std::string> ids;
        for (int i = 0; i < 10; ++i) ids.push_back(items->GetRandomItem());
        return ids;
    };
    EXPECT_EQ(draw(), draw());
}

TEST_F(ShopTest, SellingPaysTheResalePriceOnlyForWhatIsOwned) {
    StartRun();
    SetCoins(0);
    items->SellItem("Bandage");
    // This weapon exists but was never added to the inventory, so selling it must pay nothing.
    auto stranger = MakeWeapon("Battle_Axe", 2);
    items->SellWeapon(stranger);
    EXPECT_EQ(stats->CurrentCoin(), 0);

    Own("Bandage", 2);
    EXPECT_EQ(CountEvents(Constant::ON_ITEM_CHANGE, [&] { items->SellItem("Bandage"); }), 1);
    EXPECT_EQ(stats->CurrentCoin(), 18);
    EXPECT_EQ(Inventory().CountItem("Bandage"), 1);

    auto axe = MakeWeapon("Battle_Axe", 2);
    items->AddWeapon(axe);
    EXPECT_EQ(CountEvents(Constant::ON_WEAPON_CHANGE, [&] { items->SellWeapon(axe); }), 1);
    // The axe adds 165 to the 18 from the Bandage, for a balance of 183.
    EXPECT_EQ(stats->CurrentCoin(), 18 + 165);
    EXPECT_EQ(OwnedWeaponIds(), (std::vector<std::string>{"Wooden_Sword*0"}));
}

TEST_F(ShopTest, ItemListShowsRarityOrderWithCounts) {
    StartRun();
    // The ids are mixed on purpose: Cloak is bought first but belongs behind Bandage and Apple,
    // which share a lower rarity.
    for (const char* id : {"Cloak", "Bandage", "Cloak", "Apple", "Phoenix_Feather", "Bandage"}) Own(id);
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"Bandage", 2}, {"Apple", 1}, {"Cloak", 2}, {"Phoenix_Feather", 1}};
    // An entry stands where its id first appears in the sorted list. Bandage, Apple, Bandage
    // therefore becomes Bandage 2, Apple 1.
    EXPECT_EQ(items->dicShow, expected);
    EXPECT_EQ(Inventory().lstOwnedItem[0]->ID, "Bandage");
    EXPECT_EQ(Inventory().lstOwnedItem[1]->ID, "Apple") << "purchase order kept within a rarity";
    EXPECT_EQ(Inventory().lstOwnedItem[2]->ID, "Bandage");
}

TEST_F(ShopTest, RerollPriceIsZeroWhileFreeRerollsRemain) {
    StartRun();
    EXPECT_EQ(items->GetRerollPrice(), 20);
    // One Dice brings a free reroll, which takes the price from 20 to 0 until it is used.
    Own("Dice");
    EXPECT_EQ(items->GetRerollPrice(), 0);
}

}  // namespace
