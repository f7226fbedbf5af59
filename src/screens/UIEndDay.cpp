/*
 * Runs the stop between two days, first the level-up choices and then the shop. Show resets the
 * state of one opening, and InitUI picks the page: InitStats and SelectSkill alternate until no
 * level-up is pending, then InitItem opens the shop. InitItem is also the common refresh after a
 * purchase, sale, merge, reroll or lock, and draws offers only on its first run after InitUI.
 * OnContinue leads through an interstitial to StartNextDay. Dragging shares draggingSlot and
 * targetSlot, which CancelDrag clears together.
 */
#include "screens/UIEndDay.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/Constant.h"
#include "core/RunControl.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scheduler.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "progression/ItemController.h"
#include "progression/SkillController.h"
#include "screens/InventoryView.h"
#include "screens/PanelWeaponReward.h"
#include "screens/PopupInfoItem.h"
#include "screens/RunHeader.h"
#include "screens/ScreenStyle.h"
#include "screens/ShopOffer.h"
#include "screens/ShopSlot.h"
#include "screens/SkillRewardPannel.h"
#include "screens/SkillSlot.h"
#include "screens/StatsComponent.h"
#include "screens/TipsTicker.h"
#include "screens/UIManager.h"
#include "screens/WeaponDragHandle.h"
#include "screens/WeaponSlot.h"
#include "stats/StatsController.h"

namespace {

// Both pages call this before they redraw, so the rows and prices are read after the attributes
// have been worked out.
void Recalculate() {
    if (StatsController* stats = StatsController::Instance()) stats->CalculateAttribute();
}

// Without a controller the count is 0, so the screen opens on the shop and Continue is not held
// back.
size_t PendingCount() {
    const SkillController* skills = SkillController::Instance();
    return skills != nullptr ? skills->LstPendingUpgrade().size() : 0;
}

int32_t Coins() {
    const StatsController* stats = StatsController::Instance();
    return stats != nullptr ? stats->CurrentCoin() : 0;
}

// The static empty list gives the returned reference something to refer to when there is no
// controller. Callers use a weapon's index here as its slot index in the inventory.
const std::vector<std::shared_ptr<WeaponConfig>>& OwnedWeapons() {
    static const std::vector<std::shared_ptr<WeaponConfig>> none;
    const ItemController* items = ItemController::Instance();
    return items != nullptr && items->itemIngames != nullptr ? items->itemIngames->lstOwnedWeapon : none;
}

// Where the middle of a weapon slot sits in the inventory's frame.
Vector2 SlotCentre(const WeaponSlot& slot) {
    const auto* rect = slot.gameObject().GetComponent<RectTransform>();
    // The anchored position is taken as the top middle of the slot, so only y moves, by half a
    // side.
    return rect->anchoredPosition() + Vector2{0.0f, WeaponSlot::SIDE * 0.5f};
}

}  // namespace

// The order matters: ConnectPanels follows the pointers that BuildPanels and BuildOverlays fill
// in.
void UIEndDay::BuildUI() {
    IsGameplayUI = true;
    // Leaving this screen is only ever through Continue: the back key would strand the run between days.
    IsActiveBackButton = false;
    lstTips = TipsTicker::ShippedTips();
    ScreenStyle::Child(canvas(), &gameObject(), "bg", UiPlace::Fill())->AddComponent<UiImage>(ScreenStyle::SCREEN);
    BuildPanels();
    BuildOverlays();
    ConnectPanels();
}

