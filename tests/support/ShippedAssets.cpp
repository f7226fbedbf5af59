/*
 * Loads the assets in stages, stopping at the first refusal with its message in error; Shipped
 * does this once, on first use.
 */
#include "support/ShippedAssets.h"

#include "data/AssetPaths.h"

ShippedAssets::ShippedAssets() {
    if (!AssetPaths::Resolve("", assetDir, error)) return;
    const std::string dataDir = AssetPaths::DataDir(assetDir);
    texts = std::make_unique<Localization>();
    // Order matters: GameData takes the texts, and CheckSprites compares data and sprites loaded
    // before it.
    if (!texts->LoadFile(std::string(assetDir).append("/").append(Localization::DEFAULT_FILE), error) ||
        !GameData::Load(dataDir, *texts, data, error) || !MusicLibrary::Load(assetDir, music, error) ||
        !GameScene::LoadSprites(dataDir, sprites, error) || !GameScene::CheckSprites(data, sprites, error))
        return;
    clips = GameScene::DescribeClips(data);
}

const ShippedAssets& Shipped() {
    static const ShippedAssets assets;
    return assets;
}
