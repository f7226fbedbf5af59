/*
 * Turns the parsed spawns file into a DataSpawn and checks it against the enemies and the wave
 * days, so both of those must be read first. Ordinary and boss ids go through the same lookup,
 * with a flag for the kind expected. The loops over lists stop once FileOk is false, so after a
 * failure later entries can be absent. Boss ids are appended, so out should arrive with an empty
 * lstBoss.
 */
#include "data/DataSpawn.h"

#include "data/DataEnemy.h"
#include "data/DataWave.h"
#include "data/JsonObject.h"

namespace {

// Day tables send ordinary kinds; the boss list names bosses only.
std::string ReadEnemyId(const JsonValue& value, const DataEnemy& enemies, bool boss) {
    std::string id = value.AsNonEmptyString();
    // A value that is not a usable string skips the lookup, so it is not reported again as an
    // unknown enemy.
    if (!value.IsString() || id.empty()) return id;
    const EnemyDataConfig* enemy = enemies.Find(id);
    if (enemy == nullptr) {
        value.Fail("unknown enemy \"" + id + "\"");
    } else if (enemy->isBoss != boss) {
        value.Fail("\"" + id + (boss ? "\" is not a boss" : "\" is a boss: bosses come from lstBoss"));
    }
    return id;
}

WaveSpawnSet ReadTable(const JsonValue& value, const DataEnemy& enemies) {
    JsonObject object = value.AsObject();
    WaveSpawnSet table;
    const JsonValue sets = object.Field("lstSpawnSet");
    const size_t count = sets.ArraySize();
    // A day whose table is empty would have nothing to send.
    if (count == 0 && !sets.IsMissing() && sets.FileOk()) sets.Fail("must not be empty");
    for (size_t i = 0; i < count && sets.FileOk(); ++i) {
        JsonObject entry = sets.At(i).AsObject();
        EnemySpawnSet set;
        set.enemy = ReadEnemyId(entry.Field("enemy"), enemies, false);
        set.packNumb = entry.Field("packNumb").AsIntInRange(1, DataSpawn::MAX_PACK_NUMB, 1);
        set.spawnRandomly = entry.Optional("spawnRandomly").AsBool(false);
        // The call takes no list of names, so what counts as known comes from the reads above it;
        // read a new field before this line.
        entry.RejectUnknownFields();
        table.lstSpawnSet.push_back(std::move(set));
    }
    object.RejectUnknownFields();
    return table;
}

std::vector<WaveSpawnSet> ReadTables(const JsonValue& list, const DataEnemy& enemies) {
    std::vector<WaveSpawnSet> tables;
    const size_t count = list.ArraySize();
    for (size_t i = 0; i < count && list.FileOk(); ++i) tables.push_back(ReadTable(list.At(i), enemies));
    return tables;
}

}  // namespace

void DataSpawn::Read(const JsonValue& root, const DataEnemy& enemies, const DataWave& waves, DataSpawn& out) {
    JsonObject file = root.AsObject();
    out.spawnOffset = file.Field("spawnOffset").AsPositiveFloat(out.spawnOffset);
    out.markAnimTime = file.Field("markAnimTime").AsPositiveFloat(out.markAnimTime);
    const JsonValue interval = file.Field("markAnimInterval");
    out.markAnimInterval = interval.AsPositiveFloat(out.markAnimInterval);
    // Equality passes. With markAnimTime 2 an interval of 0.25 gives 8 half-blinks, while 2.5
    // would outlast the mark.
    if (interval.FileOk() && out.markAnimInterval > out.markAnimTime) {
        interval.Fail("must not exceed markAnimTime, or the mark would never blink");
    }

    const JsonValue days = file.Field("lstWaveSpawnSet");
    out.lstWaveSpawnSet = ReadTables(days, enemies);
    // Tables are matched to days by position, so 20 wave days need exactly 20 tables. The loop may
    // have cut the list short in a failed file, so the sizes are compared only while FileOk holds.
    if (days.FileOk() && out.lstWaveSpawnSet.size() != waves.dicWaveConfig.size()) {
        days.Fail("expected one table per wave day (" + std::to_string(waves.dicWaveConfig.size()) +
                  "), got " + std::to_string(out.lstWaveSpawnSet.size()));
    }
    const JsonValue endless = file.Field("lstEndlessSpawnSet");
    out.lstEndlessSpawnSet = ReadTables(endless, enemies);
    if (endless.FileOk() && !endless.IsMissing() && out.lstEndlessSpawnSet.empty()) {
        endless.Fail("must not be empty: the days past the table draw from it");
    }

    const JsonValue bosses = file.Field("lstBoss");
    const size_t bossCount = bosses.ArraySize();
    for (size_t i = 0; i < bossCount && bosses.FileOk(); ++i)
        out.lstBoss.push_back(ReadEnemyId(bosses.At(i), enemies, true));
    file.RejectUnknownFields();
}
