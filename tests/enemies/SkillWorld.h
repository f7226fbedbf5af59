#pragma once

#include <string>
#include <utility>

#include "enemies/EnemyAttackSkill.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemySpawnMark.h"
#include "enemies/EnemySpriteController.h"
#include "enemies/EnemyWorld.h"
#include "enemies/EnemyZoneDamage.h"
#include "platform/SpriteRenderer.h"

// An arena where test kinds carry one attack skill each, built on the shipped bullets and zones. The
// player stands at the origin and takes hits (its hit-point loss is what the tests read).
// On EnemyWorld rather than TestWorld, for the same reasons.
class SkillWorld : public EnemyWorld {
protected:
    // A standing kind with one skill and its numbers; the day's damage multiplier still applies.
    const Template& Armed(const std::string& id, const EnemySkillConfig& skill, SkillStats numbers = {},
                          float hp = 1000.0f, bool boss = false) {
        EnemyDataConfig config = Config(id, hp, 0.0f);
        config.isBoss = boss;
        config.bossName = boss ? id : "";
        config.enemyStats.Damage = 0.0f;
        config.enemyStats.Skills = {numbers};
        config.skills = {skill};
        return Kind(config);
    }

    static EnemySkillConfig Skill(EEnemySkill type) {
        EnemySkillConfig skill;
        skill.type = type;
        return skill;
    }

    // The skill of a freshly spawned enemy, as its own type.
    template <class T>
    static T* SkillOf(Enemy* enemy, size_t index = 0) {
        return enemy != nullptr && index < enemy->skills.size() ? dynamic_cast<T*>(enemy->skills[index])
                                                                : nullptr;
    }

    float Lost() const { return PLAYER_HP - player->currentHp; }
    float DayDamage(float base) const { return base * run->GetDamageMultiple(); }
    size_t Marks() const { return pooler->ActiveCount(std::string(EnemySpawnMark::TEMPLATE_NAME)); }
    size_t Bullets() const { return spawner->listEnemyBullet.size(); }
    size_t Zones() const { return spawner->listZoneDamage.size(); }
    static Color Tint(const Enemy* enemy) { return enemy->enemySpriteController->spr->GetColor(); }
    void MovePlayer(float x, float y) { player->transform().SetPosition({x, y, 0.0f}); }
};
