/*
 * Runs one shop card from the roll of previews to the sale. Build must come first, as the other
 * methods use the widgets it makes. InitUI stores the real offer, then either shows it at once or
 * flashes previews; both ways end in FinishRoll, which draws the offer and lets CheckBuy pick the
 * one button to show. Coin and advert purchases meet in AfterPurchase, which hides the card. The
 * screen answers canAdsBuy and hears of the results through the signals.
 */
#include "screens/ShopSlot.h"

#include <string>

#include "core/Constant.h"
#include "core/RunControl.h"
#include "data/CompositeFormat.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "progression/ItemController.h"
#include "screens/ItemSlot.h"
#include "screens/PopupInfoItem.h"
#include "screens/ScreenStyle.h"
#include "screens/UIManager.h"
#include "services/Helper.h"
#include "services/SoundManager.h"
#include "stats/StatsController.h"

namespace {

// The card's own image shows past the dark inner panel by this much on each side, and Display
// tints that rim with the rarity colour.
constexpr float FRAME = 5.0f;
constexpr float PREVIEW_SIDE = 96.0f;
constexpr float BUTTON_HEIGHT = 80.0f;
constexpr float BUTTON_INSET = 8.0f;
constexpr float BUTTON_ICON = 30.0f;
constexpr float NAME_SIZE = 22.0f;
constexpr float PRICE_SIZE = 28.0f;
const UiPlace DESC_SHORT{{0.5f, 0.0f}, {0.0f, 180.0f}, {ShopSlot::SIZE.x - 16.0f, 28.0f}, {0.5f, 0.0f}};
// Starts at the class line's top, 156, and ends at 210, while the short box runs from 180 to 208.
// Both stay above the price buttons, whose top edge is at 300 - 8 - 80 = 212.
const UiPlace DESC_LONG{{0.5f, 0.0f}, {0.0f, 156.0f}, {ShopSlot::SIZE.x - 16.0f, 54.0f}, {0.5f, 0.0f}};
constexpr const char* LABEL_FREE = "shop_free";
constexpr const char* LABEL_FULL = "shop_full";
constexpr const char* LABEL_LIMIT = "shop_limit";

int32_t Coins() {
    const StatsController* stats = StatsController::Instance();
    return stats != nullptr ? stats->CurrentCoin() : 0;
}

std::string ShortStats(const WeaponConfig& weapon) {
    const std::string damage = std::to_string(static_cast<int32_t>(weapon.damage));
    const FormatArg args[] = {std::string_view(damage), weapon.attackSpeed};
    return CompositeFormat::Format(Helper::GetTranslation("shop_weapon_short_stats"), args);
}

}  // namespace

