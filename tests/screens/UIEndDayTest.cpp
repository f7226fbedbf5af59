/*
 * Plays the screen between two days as a player would. Pending level-ups come first: each must be
 * exchanged for a skill, sometimes followed by an advert reward, before the shop and the continue
 * button appear. In the shop the tests buy, reroll, lock, sell, merge and inspect offers, then
 * continue to the next day. They press buttons by path and compare the screen with the coins,
 * inventory and stats behind it. State changed directly needs InitItem before the buttons reflect
 * it, and rolling cards must settle before they accept a press.
 */
#include "EndDayWorld.h"
#include "support/Numbered.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/EnumInfo.h"
#include "game/GameManager.h"
#include "platform/Renderer.h"
#include "player/Player.h"
#include "screens/PanelWeaponReward.h"
#include "screens/PopupInfoItem.h"
#include "screens/SkillRewardPannel.h"
#include "screens/SkillSlot.h"
#include "screens/UITextPopup.h"
#include "screens/WeaponSlot.h"
#include "services/DisplayOptions.h"
#include "services/Helper.h"

using UIEndDayTest = EndDayWorld;

// Two levels are pending, so two skills have to be chosen. The shop and the way out stay hidden
// until the second choice is made.
TEST_F(UIEndDayTest, EveryPendingLevelIsExchangedForASkillBeforeTheShop) {
    StartRunAndEndDay(300, 2);
    EXPECT_TRUE(Shown("UIEndDay/StatsPanel"));
    EXPECT_FALSE(Shown("UIEndDay/btnContinue")) << "no way out while level-ups wait";
    EXPECT_FALSE(Shown("UIEndDay/tabItem"));
    EXPECT_EQ(Text("UIEndDay/Header/txtDay"), "DAY 1");

    // Handing the card its own skill starts its roll again without changing the offer.
    endDay().lstSkillSlot[1]->InitUI(endDay().lstSkillSlot[1]->cachedSkill);
    EXPECT_FALSE(Press("UIEndDay/SkillSlot1/btnSelect")) << "a rolling card cannot be chosen";
    Seconds(ROLL_SECONDS);
    // A copy, because the card is given a new offer as soon as this one is chosen.
    const LevelUpSkill first = endDay().lstSkillSlot[1]->cachedSkill;
    ASSERT_TRUE(Press("UIEndDay/SkillSlot1/btnSelect"));
    // The first choice has already dealt the offers for the second level. A quick second tap would
    // otherwise take a skill the player has not yet seen.
    EXPECT_FALSE(Press("UIEndDay/SkillSlot0/btnSelect")) << "the next offers roll first";
    EXPECT_EQ(skills().LstPendingUpgrade().size(), 1u);
    Seconds(ROLL_SECONDS);
    ASSERT_TRUE(Press("UIEndDay/SkillSlot0/btnSelect"));

    const auto& owned = skills().IngameSkillData()->lstOwnedSkill;
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0].attributeType, first.attributeType);
    EXPECT_TRUE(skills().LstPendingUpgrade().empty());
    EXPECT_TRUE(Shown("UIEndDay/ItemPanel"));
    EXPECT_TRUE(Shown("UIEndDay/btnContinue"));
    EXPECT_FALSE(Shown("UIEndDay/SkillSlot0"));
}

// Ending the wave again while the screen is open must neither deal new offers nor start a roll, or
// the player would get a free reroll.
TEST_F(UIEndDayTest, ASecondOpeningWhileOpenChangesNothing) {
    StartRunAndEndDay(300);
    const ShopOffer offer = endDay().lstShopSlot[0]->offer();
    manager->EndWave();
    EXPECT_TRUE(endDay().lstShopSlot[0]->offer() == offer);
    EXPECT_FALSE(endDay().lstShopSlot[0]->IsRolling());
}

// Whole values lose their decimals, so 3.0 reads "+3" while 2.5 stays "+2.5".
TEST_F(UIEndDayTest, SkillValueReadsAsThePlusValueAndTheStatName) {
    world.StartRun();
    EXPECT_EQ(SkillSlot::ValueText(LevelUpSkill(EBaseAttribute::Damage, EItemRarity::Common, 2.5f)), "+2.5 Damage");
    EXPECT_EQ(SkillSlot::ValueText(LevelUpSkill(EBaseAttribute::Armor, EItemRarity::Rare, 3.0f)), "+3 Armor");
}

// How many skills were chosen earlier, and which reward the next choice must offer. No case
// expects both rewards, and with neither the shop opens directly.
struct RewardCase {
    int chosenBefore;
    bool takeAll;
    bool twice;
};

