#pragma once

#include <memory>

#include "platform/Engine.h"
#include "stats/SkillInGame.h"

// What the run's numbers ask of the skill controller: the owned skills shared with the run record and
// their share of the totals. The skill controller, which sits above the statistics, serves it through
// the world.
class RunSkills {
public:
    static RunSkills* Instance() { return Engine::Current<RunSkills>(); }

    virtual void NewGame() = 0;
    virtual void Load(std::shared_ptr<SkillInGame> data) = 0;
    virtual void CalculateAttribute() const = 0;
    // Null before a run's skills exist.
    virtual const std::shared_ptr<SkillInGame>& IngameSkillData() const = 0;

protected:
    RunSkills() = default;
    ~RunSkills() = default;
};
