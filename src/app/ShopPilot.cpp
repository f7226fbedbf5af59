#include "app/ShopPilot.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/WidgetPresser.h"
#include "data/WeaponConfig.h"
#include "platform/GameObject.h"
#include "progression/ItemController.h"
#include "progression/SkillController.h"
#include "screens/ShopSlot.h"
#include "screens/SkillSlot.h"
#include "screens/UIEndDay.h"
#include "stats/ItemIngame.h"
#include "stats/StatsController.h"

namespace {
const std::string SCREEN = "UIEndDay/";
const std::string SHOP = SCREEN + "ItemPanel/";
// Rerolls per visit, and the coins kept back after one so the day's shopping is not spent on luck.
constexpr int MAX_REROLLS = 3;
constexpr int REROLL_RESERVE = 60;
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

const ItemIngame* Inventory() {
    const ItemController* items = ItemController::Instance();
    return items != nullptr ? items->itemIngames.get() : nullptr;
}

// An owned copy it would merge with.
bool HasPartner(const WeaponConfig& weapon) {
    const ItemIngame* inventory = Inventory();
    if (inventory == nullptr) return false;
    const auto& owned = inventory->lstOwnedWeapon;
    return std::any_of(owned.begin(), owned.end(), [&](const auto& w) { return w->MergesWith(weapon); });
}
int Value(const SkillSlot& card) {
    const LevelUpSkill& skill = card.cachedSkill;
    auto it = std::find(SKILL_PREFERENCE.begin(), SKILL_PREFERENCE.end(), skill.attributeType);
    return Rank(skill.rarity) + static_cast<int>(SKILL_PREFERENCE.end() - it);
}

int Value(const ShopSlot& card) {
    if (const auto& weapon = card.currentWeapon()) {
        const ItemIngame* inventory = Inventory();
        int count = inventory != nullptr ? static_cast<int>(inventory->lstOwnedWeapon.size()) : 0;
        int value = Rank(weapon->rarity) + weapon->stars * 5;
        if (HasPartner(*weapon)) value += 15;
        if (count < FEW_WEAPONS) value += 20;
        return value;
    }
    if (const auto& item = card.currentItem()) return Rank(item->rarity);
    return -1;
}

struct Ranked {
    int value = 0;
    int index = 0;
};

// The cards' indices, the most valuable first; equal ones keep their order on screen.
template <class Card>
std::vector<Ranked> BestFirst(const std::vector<Card*>& cards) {
    std::vector<Ranked> ranked;
    for (int i = 0; i < static_cast<int>(cards.size()); ++i)
        ranked.push_back({Value(*cards[static_cast<size_t>(i)]), i});
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.value > b.value; });
    return ranked;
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
    for (const Ranked& card : BestFirst(screen.lstSkillSlot)) {
        if (presser.Tap(SCREEN + "SkillSlot" + std::to_string(card.index) + "/btnSelect")) return true;
    }
    return false;
}

// The later of two equal weapons is dragged onto the earlier.
bool ShopPilot::Merge(WidgetPresser& presser) {
    const ItemIngame* inventory = Inventory();
    std::optional<ItemIngame::MergePair> pair =
        inventory != nullptr ? inventory->FindMergePair() : std::nullopt;
    if (!pair) return false;
    auto from = presser.CenterOf(SHOP + "Inventory/WeaponSlot" + std::to_string(pair->picked));
    auto to = presser.CenterOf(SHOP + "Inventory/WeaponSlot" + std::to_string(pair->target));
    if (!from || !to) return false;
    drag_ = Drag{*from, *to};
    return true;
}

// The best offer first: paid if the coins allow, by advert when the offer is rare enough to be worth it.
bool ShopPilot::Buy(WidgetPresser& presser, UIEndDay& screen) {
    for (const Ranked& offer : BestFirst(screen.lstShopSlot)) {
        if (offer.value < 0) continue;
        const std::string card = SHOP + "ShopSlot" + std::to_string(offer.index) + "/";
        if (presser.Tap(card + "btnBuy")) return true;
        if (offer.value >= Rank(EItemRarity::Rare) && presser.Tap(card + "btnAds")) return true;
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
