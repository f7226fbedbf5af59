#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Signal.h"
#include "platform/Vector2.h"
#include "screens/CardRoll.h"
#include "screens/ShopOffer.h"

class CanvasGroup;
class ItemSlot;
class UiButton;
class UiCanvas;
class UiImage;
class UiText;

// One card of the end-of-day shop: an offer with its price and the one button that fits the purse,
// the inventory and the advert purchases left. A new offer rolls through random previews first.
class ShopSlot : public Behaviour {
public:
    static constexpr Vector2 SIZE{165.0f, 300.0f};

    float timeRoll = 2.0f;
    float intervalRoll = 0.2f;

    UiButton* btnBuy = nullptr;
    UiButton* btnAds = nullptr;
    UiButton* btnBuyOff = nullptr;
    UiButton* btnBuyFull = nullptr;
    UiButton* btnAdsFull = nullptr;
    // Shown instead of any purchase once the run owns as many copies of an item as it may.
    UiButton* btnLimit = nullptr;
    CanvasGroup* blockPanel = nullptr;
    ItemSlot* preview = nullptr;
    UiText* txtName = nullptr;
    UiText* txtKind = nullptr;
    UiText* txtDesc = nullptr;

    // Whether an advert may still buy an offer today; none until the screen answers.
    std::function<bool()> canAdsBuy;
    // A weapon paid for (or watched for) that the screen adds, perhaps as a lucky upgrade.
    Signal<const std::shared_ptr<WeaponConfig>&> onBuyWeapon;
    // An advert purchase counted against the day's limit.
    Signal<> onAdsBought;
    // A purchase done: the card has hidden itself and the shop is refreshed.
    Signal<> onPurchased;
    // A purchase refused for want of an inventory slot.
    Signal<> onBuyFull;

    void Build(UiCanvas& canvas);
    void OnDisable() override;

    void InitUI(ShopOffer shown, bool roll);
    void CheckBuy();
    void OnBuy();
    void OnAdsBuy();
    void OnBuyFullSlot();
    void OnButtonOffClicked();

    const ShopOffer& offer() const { return offer_; }
    const std::shared_ptr<Item>& currentItem() const { return offer_.item; }
    const std::shared_ptr<WeaponConfig>& currentWeapon() const { return offer_.weapon; }
    bool IsRolling() const { return roll_.rolling(); }
    int32_t Price() const;
    static int32_t Price(const ShopOffer& shown);

private:
    UiButton* PriceButton(UiCanvas& canvas, const char* name, const char* iconSprite, const Color& color);
    void Display(const ShopOffer& shown);
    void ShowOnly(const UiButton* shown);
    void SetPriceTexts(int32_t price);
    void FinishRoll();
    void SettleRoll();
    void StopRoll();
    void SetBlocked(bool blocked);
    void AfterPurchase();
    bool HasRoom() const;
    bool LimitReached() const;
    bool CanAdsBuy() const { return canAdsBuy && canAdsBuy(); }

    ShopOffer offer_;
    CardRoll roll_;
};
