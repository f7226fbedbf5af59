#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/EnumInfo.h"

// The attack skill kinds an enemy template may carry: the ordinary ones, then the bosses' own.
enum class EEnemySkill : int32_t {
    EnemyShotToPlayerSkill = 0,
    EnemyChargeSkill = 1,
    EnemySlasherSkill = 2,
    EnemyVSlashSkill = 3,
    EnemySpeedIncreaseSkill = 4,
    EnemyTeleportSkill = 5,
    EnemySpawnerSkill = 6,
    EnemyEggSpawn = 7,
    PredatorSkill = 8,
    RhinoSkill = 9,
    ButcherSkill = 10,
    InvokerSkill = 11,
    MonkSkill = 12,
    KingSpawnSkill = 13,
    KagenBunshinSkill = 14,
    CallHuckBusterSkill = 15,
    SpidermanSkill = 16,
};

template <>
struct EnumInfo<EEnemySkill> {
    static constexpr std::string_view TYPE_NAME = "EEnemySkill";
    static constexpr int32_t FIRST = 0;
    static constexpr std::array<std::string_view, 17> NAMES = {
        "EnemyShotToPlayerSkill",
        "EnemyChargeSkill",
        "EnemySlasherSkill",
        "EnemyVSlashSkill",
        "EnemySpeedIncreaseSkill",
        "EnemyTeleportSkill",
        "EnemySpawnerSkill",
        "EnemyEggSpawn",
        "PredatorSkill",
        "RhinoSkill",
        "ButcherSkill",
        "InvokerSkill",
        "MonkSkill",
        "KingSpawnSkill",
        "KagenBunshinSkill",
        "CallHuckBusterSkill",
        "SpidermanSkill",
    };
};
