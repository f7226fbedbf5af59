#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/EEnemySkill.h"
#include "platform/Ease.h"

// One summon of a monk: which kind, and how many of it.
struct SpawnSet {
    std::string enemy;
    int32_t enemyCount = 0;
};

// The template values of one attack skill of an enemy kind. Every kind reads the common part and the
// fields of its own row; template references are names (enemy kinds, enemy bullets, zones, ropes,
// effects) resolved when the skill first acts.
struct EnemySkillConfig {
    EEnemySkill type = EEnemySkill::EnemyShotToPlayerSkill;

    std::string bulletPrefabs;
    // Diameter of the detection circle; 0 for skills that never wait for the player to come near.
    float detectRange = 0.0f;
    bool ignorePushBack = false;
    bool randomInterval = false;
    float interval = 3.0f;
    float minInterval = 1.0f;
    float maxInterval = 5.0f;
    float skillPlayTime = 0.0f;

    // Shooting.
    float randomAngle = 0.0f;
    int32_t bulletNumb = 0;
    float shotInterval = 0.0f;
    // Charging.
    Ease chargeCurve = Ease::Linear;
    float chargeSpeed = 0.0f;
    float chargeRange = 0.0f;
    // Slashes and zones.
    std::string slashPrefabs;
    int32_t slashCount = 0;
    std::string zoneDamagePrefabs;
    float zoneDamageScale = 1.0f;
    int32_t aroundNumb = 0;
    float aroundDistance = 0.0f;
    int32_t aroundPlayerNumb = 0;
    float aroundPlayerDistance = 0.0f;
    // Teleport.
    float cooldown = 3.0f;
    float DistanceTele = 2.0f;
    std::string smokeFx;
    // Summons.
    std::string enemyPrefabs;
    int32_t packNumb = 0;
    std::vector<SpawnSet> lstSpawnSet;
    std::string enemyToSpawn;
    int32_t numberSpawn = 6;
    std::string spawnFx;
    float distanceToSpawn = 2.0f;
    float percentHpToSpawn = 0.3f;
    std::string shadowPrefabs;
    std::string fxSkill;
    int32_t shadowNumb = 3;
    std::string huckBuster;
    std::string fxExplose1;
    std::string fxExplose2;
    float timeDrop = 0.5f;
    // Orbiting bullets of the predator.
    std::string aroundBulletPrefabs;
    int32_t aroundBulletNumb = 0;
    float bulletDistance = 0.0f;
    float rotateSpeed = 0.0f;
    // The rope a boss swings in on.
    std::string spidermanRopePrefabs;
    float offsetPos = 2.0f;
};
