/*
 * Holds the widgets, counters and flags that the between-days screen keeps from one call to the
 * next. The public pointers are null until BuildUI has run; many are copies of pointers that the
 * private panel helpers fill. Slots, cards and popups report back through signals and callbacks,
 * and the methods here change the shared state and then refresh a page. The flags differ in
 * lifetime: some last for one opening, others only until the next refresh.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/Item.h"
#include "data/WeaponConfig.h"
#include "platform/Disposable.h"
#include "platform/RoutineHandle.h"
#include "platform/TweenHandle.h"
#include "platform/Vector2.h"
#include "screens/EndDayBottomBar.h"
#include "screens/EndDayShopPanel.h"
#include "screens/EndDaySkillCards.h"
#include "screens/EndDayStatsPanel.h"
#include "screens/EndDayTabs.h"
#include "screens/UIBase.h"

class GameObject;
class InventoryView;
class ItemSlot;
class PanelWeaponReward;
class PopupInfoItem;
class RunHeader;
class ShopSlot;
class SkillRewardPannel;
class SkillSlot;
class StatsComponent;
class TipsTicker;
class UiDropTarget;
class UiImage;
class UiText;
class WeaponSlot;

// The screen between two days. The skill tab exchanges every pending level-up for one of three
// offered skills and shows the run's stats; the item tab is the shop: owned weapons (drag one onto an
// equal one to merge), owned items, the offer cards, reroll, lock and Continue to the next day.
class UIEndDay : public UIBase {
public:
    static constexpr float WIDTH = 720.0f;
    // Both card counts come from the panels that build the cards, so a change there reaches this
    // screen by itself.
    static constexpr int32_t SHOP_SLOT_COUNT = EndDayShopPanel::CARD_COUNT;
    static constexpr int32_t WEAPON_SLOT_COUNT = 6;
    static constexpr int32_t SKILL_SLOT_COUNT = EndDaySkillCards::CARD_COUNT;
    static constexpr float GHOST_SIDE = 84.0f;
    static constexpr float skillFlyTime = 0.3f;
    static constexpr float MERGE_HINT_SECONDS = 2.0f;

    std::vector<ShopSlot*> lstShopSlot;
    std::vector<SkillSlot*> lstSkillSlot;
    std::vector<StatsComponent*> lstStatsComponents;
    InventoryView* inventory = nullptr;
    RunHeader* header = nullptr;
    SkillRewardPannel* rewardPanel = nullptr;
    PanelWeaponReward* weaponReward = nullptr;
    PopupInfoItem* popupInfoItem = nullptr;
    TipsTicker* tips = nullptr;
    GameObject* statsPanel = nullptr;
    GameObject* itemPanel = nullptr;
    GameObject* offersTitle = nullptr;
    UiText* txtPending = nullptr;
    UiButton* tabSkill = nullptr;
    UiButton* tabItem = nullptr;
    UiButton* btnContinue = nullptr;
    UiButton* btnReroll = nullptr;
    UiText* txtRerollPrice = nullptr;
    UiButton* btnLock = nullptr;
    UiImage* lockIcon = nullptr;
    GameObject* mergeHand = nullptr;
    GameObject* sellHint = nullptr;
    UiImage* dragGhost = nullptr;

    // Set once Continue has asked for the interstitial; InitUI clears it.
    bool showInter = false;
    // True from InitUI until the shop page has filled its cards.
    bool firstOpenItemTab = true;
    int32_t adsBuyCount = 0;
    // Plain purchases since the last lucky upgrade; not reset when the screen opens.
    int32_t weaponCount = 0;
    // Choices made so far, across openings. Its multiples of 3 and 5 open the reward panel.
    int32_t skillCount = 0;
    bool selectedSkill = false;
    // Null when nothing is dragged. targetSlot is set only during a drag and is never the dragged
    // slot itself.
    WeaponSlot* draggingSlot = nullptr;
    WeaponSlot* targetSlot = nullptr;
    // The sell hint is on. The item popup reads this through sellHintOn, and InitItem clears it.
    bool buyFullSlot = false;
    // Whether the last check showed the merge hint; while true, OnBuyFullSlot suggests no sale.
    bool showMergeTut = false;
    float timeShowTips = 10.0f;
    std::vector<std::string> lstTips;

    void Show() override;
    void Update() override;
    // Also the reward panel's way back: it reopens the screen from the start.
    void InitUI() override;

    void InitStats();
    void SelectSkill(SkillSlot& card);
    void InitItem();
    void OnRerollClick();
    void Reroll(bool free);
    void ToggleLockItem();
    void BuyWeapon(const std::shared_ptr<WeaponConfig>& weapon);
    void OnContinue();
    void PickupSlot(WeaponSlot& slot);
    void SelectTarget(WeaponSlot& slot);
    void ClearTarget(WeaponSlot& slot);
    void DropSlot(UiDropTarget* target);
    void MergeInPlace(const std::shared_ptr<WeaponConfig>& weapon);
    void ShowInfoItem(const std::shared_ptr<WeaponConfig>& weapon, bool owned);
    void ShowInfoItem(const std::shared_ptr<Item>& item, bool owned);
    void OnBuyFullSlot();
    void OnAdsBought() { ++adsBuyCount; }

    bool CanAdsBuy() const;
    bool LockOn() const;
    // Cards still on show; at 0 the lock button has no effect.
    int32_t VisibleShopSlots() const;

protected:
    void BuildUI() override;
    void AfterHideAction() override;

private:
    void BuildPanels();
    void BuildOverlays();
    void ConnectPanels();
    void ConnectShopSlot(ShopSlot& slot);
    void SelectTab(bool skills);
    void ShowOffers(bool shown);
    void ShowLockedOffers();
    void RefreshLock();
    void RefreshReroll();
    void CancelDrag();
    void CheckMergeHint();
    Routine MergeHintNextFrame();
    void StartNextDay();
    void ResolvePending();
    WeaponSlot* SlotOf(const UiDropTarget* target) const;
    // Null when no equal weapon is owned, which is also how the popup learns that merging is not
    // possible.
    static std::shared_ptr<WeaponConfig> MergePartner(const std::shared_ptr<WeaponConfig>& weapon);

    // The helpers are members by value and must have run Build before any page method uses them.
    EndDayTabs tabs_;
    EndDayStatsPanel stats_;
    EndDayShopPanel shop_;
    EndDaySkillCards cards_;
    EndDayBottomBar bottom_;
    Disposable coinListener_;
    TweenHandle handMove_;
    RoutineHandle hintCheck_;
    // One number per opening, so an interstitial closing late cannot start a second day.
    int32_t openingId_ = 0;
    // This opening was left through StartNextDay; until then, Show ignores a repeated call.
    bool continued_ = false;
};
