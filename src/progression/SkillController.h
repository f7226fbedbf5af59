#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/DataRate.h"
#include "data/DataSkill.h"
#include "data/LevelUpSkill.h"
#include "services/Singleton.h"
#include "stats/RunSkills.h"
#include "stats/SkillInGame.h"

// Experience, level-ups waiting for their reward, the skill offers and the skills owned in the run.
class GameData;

class SkillController : public Singleton<SkillController>, public RunSkills {
public:
    using Singleton<SkillController>::Instance;

    static constexpr int OFFER_COUNT = 3;
    // Room for more level-ups than a day brings, made up front so a level-up in mid-fight allocates
    // nothing.
    static constexpr size_t PENDING_ROOM = 64;

    void OnAwake() override;
    void OnDestroyed() override;

    const DataRate* dataRate = nullptr;
    const DataSkill* dataSkill = nullptr;
    // Points the catalogue fields above at the loaded game data.
    void UseCatalogues(const GameData& data);
    float lvl1Exp = 20.0f;
    // Levels reached and not yet rewarded, oldest first.
    std::vector<int32_t> lstPendingUpgrade;
    float nextLevelExp = 0.0f;
    std::shared_ptr<SkillInGame> ingameData;

    void NewGame() override;
    void Load(std::shared_ptr<SkillInGame> data) override;
    void StartWave() { lstPendingUpgrade.clear(); }
    // At most one level per gain: the surplus waits in currentExp for the next gain.
    void AddExp(int32_t val);
    void LevelUp();
    void GetNextExp();
    // Three offers with distinct stats for the oldest pending level.
    std::vector<LevelUpSkill> GetRandomSkill() const;
    void AddSkill(const LevelUpSkill& skill, bool free);
    void CalculateAttribute() const override;

    int32_t CurrentLevel() const { return ingameData != nullptr ? ingameData->currentLevel : 0; }
    float CurrentExp() const { return ingameData != nullptr ? ingameData->currentExp : 0.0f; }
    float NextLevelExp() const { return nextLevelExp; }
    const std::vector<int32_t>& LstPendingUpgrade() const { return lstPendingUpgrade; }
    const std::shared_ptr<SkillInGame>& IngameSkillData() const override { return ingameData; }

private:
    SkillInGame& Data();

};
