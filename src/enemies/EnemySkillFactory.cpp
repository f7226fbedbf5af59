/*
 * Builds the child object that carries one attack skill of an enemy. Add creates the child, has
 * AddBehaviour turn the configured type into a component, and configures that component. Only then
 * does it attach the optional parts, a detection circle and a bullet base.
 */
#include "enemies/EnemySkillFactory.h"

#include <string>

#include "core/Constant.h"
#include "enemies/ButcherSkill.h"
#include "enemies/CallHuckBusterSkill.h"
#include "enemies/EnemyChargeSkill.h"
#include "enemies/EnemyEggSpawn.h"
#include "enemies/EnemyShotToPlayerSkill.h"
#include "enemies/EnemySlasherSkill.h"
#include "enemies/EnemySpawnerSkill.h"
#include "enemies/EnemySpeedIncreaseSkill.h"
#include "enemies/EnemyTeleportSkill.h"
#include "enemies/EnemyVSlashSkill.h"
#include "enemies/InvokerSkill.h"
#include "enemies/KagenBunshinSkill.h"
#include "enemies/KingSpawnSkill.h"
#include "enemies/MonkSkill.h"
#include "enemies/PredatorSkill.h"
#include "enemies/RhinoSkill.h"
#include "enemies/SpidermanSkill.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

// Each value maps to the component class of the same name, so a new skill needs both its include
// and a case here. The switch has no default label, which lets a compiler warn about an enum value
// without a case.
EnemyAttackSkill* EnemySkillFactory::AddBehaviour(GameObject& go, EEnemySkill type) {
    switch (type) {
        case EEnemySkill::EnemyShotToPlayerSkill:
            return go.AddComponent<EnemyShotToPlayerSkill>();
        case EEnemySkill::EnemyChargeSkill:
            return go.AddComponent<EnemyChargeSkill>();
        case EEnemySkill::EnemySlasherSkill:
            return go.AddComponent<EnemySlasherSkill>();
        case EEnemySkill::EnemyVSlashSkill:
            return go.AddComponent<EnemyVSlashSkill>();
        case EEnemySkill::EnemySpeedIncreaseSkill:
            return go.AddComponent<EnemySpeedIncreaseSkill>();
        case EEnemySkill::EnemyTeleportSkill:
            return go.AddComponent<EnemyTeleportSkill>();
        case EEnemySkill::EnemySpawnerSkill:
            return go.AddComponent<EnemySpawnerSkill>();
        case EEnemySkill::EnemyEggSpawn:
            return go.AddComponent<EnemyEggSpawn>();
        case EEnemySkill::PredatorSkill:
            return go.AddComponent<PredatorSkill>();
        case EEnemySkill::RhinoSkill:
            return go.AddComponent<RhinoSkill>();
        case EEnemySkill::ButcherSkill:
            return go.AddComponent<ButcherSkill>();
        case EEnemySkill::InvokerSkill:
            return go.AddComponent<InvokerSkill>();
        case EEnemySkill::MonkSkill:
            return go.AddComponent<MonkSkill>();
        case EEnemySkill::KingSpawnSkill:
            return go.AddComponent<KingSpawnSkill>();
        case EEnemySkill::KagenBunshinSkill:
            return go.AddComponent<KagenBunshinSkill>();
        case EEnemySkill::CallHuckBusterSkill:
            return go.AddComponent<CallHuckBusterSkill>();
        case EEnemySkill::SpidermanSkill:
            return go.AddComponent<SpidermanSkill>();
    }
    // Reached by a value that no case handles; Add passes the null on, so its caller must check
    // the result.
    return nullptr;
}

EnemyAttackSkill* EnemySkillFactory::Add(Scene& scene, GameObject& enemy, const EnemySkillConfig& config,
                                         int index) {
    GameObject* go = scene.CreateGameObject("skill" + std::to_string(index), &enemy.transform());
    // The detection layer meets only the player's.
    go->SetLayer(Constant::CollisionLayerIndex("EnemyImpactZone"));
    EnemyAttackSkill* skill = AddBehaviour(*go, config.type);
    if (skill == nullptr) return nullptr;
    // Configure runs before enemyRange is assigned, so an override must not count on the circle
    // being there.
    skill->Configure(config, scene);
    // detectRange is a diameter: 6 gives a circle of radius 3. Zero or less adds no circle.
    if (config.detectRange > 0.0f) {
        skill->enemyRange = go->AddComponent<CircleCollider2D>(config.detectRange * 0.5f);
        skill->enemyRange->SetIsTrigger(true);
    }
    // The cast tests the object rather than config.type, so a class derived from PredatorSkill
    // would get its bullet base too.
    if (auto* predator = dynamic_cast<PredatorSkill*>(skill))
        predator->bulletBase = &scene.CreateGameObject("bulletBase", &go->transform())->transform();
    return skill;
}
