#include "screens/UIEndDay.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/Constant.h"
#include "core/RunControl.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/GridLayout.h"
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

constexpr float TAB_Y = 158.0f;
constexpr float TAB_HEIGHT = 80.0f;
constexpr float CONTENT_Y = 250.0f;
constexpr float CARDS_CENTRE_Y = 300.0f + SkillSlot::SIZE.y * 0.5f;
constexpr float CARD_GAP = 24.0f;
constexpr float STATS_COMPACT_Y = 712.0f;
constexpr Vector2 STATS_COMPACT_CELL{330.0f, 70.0f};
constexpr Vector2 STATS_COMPACT_SPACING{20.0f, 10.0f};
constexpr float STATS_FULL_Y = 300.0f;
constexpr Vector2 STATS_FULL_CELL{330.0f, 88.0f};
constexpr Vector2 STATS_FULL_SPACING{20.0f, 14.0f};
constexpr float SHOP_GAP = (UIEndDay::WIDTH - UIEndDay::SHOP_SLOT_COUNT * ShopSlot::SIZE.x) / (UIEndDay::SHOP_SLOT_COUNT + 1);
constexpr float REROLL_Y = CONTENT_Y + ShopSlot::SIZE.y + 12.0f;
constexpr float REROLL_HEIGHT = 84.0f;
constexpr float INVENTORY_Y = REROLL_Y + REROLL_HEIGHT + 10.0f;
constexpr float CONTINUE_Y = 1122.0f;
constexpr float TIPS_Y = 1228.0f;
constexpr float GHOST_SIDE = 84.0f;
constexpr Vector2 SELL_HINT_SIZE{72.0f, 28.0f};
constexpr Color TAB_IDLE = ScreenStyle::PANEL_LIGHT;
constexpr const char* LOCKED_SPRITE = "icon_lock";
constexpr const char* UNLOCKED_SPRITE = "icon_unlock";

const std::vector<std::string> TIPS = {
    "Drag a weapon onto an equal one to merge them into one with an extra star.",
    "Lock the offers you like: they wait for you at the end of the next day.",
    "Sell weapons you have outgrown to make room and get coins back.",
    "Stars make weapons stronger; later days bring starred weapons to the shop.",
    "Every fifth day from day 10 a boss joins the fight.",
    "Coins left on the ground fly to you when the day ends.",
    "Items stack: owning two copies doubles their effect.",
    "Rerolling gets dearer each time; a Dice gives a free reroll every day.",
};

UiButton* TabButton(UiCanvas& canvas, GameObject* parent, const char* name, const char* label, float x) {
    return ScreenStyle::Button(canvas, parent, name, label,
                               UiPlace{{0.5f, 0.0f}, {x, TAB_Y}, {330.0f, TAB_HEIGHT}, {0.5f, 0.0f}}, TAB_IDLE,
                               ScreenStyle::HEADING_SIZE - 4.0f);
}

void Recalculate() {
    if (StatsController* stats = StatsController::Instance()) stats->CalculateAttribute();
}

size_t PendingCount() {
    const SkillController* skills = SkillController::Instance();
    return skills != nullptr ? skills->LstPendingUpgrade().size() : 0;
}

int32_t Coins() {
    const StatsController* stats = StatsController::Instance();
    return stats != nullptr ? stats->CurrentCoin() : 0;
}

const std::vector<std::shared_ptr<WeaponConfig>>& OwnedWeapons() {
    static const std::vector<std::shared_ptr<WeaponConfig>> none;
    const ItemController* items = ItemController::Instance();
    return items != nullptr && items->itemIngames != nullptr ? items->itemIngames->lstOwnedWeapon : none;
}

// Where the middle of a weapon slot sits in the inventory's frame.
Vector2 SlotCentre(const WeaponSlot& slot) {
    const auto* rect = slot.gameObject().GetComponent<RectTransform>();
    return rect->anchoredPosition() + Vector2{0.0f, WeaponSlot::SIDE * 0.5f};
}

}  // namespace

