/*
 * Builds the shop page under one panel object and later updates the parts that change. Build
 * creates the panel first because the cards, buttons and inventory are all parented to it.
 * ShowLock, ShowReroll and PointSellHint then restyle or move those widgets through the stored
 * pointers, so they need Build to have run. Prices, lock state and the slot to point at come from
 * the caller; nothing of them is stored here.
 */
#include "screens/EndDayShopPanel.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/InventoryView.h"
#include "screens/WeaponSlot.h"
#include "services/Helper.h"

void EndDayShopPanel::Build(UiCanvas& canvas, GameObject* parent, int32_t weaponSlots) {
    panel = ScreenStyle::Child(canvas, parent, "ItemPanel", UiPlace::Fill());
    BuildCards(canvas);
    BuildLock(canvas);
    BuildReroll(canvas);
    BuildInventory(canvas, weaponSlots);
}

void EndDayShopPanel::BuildCards(UiCanvas& canvas) {
    for (int32_t i = 0; i < CARD_COUNT; ++i) {
        // Equal gaps run before, between and after the cards. With a card width of 160 the gap is
        // (720 - 640) / 5 = 16, so the cards start at 16, 192, 368 and 544, and the last ends 16
        // short of the right edge.
        const float x = CARD_GAP + (ShopSlot::SIZE.x + CARD_GAP) * static_cast<float>(i);
        GameObject* card = ScreenStyle::Child(canvas, panel, "ShopSlot" + std::to_string(i),
                                              UiPlace{{0.0f, 0.0f}, {x, CARDS_Y}, ShopSlot::SIZE, {0.0f, 0.0f}});
        auto* slot = card->AddComponent<ShopSlot>();
        slot->Build(canvas);
        // Cards start hidden, and no method of this panel shows them again.
        card->SetActive(false);
        // Appended in screen order, so the index matches the number in the card's name. Build adds
        // to the list without clearing it and is meant to run once.
        lstShopSlot.push_back(slot);
    }
}

void EndDayShopPanel::BuildLock(UiCanvas& canvas) {
    btnLock = ScreenStyle::Button(canvas, panel, "btnLock", Helper::GetTranslation("shop_lock"),
                                  UiPlace{{0.0f, 0.0f}, {SIDE_MARGIN, REROLL_Y}, {LOCK_WIDTH, REROLL_HEIGHT}, {0.0f, 0.0f}},
                                  ScreenStyle::PANEL_LIGHT);
    // The button's own label is moved to make room for the icon, which covers x 22 to 66; the
    // label follows from 78 to 198 in a button 210 wide.
    ScreenStyle::Place(ScreenStyle::ButtonLabel(*btnLock)->gameObject(),
                       UiPlace{{0.0f, 0.5f}, {BUTTON_LABEL_X, 0.0f}, LOCK_LABEL, {0.0f, 0.5f}});
    lockIcon = ScreenStyle::Icon(canvas, &btnLock->gameObject(), "icon", UNLOCKED_SPRITE,
                                 UiPlace{{0.0f, 0.5f}, {BUTTON_ICON_X, 0.0f}, BUTTON_ICON, {0.0f, 0.5f}});
}

void EndDayShopPanel::BuildReroll(UiCanvas& canvas) {
    btnReroll = ScreenStyle::Button(canvas, panel, "btnReroll", Helper::GetTranslation("shop_reroll"),
                                    UiPlace{{1.0f, 0.0f}, {-SIDE_MARGIN, REROLL_Y}, {REROLL_WIDTH, REROLL_HEIGHT}, {1.0f, 0.0f}},
                                    ScreenStyle::POSITIVE);
    GameObject* face = &btnReroll->gameObject();
    ScreenStyle::Place(ScreenStyle::ButtonLabel(*btnReroll)->gameObject(),
                       UiPlace{{0.0f, 0.5f}, {BUTTON_LABEL_X, 0.0f}, REROLL_LABEL, {0.0f, 0.5f}});
    ScreenStyle::Icon(canvas, face, "icon", "icon_reroll",
                      UiPlace{{0.0f, 0.5f}, {BUTTON_ICON_X, 0.0f}, BUTTON_ICON, {0.0f, 0.5f}});
    ScreenStyle::Icon(canvas, face, "coin", "icon_coin", UiPlace{{1.0f, 0.5f}, {PRICE_COIN_X, 0.0f}, PRICE_COIN, {1.0f, 0.5f}},
                      ScreenStyle::COIN);
    // Right-aligned so the price grows leftwards, away from the coin: the text ends at 340 - 62 =
    // 278 and the coin starts at 286.
    txtRerollPrice = ScreenStyle::Label(canvas, face, "txtPrice", "0", UiPlace{{1.0f, 0.5f}, {PRICE_X, 0.0f}, PRICE_SIZE, {1.0f, 0.5f}},
                                        ScreenStyle::HEADING_SIZE - 6.0f, TextAlign::Right, ScreenStyle::TEXT, true);
}