// Built in drawing order: the reward panel covers the tabs' pages, the cards and the bottom bar
// cover it, and the overlays cover everything.
void UIEndDay::BuildPanels() {
    header = canvas().CreateChild("Header", &gameObject())->AddComponent<RunHeader>();
    header->Build(canvas());
    tabs_.Build(canvas(), &gameObject());
    // The pointers copied here and below are filled by the helper's Build, so each copy has to
    // come after that call.
    tabSkill = tabs_.tabSkill;
    tabItem = tabs_.tabItem;
    stats_.Build(canvas(), &gameObject());
    statsPanel = stats_.panel;
    offersTitle = stats_.offersTitle;
    txtPending = stats_.txtPending;
    lstStatsComponents = stats_.lstStatsComponents;
    shop_.Build(canvas(), &gameObject(), WEAPON_SLOT_COUNT);
    itemPanel = shop_.panel;
    lstShopSlot = shop_.lstShopSlot;
    btnLock = shop_.btnLock;
    lockIcon = shop_.lockIcon;
    btnReroll = shop_.btnReroll;
    txtRerollPrice = shop_.txtRerollPrice;
    inventory = shop_.inventory;
    sellHint = shop_.sellHint;
    mergeHand = shop_.mergeHand;
    rewardPanel = canvas().CreateChild("SkillRewardPannel", &gameObject())->AddComponent<SkillRewardPannel>();
    // Room for the cards that were not chosen: with three offers, SelectSkill hands over at most
    // two others.
    rewardPanel->Build(canvas(), WIDTH, SKILL_SLOT_COUNT - 1);
    cards_.Build(canvas(), &gameObject());
    lstSkillSlot = cards_.lstSkillSlot;
    bottom_.Build(canvas(), &gameObject());
    btnContinue = bottom_.btnContinue;
    tips = bottom_.tips;
}

void UIEndDay::BuildOverlays() {
    dragGhost = ScreenStyle::Icon(canvas(), &gameObject(), "dragGhost", "", UiPlace{{0.0f, 0.0f}, {}, {GHOST_SIDE, GHOST_SIDE}});
    dragGhost->gameObject().SetActive(false);
    weaponReward = canvas().CreateChild("PanelWeaponReward", &gameObject())->AddComponent<PanelWeaponReward>();
    weaponReward->Build(canvas());
    popupInfoItem = canvas().CreateChild("PopupInfoItem", &gameObject())->AddComponent<PopupInfoItem>();
}

void UIEndDay::ConnectPanels() {
    tabSkill->onClick().Connect([this] { InitStats(); });
    tabItem->onClick().Connect([this] { InitItem(); });
    btnLock->onClick().Connect([this] { ToggleLockItem(); });
    btnReroll->onClick().Connect([this] { OnRerollClick(); });
    btnContinue->onClick().Connect([this] { OnContinue(); });
    for (ShopSlot* slot : lstShopSlot) ConnectShopSlot(*slot);
    for (SkillSlot* card : lstSkillSlot) card->onSelected.Connect([this](SkillSlot& chosen) { SelectSkill(chosen); });
    for (WeaponSlot* slot : inventory->lstWeaponSlot) {
        slot->onPickup.Connect([this](WeaponSlot& picked) { PickupSlot(picked); });
        slot->onDrop.Connect([this](UiDropTarget* target) { DropSlot(target); });
        slot->onTargetEnter.Connect([this](WeaponSlot& target) { SelectTarget(target); });
        slot->onTargetExit.Connect([this](WeaponSlot& target) { ClearTarget(target); });
    }
    rewardPanel->onFinished.Connect([this] { InitUI(); });
    weaponReward->onGranted.Connect([this] { InitItem(); });
    popupInfoItem->onSold = [this] { InitItem(); };
    // Passed as a function, so the popup reads the flag when it asks and not its value at build
    // time.
    popupInfoItem->sellHintOn = [this] { return buyFullSlot; };
    popupInfoItem->canMerge = [](const std::shared_ptr<WeaponConfig>& weapon) {
        return MergePartner(weapon) != nullptr;
    };
    popupInfoItem->onMerge = [this](const std::shared_ptr<WeaponConfig>& weapon) { MergeInPlace(weapon); };
}