void UIEndDay::BuildUI() {
    IsGameplayUI = true;
    // Leaving this screen is only ever through Continue: the back key would strand the run between days.
    IsActiveBackButton = false;
    lstTips = TIPS;
    ScreenStyle::Child(canvas(), &gameObject(), "bg", UiPlace::Fill())->AddComponent<UiImage>(ScreenStyle::SCREEN);
    BuildHeaderAndTabs();
    BuildStatsTab();
    BuildItemTab();
    rewardPanel = canvas().CreateChild("SkillRewardPannel", &gameObject())->AddComponent<SkillRewardPannel>();
    rewardPanel->Build(canvas(), *this, SKILL_SLOT_COUNT - 1);
    BuildSkillCards();
    BuildBottom();
    BuildOverlays();
}

void UIEndDay::BuildHeaderAndTabs() {
    header = canvas().CreateChild("Header", &gameObject())->AddComponent<RunHeader>();
    header->Build(canvas());
    tabSkill = TabButton(canvas(), &gameObject(), "tabSkill", "SKILLS", -175.0f);
    tabItem = TabButton(canvas(), &gameObject(), "tabItem", "SHOP", 175.0f);
    tabSkill->onClick().Connect([this] { InitStats(); });
    tabItem->onClick().Connect([this] { InitItem(); });
}

void UIEndDay::BuildStatsTab() {
    statsPanel = ScreenStyle::Child(canvas(), &gameObject(), "StatsPanel", UiPlace::Fill());
    offersTitle = ScreenStyle::Child(canvas(), statsPanel, "offers",
                                     UiPlace{{0.5f, 0.0f}, {0.0f, CONTENT_Y}, {680.0f, 44.0f}, {0.5f, 0.0f}});
    ScreenStyle::Label(canvas(), offersTitle, "txtTitle", "LEVEL UP! CHOOSE A SKILL", UiPlace{{0.0f, 0.5f}, {0.0f, 0.0f}, {480.0f, 44.0f}, {0.0f, 0.5f}},
                       ScreenStyle::HEADING_SIZE - 6.0f, TextAlign::Left, ScreenStyle::COIN, true);
    txtPending = ScreenStyle::Label(canvas(), offersTitle, "txtPending", "", UiPlace{{1.0f, 0.5f}, {}, {190.0f, 44.0f}, {1.0f, 0.5f}},
                                    ScreenStyle::BODY_SIZE, TextAlign::Right, ScreenStyle::TEXT_DIM);
    statsTitle_ = &ScreenStyle::Label(canvas(), statsPanel, "txtStats", "YOUR STATS", UiPlace{{0.5f, 0.0f}, {0.0f, CONTENT_Y}, {680.0f, 44.0f}, {0.5f, 0.0f}},
                       ScreenStyle::HEADING_SIZE - 6.0f, TextAlign::Left, ScreenStyle::TEXT, true)
                       ->gameObject();
    GameObject* rows = ScreenStyle::Child(canvas(), statsPanel, "Rows",
                                          UiPlace{{0.5f, 0.0f}, {0.0f, STATS_FULL_Y}, {WIDTH, 500.0f}, {0.5f, 0.0f}});
    statsRows_ = rows->AddComponent<GridLayout>();
    statsRows_->SetColumns(2);
    lstStatsComponents = StatsComponent::BuildRows(canvas(), rows);
}

