/*
 * Lays the shop page out from top to bottom by constants that build on each other: cards, then the
 * lock and reroll row, then the inventory. A change to the card size or CARDS_Y therefore moves
 * everything below it. The public pointers are null until Build fills them.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector2.h"
#include "screens/ScreenStyle.h"
#include "screens/ShopSlot.h"

class GameObject;
class InventoryView;
class UiButton;
class UiCanvas;
class UiImage;
class UiText;
class WeaponSlot;

// The shop tab's page: the offer cards, lock and reroll, and the inventory with its merge hand and
// sell hint.
class EndDayShopPanel {
public:
    static constexpr float WIDTH = 720.0f;
    static constexpr int32_t CARD_COUNT = 4;
    static constexpr float CARDS_Y = 250.0f;
    // The width left over by the cards, split into one gap more than there are cards; it turns
    // negative if the cards together are wider than WIDTH.
    static constexpr float CARD_GAP = (WIDTH - CARD_COUNT * ShopSlot::SIZE.x) / (CARD_COUNT + 1);
    // With cards 400 high this row sits at 250 + 400 + 12 = 662 and the inventory at 662 + 84 + 10
    // = 756.
    static constexpr float REROLL_Y = CARDS_Y + ShopSlot::SIZE.y + 12.0f;
    static constexpr float REROLL_HEIGHT = 84.0f;
    static constexpr float SIDE_MARGIN = 24.0f;
    static constexpr float LOCK_WIDTH = 210.0f;
    static constexpr float REROLL_WIDTH = 340.0f;
    static constexpr Vector2 BUTTON_ICON{44.0f, 44.0f};
    static constexpr float BUTTON_ICON_X = 22.0f;
    static constexpr float BUTTON_LABEL_X = 78.0f;
    static constexpr Vector2 LOCK_LABEL{120.0f, 50.0f};
    static constexpr Vector2 REROLL_LABEL{140.0f, 50.0f};
    static constexpr Vector2 PRICE_COIN{34.0f, 34.0f};
    static constexpr float PRICE_COIN_X = -20.0f;
    static constexpr Vector2 PRICE_SIZE{80.0f, 44.0f};
    // The coin takes 20 + 34 = 54 from the right edge, so the price stops 8 before it.
    static constexpr float PRICE_X = -62.0f;
    static constexpr float INVENTORY_Y = REROLL_Y + REROLL_HEIGHT + 10.0f;
    static constexpr Vector2 SELL_HINT_SIZE{72.0f, 28.0f};
    static constexpr float SELL_HINT_INSET = 4.0f;
    static constexpr Vector2 HAND_SIZE{56.0f, 56.0f};
    static constexpr Vector2 HAND_RING{30.0f, 30.0f};
    static constexpr Color HAND_COLOR{1.0f, 1.0f, 1.0f, 0.85f};
    static constexpr const char* LOCKED_SPRITE = "icon_lock";
    static constexpr const char* UNLOCKED_SPRITE = "icon_unlock";

    GameObject* panel = nullptr;
    // In screen order from left to right, filled by Build.
    std::vector<ShopSlot*> lstShopSlot;
    UiButton* btnLock = nullptr;
    UiImage* lockIcon = nullptr;
    UiButton* btnReroll = nullptr;
    UiText* txtRerollPrice = nullptr;
    InventoryView* inventory = nullptr;
    GameObject* sellHint = nullptr;
    GameObject* mergeHand = nullptr;

    void Build(UiCanvas& canvas, GameObject* parent, int32_t weaponSlots);
    void ShowLock(bool locked);
    // Only shows the price and whether the button reacts; the caller decides if the player can
    // pay.
    void ShowReroll(int32_t price, bool enabled);
    // The sell hint along the bottom edge inside the slot, where a weapon worth selling shows few stars.
    void PointSellHint(const WeaponSlot& slot);

private:
    void BuildCards(UiCanvas& canvas);
    void BuildLock(UiCanvas& canvas);
    void BuildReroll(UiCanvas& canvas);
    void BuildInventory(UiCanvas& canvas, int32_t weaponSlots);
};