class SkillRewardTest : public EndDayWorld, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(SkillRewardTest, SomeChoicesOfferAnAdvertReward) {
    const RewardCase c = GetParam();
    StartRunAndEndDay(300, 1);
    // Sets the counter as if earlier days had raised it, which saves playing through them.
    endDay().skillCount = c.chosenBefore;
    ASSERT_TRUE(Press("UIEndDay/SkillSlot0/btnSelect"));
    // The reward buttons appear only after the chosen card has flown into place. The extra 0.1 s
    // keeps the check off the exact moment of landing.
    Seconds(SkillRewardPannel::FLY_SECONDS + 0.1f);
    EXPECT_EQ(Shown("UIEndDay/SkillRewardPannel/btnTakeAll"), c.takeAll);
    EXPECT_EQ(Shown("UIEndDay/SkillRewardPannel/btnX2"), c.twice);
    EXPECT_EQ(Shown("UIEndDay/SkillRewardPannel"), c.takeAll || c.twice);
    EXPECT_EQ(Shown("UIEndDay/ItemPanel"), !c.takeAll && !c.twice);
}

// The choice just made counts as well: 2 before makes it the third, which offers take-all, and 4
// before the fifth, which offers the double. The tenth and twentieth also double, the fifteenth
// takes all, and the very first offers nothing.
INSTANTIATE_TEST_SUITE_P(ByCount, SkillRewardTest,
                         ::testing::Values(RewardCase{0, false, false}, RewardCase{2, true, false},
                                           RewardCase{4, false, true}, RewardCase{9, false, true},
                                           RewardCase{14, true, false}, RewardCase{19, false, true}));

// Take-all is one reward for one level: the chosen skill plus the two others on offer, while the
// second pending level stays for the next round.
TEST_F(UIEndDayTest, TakeAllGivesTheOtherOffersAndConsumesOneLevel) {
    StartRunAndEndDay(300, 2);
    endDay().skillCount = 2;
    std::vector<LevelUpSkill> offered;
    // The skills are copied now because the cards are dealt again once the reward is taken.
    for (SkillSlot* card : endDay().lstSkillSlot) offered.push_back(card->cachedSkill);
    ASSERT_TRUE(Press("UIEndDay/SkillSlot1/btnSelect"));
    Seconds(SkillRewardPannel::FLY_SECONDS + 0.1f);

    // There is no advert to watch and the tester flag is off, so the press is accepted but grants
    // nothing and the offer stays open for another try. The one owned skill is the chosen one.
    ASSERT_TRUE(Press("UIEndDay/SkillRewardPannel/btnTakeAll"));
    EXPECT_EQ(skills().IngameSkillData()->lstOwnedSkill.size(), 1u) << "no advert watched, nothing granted";
    EXPECT_TRUE(Shown("UIEndDay/SkillRewardPannel"));

    manager->SetTester(true);
    ASSERT_TRUE(Press("UIEndDay/SkillRewardPannel/btnTakeAll"));
    const auto& owned = skills().IngameSkillData()->lstOwnedSkill;
    ASSERT_EQ(owned.size(), 3u);
    // Compared by attribute and in any order, since the order in which the reward adds the skills
    // does not matter.
    for (size_t i = 0; i < offered.size(); ++i) {
        const bool taken = std::any_of(owned.begin(), owned.end(), [&](const LevelUpSkill& s) {
            return s.attributeType == offered[i].attributeType;
        });
        EXPECT_TRUE(taken) << "offer " << i;
    }
    EXPECT_EQ(skills().LstPendingUpgrade().size(), 1u);
    EXPECT_FALSE(Shown("UIEndDay/SkillRewardPannel"));
    EXPECT_TRUE(Shown("UIEndDay/StatsPanel")) << "the screen starts over on the next level";
}

// Only one level was pending and the choice used it up. The second copy therefore comes from the
// advert alone, and the shop opens right after it.
TEST_F(UIEndDayTest, DoubleAddsTheSameSkillAgainWithoutALevel) {
    StartRunAndEndDay(300, 1);
    manager->SetTester(true);
    endDay().skillCount = 4;
    const LevelUpSkill chosen = endDay().lstSkillSlot[2]->cachedSkill;
    ASSERT_TRUE(Press("UIEndDay/SkillSlot2/btnSelect"));
    EXPECT_FALSE(Press("UIEndDay/SkillRewardPannel/btnX2")) << "the button waits for the card to land";
    Seconds(SkillRewardPannel::FLY_SECONDS + 0.1f);
    ASSERT_TRUE(Press("UIEndDay/SkillRewardPannel/btnX2"));
    const auto& owned = skills().IngameSkillData()->lstOwnedSkill;
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[1].attributeType, chosen.attributeType);
    EXPECT_EQ(owned[1].valueIncrease, chosen.valueIncrease);
    EXPECT_TRUE(Shown("UIEndDay/ItemPanel"));
}