void UIEndDay::ConnectShopSlot(ShopSlot& slot) {
    // The card asks through this each time, so it sees adsBuyCount as it stands after earlier
    // advert purchases.
    slot.canAdsBuy = [this] { return CanAdsBuy(); };
    slot.onBuyWeapon.Connect([this](const std::shared_ptr<WeaponConfig>& weapon) { BuyWeapon(weapon); });
    slot.onAdsBought.Connect([this] { OnAdsBought(); });
    slot.onPurchased.Connect([this] { InitItem(); });
    slot.onBuyFull.Connect([this] { OnBuyFullSlot(); });
}

// A second end of day reported while the shop is open would hand out fresh free offers.
void UIEndDay::Show() {
    // An opening that was already left through Continue may be followed by a new one even while
    // the screen still counts as shown.
    if (IsShown() && !continued_) return;
    ++openingId_;
    continued_ = false;
    // Only the advert purchases start again with an opening; weaponCount and skillCount carry over
    // from day to day.
    adsBuyCount = 0;
    UIBase::Show();
}

void UIEndDay::InitUI() {
    showInter = false;
    popupInfoItem->Hide();
    rewardPanel->Close();
    // A weapon reward still waiting for an answer is settled first, so the pages below are built
    // from what the player then owns.
    ResolvePending();
    header->Refresh();
    // InitUI also runs when the reward panel finishes, without a hide in between. The old
    // subscription has to go first, or the header would be refreshed once for each.
    coinListener_.Dispose();
    coinListener_ = engine().events().SubscribeDisposable(Constant::ON_COINS_CHANGE_IN_GAME,
                                                          [this](const EventPayload&) { header->RefreshCoins(); });
    // Set after ResolvePending, because onGranted leads to InitItem, which would use the flag up
    // before the page is chosen.
    firstOpenItemTab = true;
    if (PendingCount() > 0) {
        InitStats();
    } else {
        InitItem();
    }
    tips->lstTips = lstTips;
    tips->timeShowTips = timeShowTips;
    tips->Start();
}

void UIEndDay::SelectTab(bool skills) {
    tabs_.Select(skills);
    statsPanel->SetActive(skills);
    itemPanel->SetActive(!skills);
}

void UIEndDay::ShowOffers(bool shown) {
    stats_.ShowOffers(shown);
    for (SkillSlot* card : lstSkillSlot) card->gameObject().SetActive(shown);
}

void UIEndDay::InitStats() {
    selectedSkill = false;
    SelectTab(true);
    rewardPanel->Close();
    // Hidden until the pending count is known to be zero, so the shop cannot be reached with a
    // level-up left to choose.
    tabItem->gameObject().SetActive(false);
    Recalculate();
    cards_.ResetPlaces();
    for (StatsComponent* row : lstStatsComponents) row->InitUI();
    const size_t pending = PendingCount();
    // Nothing to choose: the page only shows the stats, with both ways out open.
    if (pending == 0) {
        btnContinue->gameObject().SetActive(true);
        ShowOffers(false);
        tabItem->gameObject().SetActive(true);
        return;
    }
    btnContinue->gameObject().SetActive(false);
    ShowOffers(true);
    stats_.SetPending(pending);
    // The instance is not checked because a pending count above zero already proves that it
    // exists.
    const std::vector<LevelUpSkill> offers = SkillController::Instance()->GetRandomSkill();
    // ShowOffers has just turned on the whole row, so surplus cards are turned off again here.
    // With two offers for three cards, the third is hidden.
    for (size_t i = 0; i < lstSkillSlot.size(); ++i) {
        if (i < offers.size()) {
            lstSkillSlot[i]->InitUI(offers[i]);
        } else {
            lstSkillSlot[i]->gameObject().SetActive(false);
        }
    }
}

