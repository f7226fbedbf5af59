// The authored catalogues of assets/data. The first byte picks the catalogue; the rest is its text,
// read on top of the shipped catalogues that come before it, as the game loads them.
#include <vector>

#include "FuzzSupport.h"
#include "data/GameData.h"

namespace {

const std::vector<GameData>& Predecessors() {
    static const std::vector<GameData> states = [] {
        const std::string dataDir = AssetPaths::DataDir(fuzz::ShippedAssetDir());
        std::vector<GameData> loaded(1);
        for (size_t i = 0; i + 1 < GameData::CatalogueCount(); ++i) {
            GameData next = loaded.back();
            std::string error;
            const std::string text =
                fuzz::ReadFile(std::filesystem::path(dataDir) / GameData::CatalogueFile(i));
            fuzz::Require(GameData::LoadCatalogue(i, text, fuzz::ShippedTexts(), next, error),
                          "the shipped catalogues load");
            loaded.push_back(std::move(next));
        }
        return loaded;
    }();
    return states;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    Predecessors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t index = data[0] % GameData::CatalogueCount();
    GameData state = Predecessors()[index];
    std::string error;
    if (!GameData::LoadCatalogue(index, fuzz::Text(data + 1, size - 1), fuzz::ShippedTexts(), state, error)) {
        fuzz::Require(error.starts_with(std::string(GameData::CatalogueFile(index)) + ": "),
                      "a refusal names the catalogue file");
    }
    return 0;
}