// The two purchases cover an item and a weapon, which go into different lists of the inventory but
// are paid from the same coins.
TEST_F(UIEndDayTest, BuyingPaysThePriceAndTheCardGoesAway) {
    StartRunAndEndDay(500);
    // The run may start with weapons, so the purchase is checked as one more than before.
    const size_t weaponsBefore = inventory().lstOwnedWeapon.size();
    Offer(0, NewItem("Bandage"));
    Offer(1, nullptr, NewWeapon("Dagger"));
    // Both prices are read before the first purchase, as a sold card no longer shows its offer.
    const int itemPrice = endDay().lstShopSlot[0]->Price();
    const int weaponPrice = endDay().lstShopSlot[1]->Price();
    EXPECT_EQ(Text(Card(0) + "/btnBuy/label"), std::to_string(itemPrice));

    ASSERT_TRUE(Press(Card(0) + "/btnBuy"));
    ASSERT_TRUE(Press(Card(1) + "/btnBuy"));
    EXPECT_EQ(Coins(), 500 - itemPrice - weaponPrice);
    EXPECT_EQ(inventory().CountItem("Bandage"), 1);
    EXPECT_EQ(inventory().lstOwnedWeapon.size(), weaponsBefore + 1);
    EXPECT_FALSE(Shown(Card(0)));
    EXPECT_FALSE(Shown(Card(1)));
    EXPECT_EQ(Text("UIEndDay/Header/coins/txtCoin"), std::to_string(Coins()));
    // The inventory panel has to be refreshed by the purchase too, not just the list behind it.
    EXPECT_NE(endDay().inventory->lstItemSlot[0]->item(), nullptr);
}

// The situation of one shop card and the name of the single button it must then show. Here room
// means a free weapon slot, and advertsBought counts the advert purchases already made in this
// opening.
struct ButtonCase {
    const char* name;
    bool weapon;
    bool affordable;
    bool room;
    int advertsBought;
    const char* shown;
};

class ShopButtonTest : public EndDayWorld, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ShopButtonTest, TheCardShowsTheOneButtonThatFits) {
    const ButtonCase c = GetParam();
    StartRunAndEndDay(0);
    if (!c.room) {
        // Six weapons fill the slots. None of them matches the offered Dagger, which matters
        // because a full inventory can still take a weapon that has an equal partner to merge
        // with.
        SetWeapons({NewWeapon("Pistol"), NewWeapon("Pistol", 1), NewWeapon("Spear"), NewWeapon("Katana"),
                    NewWeapon("Quarterstaff"), NewWeapon("Short_Bow")});
    }
    endDay().adsBuyCount = c.advertsBought;
    if (c.weapon) {
        Offer(0, nullptr, NewWeapon("Dagger"));
    } else {
        Offer(0, NewItem("Apple"));
    }
    SetCoins(c.affordable ? 1000 : 0);
    // Coins and the advert counter were changed behind the screen's back, so the cards must be
    // worked out again.
    endDay().InitItem();
    // Goes through all six buttons rather than just the expected one, so two buttons showing at
    // once fails as well.
    for (const char* button : {"btnBuy", "btnAds", "btnBuyOff", "btnBuyFull", "btnAdsFull", "btnLimit"}) {
        EXPECT_EQ(Shown(Card(0) + "/" + button), std::string(button) == c.shown) << button;
    }
}

