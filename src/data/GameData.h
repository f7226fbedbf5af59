#pragma once

#include <string>
#include <string_view>

#include "data/DataArena.h"
#include "data/DataCharacter.h"
#include "data/DataCost.h"
#include "data/DataEnemy.h"
#include "data/DataGift.h"
#include "data/DataItem.h"
#include "data/DataPlayerUnit.h"
#include "data/DataRate.h"
#include "data/DataSkill.h"
#include "data/DataSound.h"
#include "data/DataSpawn.h"
#include "data/DataSprite.h"
#include "data/DataTutorial.h"
#include "data/DataWave.h"
#include "data/DataWeapon.h"
#include "data/WeatherData.h"

class Localization;

// Every authored catalogue of the game, loaded and cross-checked together. The game never starts on
// broken data: Load either fills everything or reports the first problem.
class GameData {
public:
    DataSkill dataSkill;
    DataRate dataRate;
    DataCost dataCost;
    DataItem dataItem;
    DataWeapon dataWeapon;
    DataCharacter dataCharacter;
    DataWave dataWave;
    DataEnemy dataEnemy;
    DataSpawn dataSpawn;
    DataPlayerUnit dataPlayerUnit;
    DataSprite dataSprite;
    DataArena dataArena;
    WeatherData dataWeather;
    DataSound dataSound;
    DataGift dataGift;
    DataTutorial dataTutorial;

    // Reads the catalogues from dataDir (the assets' data folder) in a fixed order, each checked
    // against those before it and its text keys against the English `texts`. On failure `error` is
    // "file: json-path: message" and `out` is untouched.
    static bool Load(const std::string& dataDir, const Localization& texts, GameData& out,
                     std::string& error);

    // The catalogue files in load order; the catalogue at `index` (below CatalogueCount) may refer to
    // any before it.
    static size_t CatalogueCount();
    static const char* CatalogueFile(size_t index);
    // Reads one catalogue's text into `data`, which holds those before it. On failure `error` is
    // "file: json-path: message" and `data` may be partly filled.
    static bool LoadCatalogue(size_t index, std::string_view text, const Localization& texts, GameData& data,
                              std::string& error);

    // "data ok: 10 skills, ..., 20 wave days": what was loaded, for the data check command.
    std::string Summary() const;
};