void ShopSlot::Build(UiCanvas& canvas) {
    GameObject& self = gameObject();
    ScreenStyle::SetSprite(*self.AddComponent<UiImage>(ScreenStyle::PANEL_LIGHT), ScreenStyle::PANEL_SPRITE);
    blockPanel = self.AddComponent<CanvasGroup>();
    ScreenStyle::Panel(canvas, &self, "inner", UiPlace::Fill(FRAME), ScreenStyle::PANEL_DARK);
    txtName = ScreenStyle::Label(canvas, &self, "txtName", "",
                                 UiPlace{{0.5f, 0.0f}, {0.0f, 12.0f}, {SIZE.x - 20.0f, 44.0f}, {0.5f, 0.0f}},
                                 NAME_SIZE, TextAlign::Center, ScreenStyle::TEXT, true, true);
    GameObject* slot = ScreenStyle::Child(canvas, &self, "preview",
                                          UiPlace{{0.5f, 0.0f}, {0.0f, 56.0f}, {PREVIEW_SIDE, PREVIEW_SIDE}, {0.5f, 0.0f}});
    preview = slot->AddComponent<ItemSlot>();
    preview->Build(canvas, PREVIEW_SIDE);
    txtKind = ScreenStyle::Label(canvas, &self, "txtKind", "",
                                 UiPlace{{0.5f, 0.0f}, {0.0f, 156.0f}, {SIZE.x - 20.0f, 24.0f}, {0.5f, 0.0f}},
                                 ScreenStyle::SMALL_SIZE, TextAlign::Center, ScreenStyle::TEXT_DIM);
    txtDesc = ScreenStyle::Label(canvas, &self, "txtDesc", "", DESC_SHORT, ScreenStyle::SMALL_SIZE, TextAlign::Center,
                                 ScreenStyle::TEXT, false, true);
    btnBuy = PriceButton(canvas, "btnBuy", "icon_coin", ScreenStyle::ACCENT);
    btnAds = PriceButton(canvas, "btnAds", "icon_video", ScreenStyle::ADVERT);
    btnBuyOff = PriceButton(canvas, "btnBuyOff", "icon_coin", ScreenStyle::DISABLED);
    btnBuyFull = PriceButton(canvas, "btnBuyFull", "icon_warning", ScreenStyle::NEGATIVE);
    btnAdsFull = PriceButton(canvas, "btnAdsFull", "icon_video", ScreenStyle::Darker(ScreenStyle::ADVERT));
    btnLimit = PriceButton(canvas, "btnLimit", "icon_lock", ScreenStyle::DISABLED);
    ScreenStyle::ButtonLabel(*btnAds)->SetText(Helper::GetTranslation(LABEL_FREE));
    ScreenStyle::ButtonLabel(*btnBuyFull)->SetText(Helper::GetTranslation(LABEL_FULL));
    ScreenStyle::ButtonLabel(*btnAdsFull)->SetText(Helper::GetTranslation(LABEL_FULL));
    ScreenStyle::ButtonLabel(*btnLimit)->SetText(Helper::GetTranslation(LABEL_LIMIT));
    // This button only informs, so it gets no click handler below. btnBuyOff stays clickable,
    // because a press on it explains the lack of coins.
    btnLimit->SetInteractable(false);
    btnBuy->onClick().Connect([this] { OnBuy(); });
    btnAds->onClick().Connect([this] { OnAdsBuy(); });
    btnBuyOff->onClick().Connect([this] { OnButtonOffClicked(); });
    btnBuyFull->onClick().Connect([this] { OnBuyFullSlot(); });
    btnAdsFull->onClick().Connect([this] { OnBuyFullSlot(); });
    ShowOnly(nullptr);
}

UiButton* ShopSlot::PriceButton(UiCanvas& canvas, const char* name, const char* iconSprite, const Color& color) {
    const UiPlace place{{0.5f, 1.0f}, {0.0f, -BUTTON_INSET}, {SIZE.x - 2.0f * BUTTON_INSET, BUTTON_HEIGHT}, {0.5f, 1.0f}};
    UiButton* button = ScreenStyle::Button(canvas, &gameObject(), name, "", place, color, PRICE_SIZE);
    ScreenStyle::Icon(canvas, &button->gameObject(), "icon", iconSprite,
                      UiPlace{{0.0f, 0.5f}, {14.0f, 0.0f}, {BUTTON_ICON, BUTTON_ICON}, {0.0f, 0.5f}},
                      ScreenStyle::COIN);
    // The button is 165 - 16 = 149 wide and its icon spans 14 to 44. A label 95 wide, its centre
    // moved 21 right to 95.5, covers 48 to 143 and so stays clear of the icon.
    ScreenStyle::Place(ScreenStyle::ButtonLabel(*button)->gameObject(),
                       UiPlace{{0.5f, 0.5f}, {BUTTON_ICON * 0.5f + 6.0f, 0.0f},
                               {SIZE.x - 2.0f * BUTTON_INSET - BUTTON_ICON - 24.0f, BUTTON_HEIGHT - 16.0f}});
    return button;
}

void ShopSlot::OnDisable() {
    StopRoll();
}