void UIEndDay::BuildItemTab() {
    itemPanel = ScreenStyle::Child(canvas(), &gameObject(), "ItemPanel", UiPlace::Fill());
    for (int32_t i = 0; i < SHOP_SLOT_COUNT; ++i) {
        const float x = SHOP_GAP + (ShopSlot::SIZE.x + SHOP_GAP) * static_cast<float>(i);
        GameObject* card = ScreenStyle::Child(canvas(), itemPanel, "ShopSlot" + std::to_string(i),
                                              UiPlace{{0.0f, 0.0f}, {x, CONTENT_Y}, ShopSlot::SIZE, {0.0f, 0.0f}});
        auto* slot = card->AddComponent<ShopSlot>();
        slot->Build(canvas(), *this);
        card->SetActive(false);
        lstShopSlot.push_back(slot);
    }
    btnLock = ScreenStyle::Button(canvas(), itemPanel, "btnLock", "LOCK",
                                  UiPlace{{0.0f, 0.0f}, {24.0f, REROLL_Y}, {210.0f, REROLL_HEIGHT}, {0.0f, 0.0f}},
                                  ScreenStyle::PANEL_LIGHT);
    ScreenStyle::Place(ScreenStyle::ButtonLabel(*btnLock)->gameObject(),
                       UiPlace{{0.0f, 0.5f}, {78.0f, 0.0f}, {120.0f, 50.0f}, {0.0f, 0.5f}});
    lockIcon = ScreenStyle::Icon(canvas(), &btnLock->gameObject(), "icon", UNLOCKED_SPRITE,
                                 UiPlace{{0.0f, 0.5f}, {22.0f, 0.0f}, {44.0f, 44.0f}, {0.0f, 0.5f}});
    btnLock->onClick().Connect([this] { ToggleLockItem(); });
    btnReroll = ScreenStyle::Button(canvas(), itemPanel, "btnReroll", "REROLL",
                                    UiPlace{{1.0f, 0.0f}, {-24.0f, REROLL_Y}, {340.0f, REROLL_HEIGHT}, {1.0f, 0.0f}},
                                    ScreenStyle::POSITIVE);
    ScreenStyle::Place(ScreenStyle::ButtonLabel(*btnReroll)->gameObject(),
                       UiPlace{{0.0f, 0.5f}, {78.0f, 0.0f}, {140.0f, 50.0f}, {0.0f, 0.5f}});
    ScreenStyle::Icon(canvas(), &btnReroll->gameObject(), "icon", "icon_reroll",
                      UiPlace{{0.0f, 0.5f}, {22.0f, 0.0f}, {44.0f, 44.0f}, {0.0f, 0.5f}});
    ScreenStyle::Icon(canvas(), &btnReroll->gameObject(), "coin", "icon_coin",
                      UiPlace{{1.0f, 0.5f}, {-20.0f, 0.0f}, {34.0f, 34.0f}, {1.0f, 0.5f}}, ScreenStyle::COIN);
    txtRerollPrice = ScreenStyle::Label(canvas(), &btnReroll->gameObject(), "txtPrice", "0",
                                        UiPlace{{1.0f, 0.5f}, {-62.0f, 0.0f}, {80.0f, 44.0f}, {1.0f, 0.5f}},
                                        ScreenStyle::HEADING_SIZE - 6.0f, TextAlign::Right, ScreenStyle::TEXT, true);
    btnReroll->onClick().Connect([this] { OnRerollClick(); });
    GameObject* view = ScreenStyle::Child(canvas(), itemPanel, "Inventory",
                                          UiPlace{{0.5f, 0.0f}, {0.0f, INVENTORY_Y}, {WIDTH, InventoryView::HEIGHT}, {0.5f, 0.0f}});
    inventory = view->AddComponent<InventoryView>();
    inventory->Build(canvas(), WEAPON_SLOT_COUNT);
    for (WeaponSlot* slot : inventory->lstWeaponSlot) slot->EnableDrag(*this);
    sellHint = &ScreenStyle::Panel(canvas(), view, "sellHint", UiPlace{{0.5f, 0.0f}, {}, SELL_HINT_SIZE, {0.5f, 1.0f}},
                                   ScreenStyle::ACCENT)
                    ->gameObject();
    ScreenStyle::Label(canvas(), sellHint, "label", "SELL", UiPlace::Fill(2.0f), ScreenStyle::SMALL_SIZE, TextAlign::Center,
                       ScreenStyle::TEXT, true);
    sellHint->SetActive(false);
    mergeHand = &ScreenStyle::Icon(canvas(), view, "mergeHand", std::string(ScreenStyle::CIRCLE_SPRITE),
                                   UiPlace{{0.5f, 0.0f}, {}, {56.0f, 56.0f}}, Color{1.0f, 1.0f, 1.0f, 0.85f})
                     ->gameObject();
    ScreenStyle::Icon(canvas(), mergeHand, "ring", std::string(ScreenStyle::CIRCLE_SPRITE), UiPlace{{0.5f, 0.5f}, {}, {30.0f, 30.0f}},
                      ScreenStyle::ACCENT);
    mergeHand->SetActive(false);
}