void EndDayShopPanel::BuildInventory(UiCanvas& canvas, int32_t weaponSlots) {
    GameObject* view = ScreenStyle::Child(canvas, panel, "Inventory",
                                          UiPlace{{0.5f, 0.0f}, {0.0f, INVENTORY_Y}, {WIDTH, InventoryView::HEIGHT}, {0.5f, 0.0f}});
    inventory = view->AddComponent<InventoryView>();
    inventory->Build(canvas, weaponSlots);
    // The slots exist only once the inventory is built, so dragging is enabled after that.
    for (WeaponSlot* slot : inventory->lstWeaponSlot) slot->EnableDrag();
    // The pivot is the middle of the hint's bottom edge, which PointSellHint relies on.
    sellHint = &ScreenStyle::Panel(canvas, view, "sellHint", UiPlace{{0.5f, 0.0f}, {}, SELL_HINT_SIZE, {0.5f, 1.0f}},
                                   ScreenStyle::ACCENT)
                    ->gameObject();
    ScreenStyle::Label(canvas, sellHint, "label", Helper::GetTranslation("shop_sell"), UiPlace::Fill(2.0f),
                       ScreenStyle::SMALL_SIZE, TextAlign::Center, ScreenStyle::TEXT, true);
    sellHint->SetActive(false);
    // The hand is a circle with a smaller accent circle centred on it as a child, so moving or
    // hiding the hand takes both along.
    mergeHand = &ScreenStyle::Icon(canvas, view, "mergeHand", std::string(ScreenStyle::CIRCLE_SPRITE),
                                   UiPlace{{0.5f, 0.0f}, {}, HAND_SIZE}, HAND_COLOR)
                     ->gameObject();
    ScreenStyle::Icon(canvas, mergeHand, "ring", std::string(ScreenStyle::CIRCLE_SPRITE), UiPlace{{0.5f, 0.5f}, {}, HAND_RING},
                      ScreenStyle::ACCENT);
    mergeHand->SetActive(false);
}

void EndDayShopPanel::ShowLock(bool locked) {
    // Icon, text and colour change together; the unlocked set matches what BuildLock creates.
    ScreenStyle::SetSprite(*lockIcon, locked ? LOCKED_SPRITE : UNLOCKED_SPRITE);
    ScreenStyle::ButtonLabel(*btnLock)->SetText(Helper::GetTranslation(locked ? "shop_locked" : "shop_lock"));
    btnLock->gameObject().GetComponent<UiImage>()->SetColor(locked ? ScreenStyle::COIN : ScreenStyle::PANEL_LIGHT);
}

void EndDayShopPanel::ShowReroll(int32_t price, bool enabled) {
    txtRerollPrice->SetText(std::to_string(price));
    btnReroll->SetInteractable(enabled);
    btnReroll->gameObject().GetComponent<UiImage>()->SetColor(enabled ? ScreenStyle::POSITIVE : ScreenStyle::DISABLED);
}

void EndDayShopPanel::PointSellHint(const WeaponSlot& slot) {
    sellHint->SetActive(true);
    // The slot's position is used as it stands, so slot and hint must be measured from the same
    // point. With a SIDE of 100 and a slot at y 20, the hint's bottom edge lands at 20 + 100 - 4 =
    // 116 and its top at 88.
    sellHint->GetComponent<RectTransform>()->SetAnchoredPosition(
        slot.gameObject().GetComponent<RectTransform>()->anchoredPosition() +
        Vector2{0.0f, WeaponSlot::SIDE - SELL_HINT_INSET});
}
