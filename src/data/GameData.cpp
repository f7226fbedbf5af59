/*
 * Loads the catalogues by walking one table, in which each row pairs a file name with a function
 * that reads it and a function that sums it up. Load runs the rows in order into a private
 * GameData and hands it over only when the last row has succeeded, while LoadCatalogue runs a
 * single row on text already in memory, straight into the caller's object. Both go through
 * ReadCatalogue, which turns the reader's state into a result and an error text. Summary walks the
 * same table in a separate display order, so the position of a row matters to both.
 */
#include "data/GameData.h"

#include <array>

#include "data/AssetReader.h"

namespace {

std::string Count(size_t count, const char* what) {
    return std::to_string(count) + " " + what;
}

// One authored file: how to read it into the catalogues, and what it contributes to the summary.
// A new catalogue is one more row; a row may rely on every row above it.
struct Catalogue {
    const char* file;
    // Returns nothing: a problem is recorded in the AssetReader behind root, and ReadCatalogue
    // asks the reader afterwards. The lambdas below capture nothing, so they convert to plain
    // function pointers and the table can be constexpr.
    void (*read)(const JsonValue& root, GameData& data);
    std::string (*summary)(const GameData& data);
};

// Row order is load order and follows the references: sprites need sounds, weapons need items and
// sprites, characters need weapons, enemies need sprites, spawns need enemies and waves, and the
// tutorial needs enemies. Moving a row shifts the indexes used by DISPLAY_ORDER in Summary. A new
// row needs its index added there too, because an initialiser left out becomes 0 and would print
// the skills twice.
constexpr std::array<Catalogue, 16> CATALOGUES = {{
    {"skills.json", [](const JsonValue& root, GameData& d) { DataSkill::Read(root, d.dataSkill); },
     [](const GameData& d) { return Count(d.dataSkill.dicSkillConfig.size(), "skills"); }},
    {"rates.json", [](const JsonValue& root, GameData& d) { DataRate::Read(root, d.dataRate); },
     [](const GameData& d) {
         return Count(d.dataRate.dicRateItem.size(), "item rate days") + ", " +
                Count(d.dataRate.dicRateSkill.size(), "skill rate levels");
     }},
    {"costs.json", [](const JsonValue& root, GameData& d) { DataCost::Read(root, d.dataCost); },
     [](const GameData& d) {
         return Count(d.dataCost.dicUpgradeCharacter.size(), "character upgrade costs");
     }},
    {"items.json", [](const JsonValue& root, GameData& d) { DataItem::Read(root, d.dataItem); },
     [](const GameData& d) { return Count(d.dataItem.dictItem.Size(), "items"); }},
    {"sounds.json", [](const JsonValue& root, GameData& d) { DataSound::Read(root, d.dataSound); },
     [](const GameData& d) { return Count(d.dataSound.clips.Size(), "sound clips"); }},
    {"sprite_catalogue.json",
     [](const JsonValue& root, GameData& d) { DataSprite::Read(root, d.dataSound, d.dataSprite); },
     [](const GameData& d) {
         return Count(d.dataSprite.effectTemplates.size(), "effects") + ", " +
                Count(d.dataSprite.pickupTemplates.size(), "pickups");
     }},
    {"weapons.json",
     [](const JsonValue& root, GameData& d) {
         DataWeapon::Read(root, d.dataItem, d.dataSprite, d.dataWeapon);
     },
     [](const GameData& d) { return Count(d.dataWeapon.dicWeapon.Size(), "weapons"); }},
    {"characters.json",
     [](const JsonValue& root, GameData& d) { DataCharacter::Read(root, d.dataWeapon, d.dataCharacter); },
     [](const GameData& d) { return Count(d.dataCharacter.dicCharacter.size(), "characters"); }},
    {"waves.json", [](const JsonValue& root, GameData& d) { DataWave::Read(root, d.dataWave); },
     [](const GameData& d) { return Count(d.dataWave.dicWaveConfig.size(), "wave days"); }},
    {"enemies.json",
     [](const JsonValue& root, GameData& d) { DataEnemy::Read(root, d.dataSprite, d.dataEnemy); },
     [](const GameData& d) {
         return Count(d.dataEnemy.EnemyCount(), "enemies") + ", " + Count(d.dataEnemy.BossCount(), "bosses") +
                ", " + Count(d.dataEnemy.SkillKindCount(), "enemy skills");
     }},
    {"spawns.json",
     [](const JsonValue& root, GameData& d) { DataSpawn::Read(root, d.dataEnemy, d.dataWave, d.dataSpawn); },
     [](const GameData& d) {
         return Count(d.dataSpawn.lstWaveSpawnSet.size(), "day spawn tables") + ", " +
                Count(d.dataSpawn.lstEndlessSpawnSet.size(), "endless spawn tables");
     }},
    {"player.json", [](const JsonValue& root, GameData& d) { DataPlayerUnit::Read(root, d.dataPlayerUnit); },
     [](const GameData& d) { return Count(d.dataPlayerUnit.arms.size(), "player arms"); }},
    {"arena.json", [](const JsonValue& root, GameData& d) { DataArena::Read(root, d.dataArena); },
     [](const GameData& d) {
         // The casts drop any fraction, so a width of 12.5 is shown as 12.
         return "arena " + std::to_string(static_cast<int>(d.dataArena.width)) + "x" +
                std::to_string(static_cast<int>(d.dataArena.height));
     }},
    {"weather.json", [](const JsonValue& root, GameData& d) { WeatherData::Read(root, d.dataWeather); },
     [](const GameData& d) { return Count(d.dataWeather.lstWeatherConfig.size(), "weathers"); }},
    {"gifts.json", [](const JsonValue& root, GameData& d) { DataGift::Read(root, d.dataGift); },
     [](const GameData& d) { return Count(d.dataGift.wheelSegments.size(), "wheel segments"); }},
    {"tutorial.json",
     [](const JsonValue& root, GameData& d) { DataTutorial::Read(root, d.dataEnemy, d.dataTutorial); },
     [](const GameData& d) { return Count(d.dataTutorial.tutorialSteps.size(), "tutorial steps"); }},
}};

// The state is tested twice: first so that a file that failed to load is not read, then to catch
// what the read itself reported. `error` is written only on failure.
bool ReadCatalogue(const Catalogue& catalogue, AssetReader& reader, GameData& data, std::string& error) {
    if (reader.Ok()) catalogue.read(reader.Root(), data);
    if (reader.Ok()) return true;
    error = reader.Error();
    return false;
}

}  // namespace