void ShopSlot::InitUI(ShopOffer shown, bool roll) {
    // The old roll has to end before offer_ changes, or its settling step would reveal the new
    // offer early.
    StopRoll();
    gameObject().SetActive(true);
    SetBlocked(true);
    offer_ = std::move(shown);
    if (!roll) {
        FinishRoll();
        return;
    }
    roll_.Start(
        engine().scheduler(), intervalRoll, timeRoll,
        [this] {
            // Previews go straight to Display and leave offer_ alone, so what is sold is fixed
            // before the first flash. The greyed price button holds the place of the choice
            // CheckBuy makes at the end.
            Display(ShopOffer::DrawPreview());
            ShowOnly(btnBuyOff);
        },
        [this] { SettleRoll(); });
}

// Only a spin that settles makes the card's sound; a card shown at once stays quiet.
void ShopSlot::SettleRoll() {
    FinishRoll();
    if (!offer_.IsEmpty()) SoundManager::Play(&SoundManager::revicedItemSfx);
}

void ShopSlot::StopRoll() {
    roll_.Stop();
}

void ShopSlot::FinishRoll() {
    // CheckBuy returns early while a roll is running, so the roll is stopped before the card is
    // put up for sale.
    StopRoll();
    if (offer_.IsEmpty()) {
        gameObject().SetActive(false);
        return;
    }
    Display(offer_);
    SetBlocked(false);
    CheckBuy();
}

void ShopSlot::SetBlocked(bool blocked) {
    blockPanel->SetInteractable(!blocked);
}

void ShopSlot::Display(const ShopOffer& shown) {
    auto* frame = gameObject().GetComponent<UiImage>();
    frame->SetColor(shown.IsEmpty() ? ScreenStyle::PANEL_LIGHT : ScreenStyle::RarityColor(shown.Rarity()));
    // An item's description takes the class line as well: it is the only thing that tells items apart.
    txtKind->gameObject().SetActive(shown.item == nullptr);
    ScreenStyle::Place(txtDesc->gameObject(), shown.item != nullptr ? DESC_LONG : DESC_SHORT);
    if (shown.item != nullptr) {
        txtName->SetText(Helper::GetTranslation(shown.item->itemName));
        txtDesc->SetText(shown.item->itemDesc);
        preview->InitItem(shown.item, 1, false);
    } else if (shown.weapon != nullptr) {
        txtName->SetText(Helper::GetTranslation(shown.weapon->WeaponName));
        txtKind->SetText(PopupInfoItem::WeaponClassText(*shown.weapon));
        txtDesc->SetText(ShortStats(*shown.weapon));
        preview->InitWeapon(shown.weapon, false);
    }
    SetPriceTexts(shown.IsEmpty() ? 0 : Price(shown));
}

int32_t ShopSlot::Price() const {
    return Price(offer_);
}

int32_t ShopSlot::Price(const ShopOffer& shown) {
    const ItemController* items = ItemController::Instance();
    if (items == nullptr) return 0;
    if (shown.item != nullptr) return items->GetBuyPrice(*shown.item);
    return shown.weapon != nullptr ? items->GetBuyPrice(*shown.weapon) : 0;
}

void ShopSlot::SetPriceTexts(int32_t price) {
    const std::string text = std::to_string(price);
    ScreenStyle::ButtonLabel(*btnBuy)->SetText(text);
    ScreenStyle::ButtonLabel(*btnBuyOff)->SetText(text);
}

// Null matches no button, so passing it hides all six.
void ShopSlot::ShowOnly(const UiButton* shown) {
    for (UiButton* button : {btnBuy, btnAds, btnBuyOff, btnBuyFull, btnAdsFull, btnLimit}) {
        button->gameObject().SetActive(button == shown);
    }
}

// Only a weapon needs a slot; an item passes at once. Without an ItemController a weapon counts as
// having no room.
bool ShopSlot::HasRoom() const {
    const ItemController* items = ItemController::Instance();
    return offer_.weapon == nullptr || (items != nullptr && items->CanBuyWeapon(*offer_.weapon));
}

// Two cards may offer the same limited item; the second purchase would pass the run's limit.
bool ShopSlot::LimitReached() const {
    const ItemController* items = ItemController::Instance();
    if (offer_.item == nullptr || offer_.item->maxBuy == 0 || items == nullptr || items->itemIngames == nullptr)
        return false;
    // With maxBuy 1 on two cards, once the run holds one copy, 1 >= 1 turns the other card to
    // btnLimit at its next CheckBuy. A maxBuy of 0 means no limit and has returned above.
    return items->itemIngames->CountItem(offer_.item->ID) >= offer_.item->maxBuy;
}

