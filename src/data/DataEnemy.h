#pragma once

#include <string_view>

#include "data/EnemyDataConfig.h"
#include "data/JsonValue.h"
#include "data/OrderedMap.h"

// enemies.json: every enemy kind in authored order, keyed by id.
class DataEnemy {
public:
    OrderedMap<EnemyDataConfig> dicEnemy;

    const EnemyDataConfig* Find(std::string_view id) const { return dicEnemy.Find(id); }

    static void Read(const JsonValue& root, DataEnemy& out);
};
