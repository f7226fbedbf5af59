#include "app/ShopPilot.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/WidgetPresser.h"
#include "data/WeaponConfig.h"
#include "platform/GameObject.h"
#include "progression/ItemController.h"
#include "progression/ItemIngame.h"
#include "progression/SkillController.h"
#include "screens/ShopSlot.h"
#include "screens/SkillSlot.h"
#include "screens/UIEndDay.h"
#include "stats/StatsController.h"

namespace {
const std::string SCREEN = "UIEndDay/";
const std::string SHOP = SCREEN + "ItemPanel/";
// Rerolls per visit, and the coins kept back after one so the day's shopping is not spent on luck.
constexpr int MAX_REROLLS = 3;
constexpr int REROLL_RESERVE = 60;
constexpr int MAX_STARS = 5;
// A weapon is worth more while the arms are not all filled.
constexpr int FEW_WEAPONS = 4;

// A person's rough idea of what helps most, best first.
constexpr std::array<EBaseAttribute, 10> SKILL_PREFERENCE = {
    EBaseAttribute::Damage,     EBaseAttribute::AttackSpeed, EBaseAttribute::Hp,
    EBaseAttribute::Armor,      EBaseAttribute::HpRegen,     EBaseAttribute::CritChance,
    EBaseAttribute::LifeLeech,  EBaseAttribute::MoveSpeed,   EBaseAttribute::Evasion,
    EBaseAttribute::AttackRange};

int Rank(EItemRarity rarity) {
    return static_cast<int>(rarity) * 10;
}

const std::vector<std::shared_ptr<WeaponConfig>>* OwnedWeapons() {
    ItemController* items = ItemController::Instance();
    if (items == nullptr || items->itemIngames == nullptr) return nullptr;
    return &items->itemIngames->lstOwnedWeapon;
}

bool Owns(const WeaponConfig& weapon) {
    const auto* owned = OwnedWeapons();
    if (owned == nullptr) return false;
    return std::any_of(owned->begin(), owned->end(), [&](const auto& w) {
        return w->ID == weapon.ID && w->stars == weapon.stars && w->stars < MAX_STARS;
    });
}
}  // namespace

void ShopPilot::StartVisit() {
    drag_.reset();
    rerolls_ = 0;
    lockTried_ = false;
}

ShopPilot::Move ShopPilot::Act(WidgetPresser& presser, UIEndDay& screen) {
    drag_.reset();
    // Offers are read once the cards have stopped rolling.
    auto rolling = [](const auto* card) { return card->IsRolling(); };
    if (std::any_of(screen.lstShopSlot.begin(), screen.lstShopSlot.end(), rolling) ||
        std::any_of(screen.lstSkillSlot.begin(), screen.lstSkillSlot.end(), rolling)) {
        return Move::None;
    }
    if (Panels(presser) || ChooseSkill(presser, screen)) return Move::Pressed;
    if (Merge(presser)) return Move::Dragging;
    if (Buy(presser, screen) || Lock(presser, screen) || Reroll(presser)) return Move::Pressed;
    return presser.Tap(SCREEN + "btnContinue") ? Move::Continued : Move::None;
}

// Adverts that give something for nothing are worth watching; an info popup left open is closed.
bool ShopPilot::Panels(WidgetPresser& presser) {
    for (const char* path : {"SkillRewardPannel/btnTakeAll", "SkillRewardPannel/btnX2",
                             "SkillRewardPannel/btnNoThanks", "PanelWeaponReward/panel/btnTakeReward",
                             "PanelWeaponReward/panel/btnNoThanks", "PopupInfoItem/btnClose"}) {
        if (presser.Tap(SCREEN + path)) return true;
    }
    return false;
}

bool ShopPilot::ChooseSkill(WidgetPresser& presser, UIEndDay& screen) {
    if (SkillController::Instance()->LstPendingUpgrade().empty()) return false;
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(screen.lstSkillSlot.size()); ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return Value(*screen.lstSkillSlot[static_cast<size_t>(a)]) >
               Value(*screen.lstSkillSlot[static_cast<size_t>(b)]);
    });
    for (int i : order) {
        if (presser.Tap(SCREEN + "SkillSlot" + std::to_string(i) + "/btnSelect")) return true;
    }
    return false;
}

int ShopPilot::Value(const SkillSlot& card) {
    const LevelUpSkill& skill = card.cachedSkill;
    auto it = std::find(SKILL_PREFERENCE.begin(), SKILL_PREFERENCE.end(), skill.attributeType);
    return Rank(skill.rarity) + static_cast<int>(SKILL_PREFERENCE.end() - it);
}

// Two equal weapons below five stars: the later one is dragged onto the earlier.
bool ShopPilot::Merge(WidgetPresser& presser) {
    const auto* owned = OwnedWeapons();
    if (owned == nullptr) return false;
    for (size_t target = 0; target < owned->size(); ++target) {
        for (size_t picked = target + 1; picked < owned->size(); ++picked) {
            const WeaponConfig& a = *(*owned)[target];
            const WeaponConfig& b = *(*owned)[picked];
            if (a.ID != b.ID || a.stars != b.stars || a.stars >= MAX_STARS) continue;
            auto from = presser.CenterOf(SHOP + "Inventory/WeaponSlot" + std::to_string(picked));
            auto to = presser.CenterOf(SHOP + "Inventory/WeaponSlot" + std::to_string(target));
            if (!from || !to) return false;
            drag_ = Drag{*from, *to};
            return true;
        }
    }
    return false;
}

int ShopPilot::Value(const ShopSlot& card) {
    if (const auto& weapon = card.currentWeapon()) {
        const auto* owned = OwnedWeapons();
        int count = owned != nullptr ? static_cast<int>(owned->size()) : 0;
        int value = Rank(weapon->rarity) + weapon->stars * 5;
        if (Owns(*weapon)) value += 15;
        if (count < FEW_WEAPONS) value += 20;
        return value;
    }
    if (const auto& item = card.currentItem()) return Rank(item->rarity);
    return -1;
}

// The best offer first: paid if the coins allow, by advert when the offer is rare enough to be worth it.
bool ShopPilot::Buy(WidgetPresser& presser, UIEndDay& screen) {
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(screen.lstShopSlot.size()); ++i) order.push_back(i);
    auto value = [&](int i) { return Value(*screen.lstShopSlot[static_cast<size_t>(i)]); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return value(a) > value(b); });
    for (int i : order) {
        if (value(i) < 0) continue;
        const std::string card = SHOP + "ShopSlot" + std::to_string(i) + "/";
        if (presser.Tap(card + "btnBuy")) return true;
        if (value(i) >= Rank(EItemRarity::Rare) && presser.Tap(card + "btnAds")) return true;
    }
    return false;
}

// A Mythic or Legend offer out of reach is kept for the next visit.
bool ShopPilot::Lock(WidgetPresser& presser, UIEndDay& screen) {
    if (lockTried_ || screen.LockOn()) return false;
    for (const ShopSlot* card : screen.lstShopSlot) {
        if (!card->gameObject().activeInHierarchy() || Value(*card) < Rank(EItemRarity::Mythic)) continue;
        lockTried_ = true;
        return presser.Tap(SHOP + "btnLock");
    }
    return false;
}

bool ShopPilot::Reroll(WidgetPresser& presser) {
    StatsController* stats = StatsController::Instance();
    if (rerolls_ >= MAX_REROLLS || stats->CurrentCoin() < stats->CurrentRerollCost() + REROLL_RESERVE)
        return false;
    if (!presser.Tap(SHOP + "btnReroll")) return false;
    ++rerolls_;
    return true;
}