bool GameData::Load(const std::string& dataDir, const Localization& texts, GameData& out,
                    std::string& error) {
    // Filled in place of `out`, so that a failure in a late row discards the earlier ones and
    // leaves the caller's data as it was.
    GameData data;
    for (const Catalogue& catalogue : CATALOGUES) {
        // Each file gets its own reader, so the error state and the file name in messages belong
        // to that file alone. The reader is given the address of texts, not a copy.
        AssetReader reader(catalogue.file, &texts);
        reader.LoadFile(dataDir);
        if (!ReadCatalogue(catalogue, reader, data, error)) return false;
    }
    out = std::move(data);
    // Removes a message left over from an earlier call, so success goes with an empty error.
    error.clear();
    return true;
}

size_t GameData::CatalogueCount() {
    return CATALOGUES.size();
}

// The index is not checked here; it must be below CatalogueCount.
const char* GameData::CatalogueFile(size_t index) {
    return CATALOGUES[index].file;
}

// Call it with ascending indexes on the same `data`, since a row looks up its references in what
// the earlier rows stored there. Success leaves `error` as it was, unlike Load.
bool GameData::LoadCatalogue(size_t index, std::string_view text, const Localization& texts, GameData& data,
                             std::string& error) {
    const Catalogue& catalogue = CATALOGUES[index];
    AssetReader reader(catalogue.file, &texts);
    reader.LoadText(text);
    return ReadCatalogue(catalogue, reader, data, error);
}

std::string GameData::Summary() const {
    // Loading follows the references; the summary leads with what a person looks for first.
    constexpr std::array<size_t, CATALOGUES.size()> DISPLAY_ORDER = {7,  6,  3, 0,  1,  2, 8,  9,
                                                                     10, 11, 5, 12, 13, 4, 14, 15};
    std::string text = "data ok: ";
    for (size_t i = 0; i < DISPLAY_ORDER.size(); ++i) {
        if (i > 0) text += ", ";
        // The first entry is 7, so the characters lead, followed by weapons (6) and items (3).
        text += CATALOGUES[DISPLAY_ORDER[i]].summary(*this);
    }
    return text;
}