void UIEndDay::BuildSkillCards() {
    const float step = SkillSlot::SIZE.x + CARD_GAP;
    const float first = WIDTH * 0.5f - step * static_cast<float>(SKILL_SLOT_COUNT - 1) * 0.5f;
    for (int32_t i = 0; i < SKILL_SLOT_COUNT; ++i) {
        const Vector2 centre{first + step * static_cast<float>(i), CARDS_CENTRE_Y};
        GameObject* card = ScreenStyle::Child(canvas(), &gameObject(), "SkillSlot" + std::to_string(i),
                                              UiPlace{{0.0f, 0.0f}, centre, SkillSlot::SIZE});
        auto* slot = card->AddComponent<SkillSlot>();
        slot->Build(canvas(), *this);
        card->SetActive(false);
        lstSkillSlot.push_back(slot);
        cardPositions_.push_back(centre);
    }
}

void UIEndDay::BuildBottom() {
    btnContinue = ScreenStyle::Button(canvas(), &gameObject(), "btnContinue", "CONTINUE",
                                      UiPlace{{0.5f, 0.0f}, {0.0f, CONTINUE_Y}, {460.0f, 96.0f}, {0.5f, 0.0f}},
                                      ScreenStyle::ACCENT, ScreenStyle::HEADING_SIZE);
    ScreenStyle::Icon(canvas(), &btnContinue->gameObject(), "icon", "icon_play",
                      UiPlace{{1.0f, 0.5f}, {-30.0f, 0.0f}, {44.0f, 44.0f}, {1.0f, 0.5f}});
    btnContinue->onClick().Connect([this] { OnContinue(); });
    GameObject* strip = ScreenStyle::Child(canvas(), &gameObject(), "Tips",
                                           UiPlace{{0.5f, 0.0f}, {0.0f, TIPS_Y}, {WIDTH, 44.0f}, {0.5f, 0.0f}});
    tips = strip->AddComponent<TipsTicker>();
    tips->text = ScreenStyle::Label(canvas(), strip, "txtTips", "", UiPlace{{0.5f, 0.5f}, {}, {WIDTH, 40.0f}},
                                    ScreenStyle::SMALL_SIZE + 2.0f, TextAlign::Center, ScreenStyle::TEXT_DIM);
}

void UIEndDay::BuildOverlays() {
    dragGhost = ScreenStyle::Icon(canvas(), &gameObject(), "dragGhost", "", UiPlace{{0.0f, 0.0f}, {}, {GHOST_SIDE, GHOST_SIDE}});
    dragGhost->gameObject().SetActive(false);
    weaponReward = canvas().CreateChild("PanelWeaponReward", &gameObject())->AddComponent<PanelWeaponReward>();
    weaponReward->Build(canvas(), *this);
    popupInfoItem = canvas().CreateChild("PopupInfoItem", &gameObject())->AddComponent<PopupInfoItem>();
    popupInfoItem->onSold = [this] { InitItem(); };
    popupInfoItem->sellHintOn = [this] { return buyFullSlot; };
}

// A second end of day reported while the shop is open would hand out fresh free offers.
void UIEndDay::Show() {
    if (IsShown() && !continued_) return;
    ++openingId_;
    continued_ = false;
    adsBuyCount = 0;
    UIBase::Show();
}

void UIEndDay::InitUI() {
    showInter = false;
    popupInfoItem->Hide();
    rewardPanel->Close();
    ResolvePending();
    header->Refresh();
    coinListener_.Dispose();
    coinListener_ = engine().events().SubscribeDisposable(Constant::ON_COINS_CHANGE_IN_GAME,
                                                          [this](const EventPayload&) { header->RefreshCoins(); });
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
    tabSkill->gameObject().GetComponent<UiImage>()->SetColor(skills ? ScreenStyle::ACCENT : TAB_IDLE);
    tabItem->gameObject().GetComponent<UiImage>()->SetColor(skills ? TAB_IDLE : ScreenStyle::ACCENT);
    statsPanel->SetActive(skills);
    itemPanel->SetActive(!skills);
}