// While rolling the card shows only its previews; the roll ends with this check.
void ShopSlot::CheckBuy() {
    if (roll_.rolling() || offer_.IsEmpty()) return;
    const int32_t price = Price();
    SetPriceTexts(price);
    const bool affordable = Coins() >= price;
    const bool adsLeft = CanAdsBuy();
    // With 20 coins, a price of 30 and adverts left, a card with room shows btnAds and one without
    // shows btnAdsFull; with no adverts left both show btnBuyOff. Only items can reach the limit
    // and only weapons can lack room, so the two refusals do not compete.
    if (LimitReached()) {
        ShowOnly(btnLimit);
    } else if (!HasRoom()) {
        ShowOnly(affordable ? btnBuyFull : adsLeft ? btnAdsFull : btnBuyOff);
    } else {
        ShowOnly(affordable ? btnBuy : adsLeft ? btnAds : btnBuyOff);
    }
}

void ShopSlot::OnBuy() {
    ItemController* items = ItemController::Instance();
    StatsController* stats = StatsController::Instance();
    if (roll_.rolling() || offer_.IsEmpty() || items == nullptr || stats == nullptr) return;
    const int32_t price = Price();
    // The purse, inventory or item count may have changed since the button was chosen, so all
    // three are tested again and a refusal just picks the button anew.
    if (stats->CurrentCoin() < price || !HasRoom() || LimitReached()) {
        CheckBuy();
        return;
    }
    // A weapon's coins are taken here and the listener of onBuyWeapon adds it, while an item goes
    // to BuyItem with no coin change in this method.
    if (offer_.weapon != nullptr) {
        stats->AddCoin(-price);
        onBuyWeapon.Invoke(offer_.weapon);
    } else {
        items->BuyItem(offer_.item);
    }
    AfterPurchase();
}

void ShopSlot::OnAdsBuy() {
    RunControl* run = RunControl::Instance();
    if (roll_.rolling() || offer_.IsEmpty() || run == nullptr || !CanAdsBuy() || !HasRoom() || LimitReached())
        return;
    // Offers compare by pointer. This copy keeps the watched item or weapon alive, so a later one
    // cannot take over its address and pass for it.
    const ShopOffer watchedFor = offer_;
    run->ShowAdsReward(
        [this, watchedFor] {
            // A late reward for an offer the card no longer shows buys nothing twice.
            if (!(offer_ == watchedFor) || !gameObject().activeInHierarchy()) return;
            // Counted before AfterPurchase raises onPurchased, so a refresh made there can already
            // see one advert purchase fewer. No coins are taken on this path.
            onAdsBought.Invoke();
            if (offer_.weapon != nullptr) {
                onBuyWeapon.Invoke(offer_.weapon);
            } else if (ItemController* items = ItemController::Instance()) {
                items->AddItem(offer_.item);
            }
            AfterPurchase();
        },
        Constant::rewarded_video_buy_item);
}

// Shared end of both ways to buy. The lock is released and the card hidden before onPurchased is
// raised, so its listeners meet the finished state. A hidden card also fails the activity test in
// the advert callback, which stops a repeated reward. offer_ keeps the sold goods until the next
// InitUI.
void ShopSlot::AfterPurchase() {
    ItemController* items = ItemController::Instance();
    if (items != nullptr && items->IsLockSlot()) {
        if (offer_.item != nullptr) items->Unlock(offer_.item);
        if (offer_.weapon != nullptr) items->Unlock(offer_.weapon);
    }
    gameObject().SetActive(false);
    onPurchased.Invoke();
}

void ShopSlot::OnBuyFullSlot() {
    onBuyFull.Invoke();
}

void ShopSlot::OnButtonOffClicked() {
    if (UIManager* manager = UIManager::Instance()) manager->ShowTextNotEnoughCoin();
}
