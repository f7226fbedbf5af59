#pragma once

#include <memory>
#include <string>

#include "ScreenWorld.h"
#include "core/Constant.h"
#include "platform/PointerEvent.h"
#include "platform/RectTransform.h"
#include "platform/UiText.h"
#include "progression/ItemController.h"
#include "progression/SkillController.h"
#include "screens/InventoryView.h"
#include "screens/ItemSlot.h"
#include "screens/ShopOffer.h"
#include "screens/ShopSlot.h"
#include "screens/UIEndDay.h"
#include "screens/UIPauseInGame.h"
#include "screens/WeaponSlot.h"

// A run brought to its end of day, with the helpers the shop and pause tests press and read with.
class EndDayWorld : public ScreenWorld {
protected:
    static constexpr float ROLL_SECONDS = 2.1f;

    UIEndDay& endDay() { return *dynamic_cast<UIEndDay*>(manager->uiEndDay); }
    UIPauseInGame& pause() { return *dynamic_cast<UIPauseInGame*>(manager->uIPauseInGame); }
    ItemController& items() { return *ItemController::Instance(); }
    SkillController& skills() { return *SkillController::Instance(); }
    ItemIngame& inventory() { return *items().itemIngames; }

    // Lets the day's countdown run out and waits for the end-of-day screen and its first rolls.
    void EndDay() {
        ASSERT_TRUE(world.EndDay());
        if (!endDay().IsShown()) manager->EndWave();
        Seconds(ROLL_SECONDS);
    }
    // The purse is set once the day's reward has been paid.
    void StartRunAndEndDay(int coins = 0, int pendingLevels = 0) {
        world.StartRun();
        for (int i = 0; i < pendingLevels; ++i) skills().LevelUp();
        EndDay();
        SetCoins(coins);
        if (pendingLevels == 0) endDay().InitItem();
    }

    bool Press(const std::string& path) { return canvas->Press(path); }
    GameObject* Find(const std::string& path) { return canvas->FindObject(path); }
    bool Shown(const std::string& path) {
        GameObject* object = Find(path);
        return object != nullptr && object->activeInHierarchy();
    }
    std::string Text(const std::string& path) { return Find(path)->GetComponent<UiText>()->text(); }
    static std::string Card(int i) { return "UIEndDay/ItemPanel/ShopSlot" + std::to_string(i); }
    static std::string WeaponSlotPath(int i) { return "UIEndDay/ItemPanel/Inventory/WeaponSlot" + std::to_string(i); }

    std::shared_ptr<Item> NewItem(const std::string& id) { return items().CreateItem(id); }
    std::shared_ptr<WeaponConfig> NewWeapon(const std::string& id, int stars = 0) { return items().CreateWeapon(id, stars); }
    // Puts a known offer on a card, as a locked offer would come back: no roll.
    void Offer(int card, std::shared_ptr<Item> item, std::shared_ptr<WeaponConfig> weapon = nullptr) {
        endDay().lstShopSlot[static_cast<size_t>(card)]->InitUI(ShopOffer{std::move(item), std::move(weapon)}, false);
    }
    void SetWeapons(std::initializer_list<std::shared_ptr<WeaponConfig>> weapons) {
        inventory().lstOwnedWeapon.assign(weapons.begin(), weapons.end());
        endDay().InitItem();
    }
    void SetCoins(int coins) { world.stats().AddCoin(coins - world.stats().CurrentCoin()); }
    int Coins() { return world.stats().CurrentCoin(); }

    void Pointer(PointerPhase phase, const Vector2& at) {
        world.engine().input().InjectPointer(phase, PointerEvent::MOUSE_POINTER, at.x, at.y);
        world.Step();
    }
    // A finger drag from the middle of one widget to the middle of another.
    void Drag(const std::string& from, const std::string& to) {
        canvas->UpdateLayout();
        const Vector2 start = Find(from)->GetComponent<RectTransform>()->rect().center();
        const Vector2 end = Find(to)->GetComponent<RectTransform>()->rect().center();
        Pointer(PointerPhase::Down, start);
        Pointer(PointerPhase::Move, start + Vector2{30.0f, 0.0f});
        Pointer(PointerPhase::Move, end);
        Pointer(PointerPhase::Up, end);
    }
};
