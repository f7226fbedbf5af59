#pragma once

#include "data/EnemySkillConfig.h"

class EnemyAttackSkill;
class GameObject;
class Scene;

// Puts one attack skill on an enemy being built: its own child object at the enemy's centre, holding the
// skill and, for skills that wait for the player, the detection circle.
class EnemySkillFactory {
public:
    static EnemyAttackSkill* Add(Scene& scene, GameObject& enemy, const EnemySkillConfig& config, int index);

private:
    static EnemyAttackSkill* AddBehaviour(GameObject& go, EEnemySkill type);
};
