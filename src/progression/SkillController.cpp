/*
 * Turns experience into levels and levels into owned skills. A gain that reaches the threshold
 * queues the new level and raises an event; offers are rolled for the front of that queue, and
 * adding a skill that is not free removes that entry. The threshold is derived from the current
 * level, so it is recomputed whenever the run data or the level changes.
 */
#include "progression/SkillController.h"

#include <array>
#include <utility>

#include "core/Constant.h"
#include "data/GameData.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "services/Helper.h"
#include "services/SoundManager.h"
#include "stats/StatsController.h"

void SkillController::OnAwake() {
    lstPendingUpgrade.reserve(PENDING_ROOM);
    engine().registry().Set<RunSkills>(this);
}

void SkillController::OnDestroyed() {
    engine().registry().Release<RunSkills>(this);
}

void SkillController::NewGame() {
    lstPendingUpgrade.clear();
    ingameData = std::make_shared<SkillInGame>();
    GetNextExp();
}

void SkillController::Load(std::shared_ptr<SkillInGame> data) {
    ingameData = std::move(data);
    // Rebuilds the threshold from the loaded level, or from level 0 when data is null.
    GetNextExp();
}

void SkillController::AddExp(int32_t val) {
    const StatsController* stats = StatsController::Instance();
    const float bonus = stats != nullptr ? stats->ExpIncrease.Value() : 0.0f;
    // Fetched before the comparison below, since it may create the run data and with it the first
    // threshold.
    SkillInGame& data = Data();
    // The bonus is a percentage: 25 with a gain of 10 adds 12.5.
    data.currentExp += (bonus + 100.0f) * static_cast<float>(val) / 100.0f;
    if (data.currentExp >= nextLevelExp) LevelUp();
}

void SkillController::LevelUp() {
    SkillInGame& data = Data();
    data.currentLevel += 1;
    lstPendingUpgrade.push_back(data.currentLevel);
    // Subtracts the threshold just reached, so this must come before GetNextExp replaces it: 23
    // points against 20 leave 3 towards the next level.
    data.currentExp -= nextLevelExp;
    GetNextExp();
    Helper::PlayFxUpgrade();
    // The upgrade sound is shared with every purchase; the fight's own fanfare tells a level apart.
    SoundManager::Play(&SoundManager::levelUpSfx);
    Engine::Instance()->events().Emit(Constant::ON_LEVEL_UP);
}

// Summed step by step rather than multiplied, so every level needs exactly the same float on every run.
void SkillController::GetNextExp() {
    const int32_t level = CurrentLevel();
    const float step = lvl1Exp * static_cast<float>(level / 10 + 1);
    nextLevelExp = lvl1Exp;
    // The step grows every ten levels and applies to the whole sum: with lvl1Exp at 20, level 9
    // needs 20 + 9 * 20 = 200 and level 10 needs 20 + 10 * 40 = 420.
    for (int32_t i = 0; i < level; ++i) nextLevelExp += step;
}

std::vector<LevelUpSkill> SkillController::GetRandomSkill() const {
    std::vector<LevelUpSkill> offers;
    if (dataRate == nullptr || dataSkill == nullptr) return offers;
    int32_t level = CurrentLevel();
    if (lstPendingUpgrade.empty()) {
        DebugCustom::LogWarning("Skill offers asked without a pending level: using the current level");
    } else {
        // Only read, so asking again rolls for the same level until AddSkill takes it off.
        level = lstPendingUpgrade.front();
    }
    Helper::WeightMap<EItemRarity> weights;
    for (const auto& [rarity, weight] : dataRate->GetLevelSkillRate(level).dicRate)
        weights.emplace_back(rarity, weight);
    auto attributes = Helper::GetListEnum<EBaseAttribute>();
    Random& random = Engine::Instance()->random();
    offers.reserve(OFFER_COUNT);
    for (int i = 0; i < OFFER_COUNT && !attributes.empty(); ++i) {
        const EItemRarity rarity = Helper::From(weights);
        const auto index = static_cast<size_t>(random.Range(0, static_cast<int>(attributes.size())));
        const EBaseAttribute attribute = attributes[index];
        attributes.erase(attributes.begin() + static_cast<std::ptrdiff_t>(index));
        offers.emplace_back(attribute, rarity, dataSkill->GetSkillValue(attribute, rarity));
    }
    return offers;
}

void SkillController::AddSkill(const LevelUpSkill& skill, bool free) {
    Data().lstOwnedSkill.push_back(skill);
    // A free skill leaves the queue alone, so it does not use up a waiting reward.
    if (!free && !lstPendingUpgrade.empty()) lstPendingUpgrade.erase(lstPendingUpgrade.begin());
}

void SkillController::CalculateAttribute() const {
    StatsController* stats = StatsController::Instance();
    if (stats == nullptr || ingameData == nullptr) return;
    for (const LevelUpSkill& skill : ingameData->lstOwnedSkill)
        stats->AddAttribute(skill.attributeType, skill.valueIncrease);
}

SkillInGame& SkillController::Data() {
    if (ingameData == nullptr) {
        ingameData = std::make_shared<SkillInGame>();
        GetNextExp();
    }
    return *ingameData;
}

void SkillController::UseCatalogues(const GameData& data) {
    dataRate = &data.dataRate;
    dataSkill = &data.dataSkill;
}
