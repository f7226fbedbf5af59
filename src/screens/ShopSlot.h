#pragma once

#include <cstdint>
#include <memory>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Vector2.h"
#include "screens/CardRoll.h"
#include "screens/ShopOffer.h"

class CanvasGroup;
class ItemSlot;
class UIEndDay;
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

    void Build(UiCanvas& canvas, UIEndDay& owner);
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

    UIEndDay* owner_ = nullptr;
    ShopOffer offer_;
    CardRoll roll_;
};