void UIEndDay::SelectSkill(SkillSlot& card) {
    SkillController* skills = SkillController::Instance();
    // selectedSkill stops a second tap from spending another level-up before InitStats has dealt
    // new cards.
    if (selectedSkill || skills == nullptr || skills->LstPendingUpgrade().empty()) return;
    skills->AddSkill(card.cachedSkill, false);
    selectedSkill = true;
    ++skillCount;
    for (SkillSlot* other : lstSkillSlot) other->gameObject().SetActive(false);
    // The third, sixth and ninth choices pass the two other cards to the reward panel; the fifth
    // and tenth pass the chosen one. The fifteenth fits both rules and takes the first, since 3 is
    // tested before 5. After a reward the flow returns through onFinished and InitUI, so neither
    // branch opens a page itself.
    if (skillCount % 3 == 0) {
        std::vector<SkillSlot*> others;
        for (SkillSlot* other : lstSkillSlot) {
            if (other != &card) others.push_back(other);
        }
        rewardPanel->InitUI(others);
    } else if (skillCount % 5 == 0) {
        rewardPanel->InitUI(card);
    } else if (skills->LstPendingUpgrade().empty()) {
        InitItem();
    } else {
        InitStats();
    }
}

// Safe to call again at any point of the shop: it rebuilds the view from the controllers and keeps
// the offers on the cards. It drops a drag in progress and closes the item popup, so neither goes
// on showing a weapon that was just sold or merged.
void UIEndDay::InitItem() {
    buyFullSlot = false;
    sellHint->SetActive(false);
    Recalculate();
    SelectTab(false);
    ShowOffers(false);
    popupInfoItem->Hide();
    CancelDrag();
    tabItem->gameObject().SetActive(true);
    btnContinue->gameObject().SetActive(true);
    inventory->Refresh();
    RefreshLock();
    // Only the first call after InitUI fills the cards, from the locked offers or with a free
    // draw. Later calls skip this, otherwise each purchase would bring a fresh row for nothing.
    if (firstOpenItemTab) {
        firstOpenItemTab = false;
        if (LockOn()) {
            ShowLockedOffers();
        } else {
            Reroll(true);
        }
    }
    RefreshReroll();
    for (ShopSlot* card : lstShopSlot) card->CheckBuy();
    // Several refreshes within one frame leave a single hint check, because the waiting one is
    // stopped first.
    StopRoutine(hintCheck_);
    hintCheck_ = StartRoutine(MergeHintNextFrame());
}

// Call only while LockOn() is true, which proves that the controller exists. Cards beyond the
// stored locks are hidden: with two locks, the first two cards are filled and the rest turned off.
void UIEndDay::ShowLockedOffers() {
    const auto& locks = ItemController::Instance()->itemIngames->lstLock;
    for (size_t i = 0; i < lstShopSlot.size(); ++i) {
        if (i < locks.size()) {
            lstShopSlot[i]->InitUI(ShopOffer::FromLock(locks[i]), false);
        } else {
            lstShopSlot[i]->gameObject().SetActive(false);
        }
    }
}

void UIEndDay::RefreshLock() {
    shop_.ShowLock(LockOn());
}

void UIEndDay::RefreshReroll() {
    const ItemController* items = ItemController::Instance();
    const int32_t price = items != nullptr ? items->GetRerollPrice() : 0;
    // The same test as in OnRerollClick, so the button's look and its effect agree. Change both
    // together.
    shop_.ShowReroll(price, price < Coins() && !LockOn());
}

void UIEndDay::OnRerollClick() {
    const ItemController* items = ItemController::Instance();
    if (items == nullptr || LockOn() || items->GetRerollPrice() >= Coins()) return;
    Reroll(false);
    // The row is already new here; this call brings the price, the coins and the cards' buy state
    // up to date without drawing again.
    InitItem();
}

// A paid reroll is recorded in the stats before the draw. A free one, used on opening the shop,
// leaves them alone.
void UIEndDay::Reroll(bool free) {
    if (!free) {
        if (StatsController* stats = StatsController::Instance()) stats->UseReroll();
    }
    for (ShopSlot* card : lstShopSlot) card->InitUI(ShopOffer::Draw(), true);
}

