#include "support/ShippedAssets.h"

#include "data/AssetPaths.h"
#include "data/AssetReader.h"

namespace {
constexpr const char* SPRITES_FILE = "sprites.json";

bool LoadSprites(const std::string& dataDir, SpriteCache& sprites, std::string& error) {
    AssetReader reader(SPRITES_FILE);
    if (!reader.LoadFile(dataDir)) {
        error = reader.Error();
        return false;
    }
    if (sprites.LoadJson(*reader.Root().Node(), error)) return true;
    error = std::string(SPRITES_FILE).append(": ").append(error);
    return false;
}
}  // namespace

ShippedAssets::ShippedAssets() {
    if (!AssetPaths::Resolve("", assetDir, error)) return;
    const std::string dataDir = AssetPaths::DataDir(assetDir);
    texts = std::make_unique<Localization>();
    if (!texts->LoadFile(std::string(assetDir).append("/").append(Localization::DEFAULT_FILE), error) ||
        !GameData::Load(dataDir, *texts, data, error) || !MusicLibrary::Load(assetDir, music, error) ||
        !LoadSprites(dataDir, sprites, error) || !GameScene::CheckSprites(data, sprites, error))
        return;
    clips = GameScene::SynthesizeClips(data);
}

const ShippedAssets& Shipped() {
    static const ShippedAssets assets;
    return assets;
}