void UIEndDay::ShowOffers(bool shown) {
    offersTitle->SetActive(shown);
    statsTitle_->SetActive(!shown);
    for (SkillSlot* card : lstSkillSlot) card->gameObject().SetActive(shown);
    const Vector2 cell = shown ? STATS_COMPACT_CELL : STATS_FULL_CELL;
    const Vector2 spacing = shown ? STATS_COMPACT_SPACING : STATS_FULL_SPACING;
    statsRows_->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition(
        {0.0f, shown ? STATS_COMPACT_Y : STATS_FULL_Y});
    statsRows_->SetCellSize(cell);
    statsRows_->SetSpacing(spacing);
    statsRows_->SetPadding({(WIDTH - 2.0f * cell.x - spacing.x) * 0.5f, 0.0f});
}

void UIEndDay::InitStats() {
    selectedSkill = false;
    SelectTab(true);
    rewardPanel->Close();
    tabItem->gameObject().SetActive(false);
    Recalculate();
    for (size_t i = 0; i < lstSkillSlot.size(); ++i) {
        RectTransform* rect = lstSkillSlot[i]->gameObject().GetComponent<RectTransform>();
        engine().scheduler().KillTweens(rect);
        rect->SetAnchoredPosition(cardPositions_[i]);
    }
    for (StatsComponent* row : lstStatsComponents) row->InitUI();
    const size_t pending = PendingCount();
    if (pending == 0) {
        btnContinue->gameObject().SetActive(true);
        ShowOffers(false);
        tabItem->gameObject().SetActive(true);
        return;
    }
    btnContinue->gameObject().SetActive(false);
    ShowOffers(true);
    txtPending->SetText(fmt::format("{} level-up{} left", pending, pending == 1 ? "" : "s"));
    const std::vector<LevelUpSkill> offers = SkillController::Instance()->GetRandomSkill();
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
    if (selectedSkill || skills == nullptr || skills->LstPendingUpgrade().empty()) return;
    skills->AddSkill(card.cachedSkill, false);
    selectedSkill = true;
    ++skillCount;
    for (SkillSlot* other : lstSkillSlot) other->gameObject().SetActive(false);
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
    StopRoutine(hintCheck_);
    hintCheck_ = StartRoutine(MergeHintNextFrame());
}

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
    const bool locked = LockOn();
    ScreenStyle::SetSprite(*lockIcon, locked ? LOCKED_SPRITE : UNLOCKED_SPRITE);
    ScreenStyle::ButtonLabel(*btnLock)->SetText(locked ? "LOCKED" : "LOCK");
    btnLock->gameObject().GetComponent<UiImage>()->SetColor(locked ? ScreenStyle::COIN : ScreenStyle::PANEL_LIGHT);
}

void UIEndDay::RefreshReroll() {
    const ItemController* items = ItemController::Instance();
    const int32_t price = items != nullptr ? items->GetRerollPrice() : 0;
    txtRerollPrice->SetText(std::to_string(price));
    const bool enabled = price < Coins() && !LockOn();
    btnReroll->SetInteractable(enabled);
    btnReroll->gameObject().GetComponent<UiImage>()->SetColor(enabled ? ScreenStyle::POSITIVE : ScreenStyle::DISABLED);
}