int32_t UIEndDay::VisibleShopSlots() const {
    return static_cast<int32_t>(std::count_if(lstShopSlot.begin(), lstShopSlot.end(),
                                              [](const ShopSlot* card) { return card->gameObject().activeSelf(); }));
}

void UIEndDay::ToggleLockItem() {
    ItemController* items = ItemController::Instance();
    // With no card left on show there is nothing to lock, and the button does nothing.
    if (items == nullptr || VisibleShopSlots() == 0) return;
    if (LockOn()) {
        items->UnlockAllSlot();
    } else {
        for (const ShopSlot* card : lstShopSlot) {
            // A hidden card may still hold its last offer, so only cards on show are locked.
            if (!card->gameObject().activeSelf()) continue;
            if (card->currentItem() != nullptr) items->LockSlot(card->currentItem());
            if (card->currentWeapon() != nullptr) items->LockSlot(card->currentWeapon());
        }
    }
    InitItem();
}

void UIEndDay::BuyWeapon(const std::shared_ptr<WeaponConfig>& weapon) {
    ItemController* items = ItemController::Instance();
    if (items == nullptr || weapon == nullptr) return;
    // weaponCount counts the plain purchases since the last lucky one and is tested before this
    // purchase is added. If the threshold is reached but the weapon does not qualify, the count
    // stays and the next purchase is tried again.
    if (weaponCount >= Constant::WEAPON_COUNT_TO_SHOW_LUCKY && weapon->stars <= ShopOffer::SHOP_MAX_STARS) {
        // Created only to test whether the weapon with one more star could be held; the reward
        // panel is given the weapon as bought. AddWeapon is skipped on this path, since the panel
        // takes over handing out the weapon.
        const std::shared_ptr<WeaponConfig> upgraded = items->CreateWeapon(weapon->ID, weapon->stars + 1);
        if (upgraded != nullptr && items->CanBuyWeapon(*upgraded)) {
            weaponReward->ShowReward(weapon);
            weaponCount = 0;
            InitItem();
            return;
        }
    }
    items->AddWeapon(weapon);
    ++weaponCount;
    InitItem();
}

void UIEndDay::OnContinue() {
    RunControl* run = RunControl::Instance();
    if (continued_ || run == nullptr || PendingCount() > 0) return;
    // The first press asks for the interstitial and sets showInter. A second press then starts the
    // day directly, so the player is not stuck if the callback never comes.
    if (showInter) {
        StartNextDay();
        return;
    }
    showInter = true;
    const int32_t opening = openingId_;
    run->ShowInterAds([this, opening] {
        // If the press came in opening 4 and the callback arrives in opening 5, the numbers differ
        // and nothing happens. continued_ covers the other case, a second press having already
        // started the day.
        if (opening == openingId_ && !continued_) StartNextDay();
    });
}

void UIEndDay::StartNextDay() {
    // Set before anything else, so a late interstitial callback or another press finds the day
    // already left.
    continued_ = true;
    // The lucky upgrade's weapon must be owned before the day mounts the weapons.
    ResolvePending();
    CancelDrag();
    Hide();
    if (RunControl* run = RunControl::Instance()) run->StartWave();
}

// Runs on opening, on leaving and after hiding, mostly with no reward waiting, so NoThanks has to
// accept being called with nothing to settle.
void UIEndDay::ResolvePending() {
    weaponReward->NoThanks();
}

void UIEndDay::AfterHideAction() {
    ResolvePending();
    rewardPanel->Close();
    CancelDrag();
    // The hint's movement repeats without an end and would otherwise run on behind the hidden
    // screen.
    handMove_.Kill();
    coinListener_.Dispose();
}

void UIEndDay::PickupSlot(WeaponSlot& slot) {
    // One drag at a time, and an empty slot cannot be picked up.
    if (draggingSlot != nullptr || slot.weapon() == nullptr) return;
    draggingSlot = &slot;
    dragGhost->gameObject().SetActive(true);
    dragGhost->SetSprite(slot.icon->sprite());
    dragGhost->SetColor(Color::White());
    dragGhost->rectTransform().SetSize(slot.icon->rectTransform().size());
    slot.SetLifted(true);
    // Places the ghost at once; otherwise it could appear for a frame where the last drag left it.
    Update();
}

