#pragma once

#include <string_view>

#include "data/EnemyBulletConfig.h"
#include "data/EnemyDataConfig.h"
#include "data/EnemyRopeConfig.h"
#include "data/EnemyZoneConfig.h"
#include "data/JsonValue.h"
#include "data/OrderedMap.h"

struct DataSprite;

// enemies.json: every enemy kind and boss in authored order keyed by id, and the projectiles, hazard
// zones and ropes their skills use.
class DataEnemy {
public:
    OrderedMap<EnemyDataConfig> dicEnemy;
    OrderedMap<EnemyBulletConfig> dicEnemyBullet;
    OrderedMap<EnemyZoneConfig> dicEnemyZone;
    OrderedMap<EnemyRopeConfig> dicEnemyRope;

    const EnemyDataConfig* Find(std::string_view id) const { return dicEnemy.Find(id); }
    // Ordinary kinds and bosses counted apart, and the distinct skill kinds all of them carry.
    size_t EnemyCount() const;
    size_t BossCount() const;
    size_t SkillKindCount() const;

    // Effect names are checked against the sprite catalogue, which is read first.
    static void Read(const JsonValue& root, const DataSprite& sprites, DataEnemy& out);
};