void UIEndDay::OnRerollClick() {
    const ItemController* items = ItemController::Instance();
    if (items == nullptr || LockOn() || items->GetRerollPrice() >= Coins()) return;
    Reroll(false);
    InitItem();
}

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
    if (items == nullptr || VisibleShopSlots() == 0) return;
    if (LockOn()) {
        items->UnlockAllSlot();
    } else {
        for (const ShopSlot* card : lstShopSlot) {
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
    if (weaponCount >= Constant::WEAPON_COUNT_TO_SHOW_LUCKY && weapon->stars <= ShopOffer::SHOP_MAX_STARS) {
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
    if (showInter) {
        StartNextDay();
        return;
    }
    showInter = true;
    const int32_t opening = openingId_;
    run->ShowInterAds([this, opening] {
        if (opening == openingId_ && !continued_) StartNextDay();
    });
}

void UIEndDay::StartNextDay() {
    continued_ = true;
    // The lucky upgrade's weapon must be owned before the day mounts the weapons.
    ResolvePending();
    CancelDrag();
    Hide();
    if (RunControl* run = RunControl::Instance()) run->StartWave();
}

void UIEndDay::ResolvePending() {
    weaponReward->NoThanks();
}

void UIEndDay::AfterHideAction() {
    ResolvePending();
    rewardPanel->Close();
    CancelDrag();
    handMove_.Kill();
    coinListener_.Dispose();
}

void UIEndDay::PickupSlot(WeaponSlot& slot) {
    if (draggingSlot != nullptr || slot.weapon() == nullptr) return;
    draggingSlot = &slot;
    dragGhost->gameObject().SetActive(true);
    dragGhost->SetSprite(slot.icon->sprite());
    dragGhost->SetColor(Color::White());
    dragGhost->rectTransform().SetSize(slot.icon->rectTransform().size());
    slot.SetLifted(true);
    Update();
}

void UIEndDay::SelectTarget(WeaponSlot& slot) {
    if (draggingSlot == nullptr || &slot == draggingSlot) return;
    if (targetSlot != nullptr) targetSlot->SetHighlight(false);
    targetSlot = &slot;
    slot.SetHighlight(true);
}

void UIEndDay::ClearTarget(WeaponSlot& slot) {
    if (targetSlot != &slot) return;
    slot.SetHighlight(false);
    targetSlot = nullptr;
}

void UIEndDay::DropSlot(UiDropTarget* target) {
    if (draggingSlot == nullptr) return;
    WeaponSlot* dropped = SlotOf(target);
    ItemController* items = ItemController::Instance();
    const std::shared_ptr<WeaponConfig> picked = draggingSlot->weapon();
    if (dropped != nullptr && dropped != draggingSlot && dropped->weapon() != nullptr && picked != nullptr &&
        items != nullptr) {
        items->MergeWeapon(picked, dropped->weapon());
    }
    CancelDrag();
    InitItem();
}

WeaponSlot* UIEndDay::SlotOf(const UiDropTarget* target) const {
    if (target == nullptr) return nullptr;
    for (WeaponSlot* slot : inventory->lstWeaponSlot) {
        if (slot->dropTarget == target) return slot;
    }
    return nullptr;
}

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
    dragGhost->rectTransform().SetAnchoredPosition(held.center() - Vector2{frame.x, frame.y});
}

Routine UIEndDay::MergeHintNextFrame() {
    co_await NextFrame();
    CheckMergeHint();
}

void UIEndDay::CheckMergeHint() {
    handMove_.Kill();
    for (WeaponSlot* slot : inventory->lstWeaponSlot) slot->SetHighlight(false);
    const auto& weapons = OwnedWeapons();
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
        handMove_ = engine()
                        .scheduler()
                        .TweenFloat(0.0f, 1.0f, MERGE_HINT_SECONDS,
                                    [hand, start, end](float t) { hand->SetAnchoredPosition(Vector2::Lerp(start, end, t)); })
                        .SetLoops(-1)
                        .SetUpdate(true)
                        .SetLink(*mergeHand);
        showMergeTut = true;
        buyFullSlot = false;
        sellHint->SetActive(false);
        return;
    }
    mergeHand->SetActive(false);
    showMergeTut = false;
}

void UIEndDay::OnBuyFullSlot() {
    if (UIManager* manager = UIManager::Instance()) manager->ShowTextFullSlot();
    if (showMergeTut) return;
    const auto& weapons = OwnedWeapons();
    size_t weakest = weapons.size();
    int32_t lowest = 0;
    for (size_t i = 0; i < weapons.size() && i < inventory->lstWeaponSlot.size(); ++i) {
        const int32_t score = weapons[i]->stars + 2 * static_cast<int32_t>(weapons[i]->rarity);
        if (weakest == weapons.size() || score < lowest) {
            weakest = i;
            lowest = score;
        }
    }
    if (weakest == weapons.size()) return;
    buyFullSlot = true;
    sellHint->SetActive(true);
    // Along the bottom edge inside the slot, where a weapon worth selling shows few stars.
    WeaponSlot& slot = *inventory->lstWeaponSlot[weakest];
    slot.SetHighlight(true);
    sellHint->GetComponent<RectTransform>()->SetAnchoredPosition(
        slot.gameObject().GetComponent<RectTransform>()->anchoredPosition() + Vector2{0.0f, WeaponSlot::SIDE - 4.0f});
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
    return items != nullptr && items->IsLockSlot();
}
