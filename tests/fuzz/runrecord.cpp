// The stored run record (inventory, weapons, skills) as the game reads it back, checked against the
// shipped catalogues. A record that is accepted must survive a save and a second read unchanged.
#include "FuzzSupport.h"
#include "data/GameData.h"
#include "platform/MemoryPrefStore.h"
#include "stats/IngameDataStore.h"

namespace {
constexpr const char* KEY = "run";

const GameData& Shipped() {
    static const GameData data = [] {
        GameData loaded;
        std::string error;
        fuzz::Require(
            GameData::Load(AssetPaths::DataDir(fuzz::ShippedAssetDir()), fuzz::ShippedTexts(), loaded, error),
            "the shipped catalogues load");
        return loaded;
    }();
    return data;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    Shipped();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryPrefStore prefs;
    const IngameDataStore store(prefs, KEY, Shipped().dataItem, Shipped().dataWeapon);
    const std::string text(fuzz::Text(data, size));
    prefs.SetString(KEY, text);
    std::unique_ptr<IngameData> record = store.Read();
    if (record == nullptr) {
        fuzz::Require(!store.Has(), "a refused record leaves its key");
        fuzz::Require(
            prefs.GetString(std::string(KEY) + std::string(IngameDataStore::BACKUP_INFIX) + "1", "") == text,
            "a refused record is kept aside whole");
        return 0;
    }
    const nlohmann::json saved = ToJson(*record);
    store.Write(*record);
    std::unique_ptr<IngameData> again = store.Read();
    fuzz::Require(again != nullptr, "a saved run record reads back");
    fuzz::Require(ToJson(*again) == saved, "a saved run record reads back unchanged");
    return 0;
}