// Coins decide first: with enough the card sells, and without them it offers an advert until three
// have been used. A full inventory changes the button for weapons only, as ItemBuy shows, and once
// the adverts are used up it no longer matters.
INSTANTIATE_TEST_SUITE_P(
    Rules, ShopButtonTest,
    ::testing::Values(ButtonCase{"WeaponBuy", true, true, true, 0, "btnBuy"},
                      ButtonCase{"WeaponAdvert", true, false, true, 0, "btnAds"},
                      ButtonCase{"WeaponFull", true, true, false, 0, "btnBuyFull"},
                      ButtonCase{"WeaponAdvertFull", true, false, false, 0, "btnAdsFull"},
                      ButtonCase{"WeaponCannotAfford", true, false, true, 3, "btnBuyOff"},
                      ButtonCase{"WeaponFullNoAdverts", true, false, false, 3, "btnBuyOff"},
                      ButtonCase{"ItemBuy", false, true, false, 0, "btnBuy"},
                      ButtonCase{"ItemAdvert", false, false, true, 0, "btnAds"},
                      ButtonCase{"ItemCannotAfford", false, false, true, 3, "btnBuyOff"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIEndDayTest, CannotAffordShowsTheNoticeAndBuysNothing) {
    StartRunAndEndDay(0);
    // With adverts left, the card would offer one in place of the button that explains the lack of
    // coins.
    endDay().adsBuyCount = Constant::ADS_BUY_WEAPON_DAILY;
    Offer(0, NewItem("Apple"));
    ASSERT_TRUE(Press(Card(0) + "/btnBuyOff"));
    EXPECT_TRUE(manager->textNotEnoughtCoin->IsVisible());
    EXPECT_EQ(inventory().CountItem("Apple"), 0);
    EXPECT_TRUE(Shown(Card(0)));
}

// A weapon that does not fit leads to a sale: the press buys nothing, but marks the weapon to give
// up, both in the inventory and in that weapon's information.
TEST_F(UIEndDayTest, FullInventoryPointsAtTheWeakestWeaponToSell) {
    StartRunAndEndDay(1000);
    // Katana and Spear have no stars either, so the star count alone does not pick the Dagger;
    // rarity settles it.
    SetWeapons({NewWeapon("Katana"), NewWeapon("Pistol", 1), NewWeapon("Spear"), NewWeapon("Dagger"),
                NewWeapon("Quarterstaff", 2), NewWeapon("Short_Bow", 1)});
    Offer(0, nullptr, NewWeapon("Crossbow"));
    ASSERT_TRUE(Press(Card(0) + "/btnBuyFull"));
    EXPECT_TRUE(manager->textFullSlot->IsVisible());
    EXPECT_TRUE(endDay().buyFullSlot);
    ASSERT_TRUE(Shown("UIEndDay/ItemPanel/Inventory/sellHint"));
    // The hint is placed over the slot's column, so comparing x is enough to tell which weapon it
    // marks.
    EXPECT_EQ(Find("UIEndDay/ItemPanel/Inventory/sellHint")->GetComponent<RectTransform>()->anchoredPosition().x,
              Find(WeaponSlotPath(3))->GetComponent<RectTransform>()->anchoredPosition().x)
        << "the zero-star Common Dagger is the weakest";
    EXPECT_EQ(inventory().lstOwnedWeapon.size(), 6u);

    ASSERT_TRUE(Press(WeaponSlotPath(3)));
    Seconds(UIBase::SHOW_SECONDS);
    EXPECT_TRUE(Shown("UIEndDay/PopupInfoItem/panel/sellHint"));
}

// A paid reroll costs 20 of the 100 coins and raises the next price to 25. A free one is used
// before coins are touched and leaves that raised price as it was.
TEST_F(UIEndDayTest, RerollPaysRaisesTheCostAndUsesFreeRerollsFirst) {
    StartRunAndEndDay(100);
    EXPECT_EQ(Text("UIEndDay/ItemPanel/btnReroll/txtPrice"), "20");
    const ShopOffer before = endDay().lstShopSlot[0]->offer();
    ASSERT_TRUE(Press("UIEndDay/ItemPanel/btnReroll"));
    EXPECT_EQ(Coins(), 80);
    EXPECT_EQ(world.stats().CurrentRerollCost(), 25);
    EXPECT_EQ(Text("UIEndDay/ItemPanel/btnReroll/txtPrice"), "25");
    EXPECT_TRUE(endDay().lstShopSlot[0]->IsRolling());
    EXPECT_FALSE(endDay().lstShopSlot[0]->offer() == before);

    // Granted directly in the stats, so the screen has to be refreshed before the price reads 0.
    world.stats().currentFreeReroll = 1;
    endDay().InitItem();
    EXPECT_EQ(Text("UIEndDay/ItemPanel/btnReroll/txtPrice"), "0");
    ASSERT_TRUE(Press("UIEndDay/ItemPanel/btnReroll"));
    EXPECT_EQ(Coins(), 80);
    EXPECT_EQ(world.stats().CurrentRerollCost(), 25);
    EXPECT_EQ(world.stats().currentFreeReroll, 0);
}

// The rule is strictly more, so a balance equal to the price is not enough: 20 coins do not buy a
// reroll for 20. The same comparison applies to a free reroll, which is refused with 0 coins.
TEST_F(UIEndDayTest, RerollNeedsMoreCoinsThanItsPrice) {
    StartRunAndEndDay(0);
    world.stats().currentFreeReroll = 1;
    endDay().InitItem();
    EXPECT_EQ(Text("UIEndDay/ItemPanel/btnReroll/txtPrice"), "0");
    EXPECT_FALSE(Press("UIEndDay/ItemPanel/btnReroll")) << "0 is not below 0 coins";
    SetCoins(20);
    world.stats().currentFreeReroll = 0;
    endDay().InitItem();
    EXPECT_FALSE(Press("UIEndDay/ItemPanel/btnReroll"));
}

// Locking keeps the remaining offers for the next day in the same places, and while a lock exists
// nothing may be rerolled. The locks end by buying the offers or by pressing the lock button
// again.
TEST_F(UIEndDayTest, LockedOffersComeBackTheNextDayAndBlockRerolling) {
    StartRunAndEndDay(1000);
    for (int i = 0; i < 4; ++i) Offer(i, NewItem(i % 2 == 0 ? "Apple" : "Bandage"));
    // One card is sold before locking, so three of the four offers are left to keep.
    ASSERT_TRUE(Press(Card(3) + "/btnBuy"));
    ASSERT_TRUE(Press("UIEndDay/ItemPanel/btnLock"));
    ASSERT_EQ(inventory().lstLock.size(), 3u);
    EXPECT_FALSE(Press("UIEndDay/ItemPanel/btnReroll"));
    // Copied before the day changes, to be compared with what the cards show at the next opening.
    std::vector<ShopOffer> locked;
    for (int i = 0; i < 3; ++i) locked.push_back(endDay().lstShopSlot[static_cast<size_t>(i)]->offer());

    // The tester flag replaces the interstitial, so one press of continue is enough to leave.
    manager->SetTester(true);
    ASSERT_TRUE(Press("UIEndDay/btnContinue"));
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_EQ(world.stats().CurrentWave(), 2);
    EndDay();

    ASSERT_TRUE(Shown("UIEndDay/ItemPanel"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(endDay().lstShopSlot[static_cast<size_t>(i)]->offer() == locked[static_cast<size_t>(i)]) << i;
        // A kept offer is already known to the player, so it is shown at once without a roll.
        EXPECT_FALSE(endDay().lstShopSlot[static_cast<size_t>(i)]->IsRolling());
    }
    // The place of the sold card stays empty on the new day; the locks hold back new offers as
    // well.
    EXPECT_FALSE(Shown(Card(3)));
    EXPECT_FALSE(Press("UIEndDay/ItemPanel/btnReroll"));
    ASSERT_TRUE(Press(Card(1) + "/btnBuy"));
    EXPECT_EQ(inventory().lstLock.size(), 2u) << "buying a locked offer removes its lock";
    // Two locks remain, so this press releases them rather than locking again, and rerolling
    // becomes possible at once.
    ASSERT_TRUE(Press("UIEndDay/ItemPanel/btnLock"));
    EXPECT_TRUE(inventory().lstLock.empty());
    EXPECT_TRUE(Press("UIEndDay/ItemPanel/btnReroll"));
}

// Equal items share one slot with a count. Selling takes one copy from the stack, so the slot
// stays, and its count disappears because a single copy shows none.
TEST_F(UIEndDayTest, SellingFromTheInformationPaysAndRemovesTheItem) {
    StartRunAndEndDay(0);
    items().AddItem(NewItem("Whetstone"));
    items().AddItem(NewItem("Whetstone"));
    endDay().InitItem();
    const std::string slot = "UIEndDay/ItemPanel/Inventory/Items/Content/Page0/ItemSlot0";
    EXPECT_EQ(Text(slot + "/txtCount"), "x2");
    ASSERT_TRUE(Press(slot));
    Seconds(UIBase::SHOW_SECONDS);
    ASSERT_TRUE(Shown("UIEndDay/PopupInfoItem/panel/btnSell"));
    const int resale = items().GetSellPrice(*NewItem("Whetstone"));
    EXPECT_EQ(Text("UIEndDay/PopupInfoItem/panel/cost/txtCost"), Numbered("+", resale));

    ASSERT_TRUE(Press("UIEndDay/PopupInfoItem/panel/btnSell"));
    // The popup is closing but still on screen. A second press in that time must not sell the
    // other copy.
    EXPECT_FALSE(Press("UIEndDay/PopupInfoItem/panel/btnSell")) << "one press sells one copy";
    EXPECT_EQ(Coins(), resale);
    EXPECT_EQ(inventory().CountItem("Whetstone"), 1);
    EXPECT_EQ(Text(slot + "/txtCount"), "");
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(Shown("UIEndDay/PopupInfoItem"));
    // With the popup gone from the list of open screens, the shop is on top again and receives the
    // back key.
    EXPECT_TRUE(manager->currentGameUI().back() == manager->uiEndDay);
}

// The same popup serves offers and owned things. For an offer there is nothing to sell yet, so the
// sell button is hidden.
TEST_F(UIEndDayTest, ShopPreviewsShowTheirInformationWithoutSelling) {
    StartRunAndEndDay(0);
    Offer(0, nullptr, NewWeapon("Dagger", 2));
    ASSERT_TRUE(Press(Card(0) + "/preview"));
    Seconds(UIBase::SHOW_SECONDS);
    EXPECT_TRUE(Shown("UIEndDay/PopupInfoItem"));
    EXPECT_FALSE(Shown("UIEndDay/PopupInfoItem/panel/btnSell"));
    EXPECT_EQ(Text("UIEndDay/PopupInfoItem/panel/txtTitle"), "Dagger");
    EXPECT_EQ(Text("UIEndDay/PopupInfoItem/panel/txtClass"), "Assasin, Blade");
    EXPECT_EQ(Text("UIEndDay/PopupInfoItem/panel/weaponStats/rowPiercing/value"), "All");

    // Back goes to the topmost screen: it closes the popup and must not reach the shop underneath.
    Back();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(Shown("UIEndDay/PopupInfoItem"));
    EXPECT_TRUE(endDay().IsShown()) << "the back key never leaves the shop";
}

// What a drop does depends on the two slots: equal weapons with equal stars merge, different ones
// change places, and an empty target leaves everything as it was.
TEST_F(UIEndDayTest, DraggingEqualWeaponsTogetherMergesThemAndUnequalOnesSwap) {
    // Dragging sends real pointer events, which the launch overlays would catch before the slots.
    // Presses by path do not go through that route, so most tests here skip this step.
    LaunchPastOverlays();
    StartRunAndEndDay(0);
    SetWeapons({NewWeapon("Katana"), NewWeapon("Dagger"), NewWeapon("Dagger"), NewWeapon("Spear", 1)});
    // The merge hint is worked out as frames pass, so it needs a few before it can be seen.
    Seconds(0.05f);
    EXPECT_TRUE(endDay().showMergeTut) << "the merge hint points at the pair";
    EXPECT_TRUE(Shown(WeaponSlotPath(1) + "/highlight"));
    EXPECT_TRUE(Shown(WeaponSlotPath(2) + "/highlight"));
    // Four weapons become three: the dragged Dagger is used up and the one it is dropped on gains
    // a star. The Spear moves up from slot 3 to slot 2, which is where the next drag finds it.
    Drag(WeaponSlotPath(2), WeaponSlotPath(1));
    ASSERT_EQ(inventory().lstOwnedWeapon.size(), 3u);
    EXPECT_EQ(inventory().lstOwnedWeapon[1]->ID, "Dagger");
    EXPECT_EQ(inventory().lstOwnedWeapon[1]->stars, 1);
    EXPECT_EQ(endDay().inventory->lstWeaponSlot[1]->weapon()->stars, 1);
    EXPECT_EQ(endDay().inventory->lstWeaponSlot[3]->weapon(), nullptr);

    // Katana and Spear differ, so they swap and the number of weapons stays at three.
    Drag(WeaponSlotPath(0), WeaponSlotPath(2));
    ASSERT_EQ(inventory().lstOwnedWeapon.size(), 3u);
    EXPECT_EQ(inventory().lstOwnedWeapon[0]->ID, "Spear");
    EXPECT_EQ(inventory().lstOwnedWeapon[2]->ID, "Katana");

    Drag(WeaponSlotPath(0), WeaponSlotPath(5));
    EXPECT_EQ(inventory().lstOwnedWeapon[0]->ID, "Spear") << "an empty slot changes nothing";
    // Even a drop without effect has to end the drag, or the ghost image would stay on screen.
    EXPECT_EQ(endDay().draggingSlot, nullptr);
    EXPECT_FALSE(Shown("UIEndDay/dragGhost"));
}

TEST_F(UIEndDayTest, TappingAnOwnedWeaponOpensItsInformation) {
    LaunchPastOverlays();
    StartRunAndEndDay(0);
    // The slot's rectangle is valid only after a layout pass, and the pointer position is taken
    // from it.
    canvas->UpdateLayout();
    const Vector2 at = Find(WeaponSlotPath(0))->GetComponent<RectTransform>()->rect().center();
    // Down and up at the same point make this a tap. Any real movement between them would count as
    // a drag.
    Pointer(PointerPhase::Down, at);
    Pointer(PointerPhase::Up, at);
    Seconds(UIBase::SHOW_SECONDS);
    ASSERT_TRUE(Shown("UIEndDay/PopupInfoItem"));
    EXPECT_TRUE(Shown("UIEndDay/PopupInfoItem/panel/btnSell"));
    EXPECT_EQ(Text("UIEndDay/PopupInfoItem/panel/txtTitle"),
              Helper::GetTranslation(inventory().lstOwnedWeapon[0]->WeaponName));
}

// Without the tester flag the first press only tries an advert, so leaving takes two presses; with
// the flag it takes one.
struct ContinueCase {
    bool tester;
    int pressesToLeave;
};

class ContinueTest : public EndDayWorld, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueTest, ContinueAsksForAnInterstitialOnceThenStartsTheNextDay) {
    StartRunAndEndDay(0);
    manager->SetTester(GetParam().tester);
    // Covers the presses before the last, so it runs once for a player and not at all for a
    // tester.
    for (int i = 1; i < GetParam().pressesToLeave; ++i) {
        ASSERT_TRUE(Press("UIEndDay/btnContinue"));
        Seconds(UIBase::HIDE_SECONDS);
        EXPECT_TRUE(endDay().IsShown()) << "the advert did not show: the screen waits for a second press";
        EXPECT_TRUE(endDay().showInter);
    }
    ASSERT_TRUE(Press("UIEndDay/btnContinue"));
    EXPECT_EQ(world.stats().CurrentWave(), 2);
    EXPECT_EQ(world.run().State, GameState::Gameplay);
    // The screen is still closing, so its button may be hit again. The result of the press is left
    // open; what counts is that the day does not advance twice.
    Press("UIEndDay/btnContinue");
    EXPECT_EQ(world.stats().CurrentWave(), 2) << "one day per opening";
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(endDay().IsShown());
}

INSTANTIATE_TEST_SUITE_P(Adverts, ContinueTest, ::testing::Values(ContinueCase{false, 2}, ContinueCase{true, 1}));

// A weapon purchase that is due for the lucky offer. The offer depends on whether the inventory is
// full as well as on the stars bought.
struct LuckyCase {
    const char* name;
    int offerStars;
    bool full;
    bool expectOffer;
};

class LuckyUpgradeTest : public EndDayWorld, public ::testing::WithParamInterface<LuckyCase> {};

TEST_P(LuckyUpgradeTest, TheFourthWeaponBoughtMayComeOneStarBetter) {
    const LuckyCase c = GetParam();
    StartRunAndEndDay(100000);
    if (c.full) {
        // The first weapon equals the one on sale, which is what allows the purchase with all
        // slots taken: the two merge instead of needing a seventh slot.
        SetWeapons({NewWeapon("Katana", c.offerStars), NewWeapon("Pistol"), NewWeapon("Spear"), NewWeapon("Dagger"),
                    NewWeapon("Quarterstaff"), NewWeapon("Short_Bow")});
    } else {
        SetWeapons({});
    }
    // Puts the counter at the point where the next weapon bought triggers the offer.
    endDay().weaponCount = Constant::WEAPON_COUNT_TO_SHOW_LUCKY;
    Offer(0, nullptr, NewWeapon("Katana", c.offerStars));
    ASSERT_TRUE(Press(Card(0) + "/btnBuy"));
    EXPECT_EQ(Shown("UIEndDay/PanelWeaponReward"), c.expectOffer);
    if (!c.expectOffer) return;
    EXPECT_EQ(endDay().weaponReward->slotNew->weapon()->stars, c.offerStars + 1);
    const size_t before = inventory().lstOwnedWeapon.size();
    ASSERT_TRUE(Press("UIEndDay/PanelWeaponReward/panel/btnNoThanks"));
    EXPECT_FALSE(Shown("UIEndDay/PanelWeaponReward"));
    // The coins were spent before the offer appeared, so refusing the better weapon must still
    // hand over the paid one.
    EXPECT_EQ(inventory().lstOwnedWeapon.size(), c.full ? before : before + 1) << "the paid weapon is given";
}

// With a free slot the offer comes even at four stars, promising a fifth. With a full inventory
// the paid weapon goes straight into the merge and no offer is made.
INSTANTIATE_TEST_SUITE_P(Cases, LuckyUpgradeTest,
                         ::testing::Values(LuckyCase{"FreeSlot", 0, false, true},
                                           LuckyCase{"FourStarsFreeSlot", 4, false, true},
                                           LuckyCase{"FourStarsFullWithPartner", 4, true, false},
                                           LuckyCase{"ThreeStarsFullWithPartner", 3, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks two ways out of the lucky offer, the advert and leaving the shop. Each must give exactly
// one weapon for the price: the better one or the paid one.
TEST_F(UIEndDayTest, LuckyUpgradeByAdvertGivesTheBetterWeaponAndLeavingKeepsThePaidOne) {
    StartRunAndEndDay(100000);
    SetWeapons({});
    endDay().weaponCount = Constant::WEAPON_COUNT_TO_SHOW_LUCKY;
    Offer(0, nullptr, NewWeapon("Katana", 1));
    Offer(1, nullptr, NewWeapon("Spear", 2));
    ASSERT_TRUE(Press(Card(0) + "/btnBuy"));
    manager->SetTester(true);
    ASSERT_TRUE(Press("UIEndDay/PanelWeaponReward/panel/btnTakeReward"));
    ASSERT_EQ(inventory().lstOwnedWeapon.size(), 1u);
    EXPECT_EQ(inventory().lstOwnedWeapon[0]->stars, 2);
    // Taking the offer starts the count anew, so the test has to set it again to get a second one.
    EXPECT_EQ(endDay().weaponCount, 0);

    endDay().weaponCount = Constant::WEAPON_COUNT_TO_SHOW_LUCKY;
    ASSERT_TRUE(Press(Card(1) + "/btnBuy"));
    ASSERT_TRUE(Shown("UIEndDay/PanelWeaponReward"));
    // Called directly because the open offer covers the continue button. The Spear keeps its 2
    // stars, as the upgrade to 3 was not taken.
    endDay().OnContinue();
    ASSERT_EQ(inventory().lstOwnedWeapon.size(), 2u) << "continuing past the offer keeps what was paid for";
    EXPECT_EQ(inventory().lstOwnedWeapon[1]->stars, 2);
}

TEST_F(UIEndDayTest, ThreeAdvertPurchasesUseUpTheAdvertButtons) {
    StartRunAndEndDay(0);
    manager->SetTester(true);
    SetWeapons({});
    // The cheapest way to four equal cards: with no coins each of them offers an advert, and after
    // three purchases the fourth must switch to the button for lacking coins.
    for (int i = 0; i < 4; ++i) Offer(i, NewItem("Apple"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press(Card(i) + "/btnAds")) << i;
    EXPECT_EQ(inventory().CountItem("Apple"), 3);
    EXPECT_FALSE(Shown(Card(3) + "/btnAds"));
    EXPECT_TRUE(Shown(Card(3) + "/btnBuyOff"));

    manager->SetTester(false);
    // The tester flag is off again, so the first press asks for the interstitial and the second
    // leaves.
    ASSERT_TRUE(Press("UIEndDay/btnContinue"));
    ASSERT_TRUE(Press("UIEndDay/btnContinue"));
    EndDay();
    // With coins in hand the card would show the buy button, and the renewed adverts could not be
    // seen.
    SetCoins(0);
    Offer(0, NewItem("Apple"));
    EXPECT_TRUE(Shown(Card(0) + "/btnAds")) << "a new opening brings them back";
}

// Both offers were dealt while none was owned. The second card therefore has to check the limit
// again after the first purchase, not just when it is dealt.
TEST_F(UIEndDayTest, ALimitedItemOfferedTwiceSellsOnlyOnce) {
    StartRunAndEndDay(1000);
    Offer(0, NewItem("Seedling"));
    Offer(1, NewItem("Seedling"));
    ASSERT_TRUE(Press(Card(0) + "/btnBuy"));
    EXPECT_TRUE(Shown(Card(1) + "/btnLimit"));
    EXPECT_FALSE(Press(Card(1) + "/btnBuy"));
    EXPECT_EQ(inventory().CountItem("Seedling"), 1);
}

// The grid starts with three rows of six. The nineteenth different item needs a fourth row, giving
// 24 slots, of which index 18 is the last one filled; the extra row also brings a second page.
TEST_F(UIEndDayTest, TheItemGridGrowsByRowsOfSix) {
    StartRunAndEndDay(0);
    EXPECT_EQ(endDay().inventory->lstItemSlot.size(), 18u);
    int added = 0;
    for (const auto& [id, entry] : items().dataItem->dictItem) {
        if (added == 19) break;
        // Each id is added once, so no two share a slot and 19 items take 19 slots.
        items().AddItem(NewItem(id));
        ++added;
    }
    endDay().InitItem();
    EXPECT_EQ(endDay().inventory->lstItemSlot.size(), 24u);
    EXPECT_EQ(endDay().inventory->PageCount(), 2);
    EXPECT_NE(endDay().inventory->lstItemSlot[18]->item(), nullptr);
    EXPECT_EQ(endDay().inventory->lstItemSlot[19]->item(), nullptr);
}

// The offer is decided when the roll starts and the roll is only for show, so the value read
// during it must be the one the card settles on.
TEST_F(UIEndDayTest, RollingCardsSettleOnTheirOffer) {
    StartRunAndEndDay(1000);
    ASSERT_TRUE(Press("UIEndDay/ItemPanel/btnReroll"));
    ShopSlot& card = *endDay().lstShopSlot[0];
    const ShopOffer offer = card.offer();
    EXPECT_FALSE(Press(Card(0) + "/btnBuy")) << "no purchase while rolling";
    Seconds(ROLL_SECONDS);
    EXPECT_FALSE(card.IsRolling());
    EXPECT_TRUE(card.offer() == offer);
    // An offer holds either an item or a weapon, so the name comes from whichever pointer is set.
    const std::string name =
        Helper::GetTranslation(offer.item != nullptr ? offer.item->itemName : offer.weapon->WeaponName);
    EXPECT_EQ(Text(Card(0) + "/txtName"), name);
    EXPECT_TRUE(Shown(Card(0) + "/btnBuy"));
}

// Large text must reach the skill cards' descriptions: none of the ten is drawn smaller than without
// it, nor below the card's own description size, and together they grow.
TEST_F(UIEndDayTest, LargeTextGrowsTheSkillDescriptionsOnTheirCards) {
    StartRunAndEndDay(0, 1);
    // Shows the attributes in groups as large as the number of cards and returns one fitted size
    // for each, in attribute order. Calling it before and after the option changes gives two lists
    // that can be compared index by index.
    const auto descriptionSizes = [this] {
        std::vector<float> sizes;
        constexpr auto attributes = EnumValues<EBaseAttribute>();
        const std::vector<SkillSlot*>& cards = endDay().lstSkillSlot;
        for (size_t first = 0; first < attributes.size(); first += cards.size()) {
            // The last group may be smaller: ten attributes on three cards leave one, and the
            // unused cards are not measured.
            const size_t count = std::min(cards.size(), attributes.size() - first);
            for (size_t i = 0; i < count; ++i)
                cards[i]->InitUI(LevelUpSkill(attributes[first + i], EItemRarity::Common, 1.0f));
            // A rolling card does not show its final text yet, so it must settle before it is
            // measured.
            Seconds(ROLL_SECONDS);
            // The text is fitted to its box while drawing, so without this pass the sizes would
            // belong to the previous texts.
            world.engine().renderer().Render();
            for (size_t i = 0; i < count; ++i) sizes.push_back(cards[i]->txtDesc->fittedStyle().size);
        }
        return sizes;
    };
    const std::vector<float> normal = descriptionSizes();
    // The current options are read and changed in one field, which keeps the others as they were.
    DisplayOptions options = world.player().GetDisplayOptions();
    options.largeText = true;
    world.player().SetDisplayOptions(options);
    const std::vector<float> large = descriptionSizes();
    const float designed = endDay().lstSkillSlot[0]->txtDesc->style().size;
    float normalTotal = 0.0f;
    float largeTotal = 0.0f;
    for (size_t i = 0; i < normal.size(); ++i) {
        EXPECT_GE(normal[i], designed) << "description " << i << " fits at its size";
        EXPECT_GE(large[i], normal[i]) << "description " << i;
        normalTotal += normal[i];
        largeTotal += large[i];
    }
    // A description that already fills its card may stay the same size, so growth is required of
    // the sum only, by more than a tenth.
    EXPECT_GT(largeTotal, normalTotal * 1.1f);
}