void UIEndDay::SelectTarget(WeaponSlot& slot) {
    if (draggingSlot == nullptr || &slot == draggingSlot) return;
    if (targetSlot != nullptr) targetSlot->SetHighlight(false);
    targetSlot = &slot;
    slot.SetHighlight(true);
}

void UIEndDay::ClearTarget(WeaponSlot& slot) {
    // Enter and exit may overlap when the pointer crosses from one slot to the next. If B was
    // entered before A reports its exit, targetSlot is already B and A's exit must not clear it.
    if (targetSlot != &slot) return;
    slot.SetHighlight(false);
    targetSlot = nullptr;
}

void UIEndDay::DropSlot(UiDropTarget* target) {
    if (draggingSlot == nullptr) return;
    WeaponSlot* dropped = SlotOf(target);
    ItemController* items = ItemController::Instance();
    // Copied before CancelDrag clears draggingSlot; the copy also keeps the weapon alive while the
    // merge changes the owned list.
    const std::shared_ptr<WeaponConfig> picked = draggingSlot->weapon();
    if (dropped != nullptr && dropped != draggingSlot && dropped->weapon() != nullptr && picked != nullptr &&
        items != nullptr) {
        // The dragged weapon goes first and the one dropped onto second, the order MergeInPlace
        // keeps too. Whether the two are equal is not tested here.
        items->MergeWeapon(picked, dropped->weapon());
    }
    CancelDrag();
    InitItem();
}

std::shared_ptr<WeaponConfig> UIEndDay::MergePartner(const std::shared_ptr<WeaponConfig>& weapon) {
    const ItemController* items = ItemController::Instance();
    if (items == nullptr || items->itemIngames == nullptr) return nullptr;
    return items->itemIngames->MergePartnerOf(weapon);
}

// Like dropping the equal weapon onto this one: the merged weapon takes this one's place.
void UIEndDay::MergeInPlace(const std::shared_ptr<WeaponConfig>& weapon) {
    // Looked up again at the press, since the owned weapons may have changed after the popup asked
    // canMerge.
    const std::shared_ptr<WeaponConfig> partner = MergePartner(weapon);
    if (ItemController* items = ItemController::Instance(); items != nullptr && partner != nullptr)
        items->MergeWeapon(partner, weapon);
    InitItem();
}

WeaponSlot* UIEndDay::SlotOf(const UiDropTarget* target) const {
    if (target == nullptr) return nullptr;
    for (WeaponSlot* slot : inventory->lstWeaponSlot) {
        if (slot->dropTarget == target) return slot;
    }
    return nullptr;
}

// May be called with no drag running. The slots get their normal look back before the pointers to
// them are cleared.
void UIEndDay::CancelDrag() {
    if (draggingSlot != nullptr) draggingSlot->SetLifted(false);
    if (targetSlot != nullptr) targetSlot->SetHighlight(false);
    draggingSlot = nullptr;
    targetSlot = nullptr;
    dragGhost->gameObject().SetActive(false);
}

void UIEndDay::Update() {
    if (draggingSlot == nullptr) return;
    const Rect held = draggingSlot->handle->rect();
    const Rect frame = gameObject().GetComponent<RectTransform>()->rect();
    // The ghost is anchored to the screen's top left corner, so the frame's origin is taken off. A
    // handle centred at (300, 500) in a frame starting at (20, 40) puts it at (280, 460).
    dragGhost->rectTransform().SetAnchoredPosition(held.center() - Vector2{frame.x, frame.y});
}

Routine UIEndDay::MergeHintNextFrame() {
    // The check reads slot positions, so it waits a frame after the inventory was refreshed.
    co_await NextFrame();
    CheckMergeHint();
}

void UIEndDay::CheckMergeHint() {
    handMove_.Kill();
    for (WeaponSlot* slot : inventory->lstWeaponSlot) slot->SetHighlight(false);
    const auto& weapons = OwnedWeapons();
    // One weapon or none cannot form a pair. With five or fewer, a check that follows a shown hint
    // is skipped and clears showMergeTut, so the one after may show it again. With all six slots
    // full, the hint comes back at each check that finds a pair.
    const bool skip = (showMergeTut && weapons.size() <= 5) || weapons.size() <= 1;
    const ItemController* items = ItemController::Instance();
    std::optional<ItemIngame::MergePair> pair;
    if (!skip && items != nullptr && items->itemIngames != nullptr) pair = items->itemIngames->FindMergePair();
    if (pair && pair->picked < inventory->lstWeaponSlot.size()) {
        WeaponSlot& from = *inventory->lstWeaponSlot[pair->picked];
        WeaponSlot& to = *inventory->lstWeaponSlot[pair->target];
        from.SetHighlight(true);
        to.SetHighlight(true);
        mergeHand->SetActive(true);
        RectTransform* hand = mergeHand->GetComponent<RectTransform>();
        const Vector2 start = SlotCentre(from);
        const Vector2 end = SlotCentre(to);
        hand->SetAnchoredPosition(start);
        // The lambda holds the hand's transform as a plain pointer, so the movement is linked to
        // the object that owns it.
        handMove_ = engine()
                        .scheduler()
                        .TweenFloat(0.0f, 1.0f, MERGE_HINT_SECONDS,
                                    [hand, start, end](float t) { hand->SetAnchoredPosition(Vector2::Lerp(start, end, t)); })
                        .SetLoops(-1)
                        .SetUpdate(true)
                        .SetLink(*mergeHand);
        showMergeTut = true;
        // A possible merge frees a slot without selling, so it replaces the sell hint.
        buyFullSlot = false;
        sellHint->SetActive(false);
        return;
    }
    mergeHand->SetActive(false);
    showMergeTut = false;
}

void UIEndDay::OnBuyFullSlot() {
    if (UIManager* manager = UIManager::Instance()) manager->ShowTextFullSlot();
    // While a merge is being pointed out, only the message appears and no weapon is suggested for
    // sale.
    if (showMergeTut) return;
    const auto& weapons = OwnedWeapons();
    size_t weakest = weapons.size();
    int32_t lowest = 0;
    for (size_t i = 0; i < weapons.size() && i < inventory->lstWeaponSlot.size(); ++i) {
        // One step of rarity weighs as much as two stars: 3 stars at rarity 0 and 1 star at rarity
        // 1 both score 3. On a tie the earlier slot stays chosen, because only a lower score
        // replaces it.
        const int32_t score = weapons[i]->stars + 2 * static_cast<int32_t>(weapons[i]->rarity);
        if (weakest == weapons.size() || score < lowest) {
            weakest = i;
            lowest = score;
        }
    }
    // weapons.size() stands for "none found", so an empty list ends here.
    if (weakest == weapons.size()) return;
    buyFullSlot = true;
    WeaponSlot& slot = *inventory->lstWeaponSlot[weakest];
    slot.SetHighlight(true);
    shop_.PointSellHint(slot);
}

void UIEndDay::ShowInfoItem(const std::shared_ptr<WeaponConfig>& weapon, bool owned) {
    popupInfoItem->InitUI(weapon, owned);
}

void UIEndDay::ShowInfoItem(const std::shared_ptr<Item>& item, bool owned) {
    popupInfoItem->InitUI(item, owned);
}

bool UIEndDay::CanAdsBuy() const {
    return adsBuyCount < Constant::ADS_BUY_WEAPON_DAILY;
}

bool UIEndDay::LockOn() const {
    const ItemController* items = ItemController::Instance();
    // True only with a controller present, which ShowLockedOffers relies on.
    return items != nullptr && items->IsLockSlot();
}
