#pragma once

#include <memory>
#include <string>

#include "data/GameData.h"
#include "data/MusicLibrary.h"
#include "game/GameScene.h"
#include "platform/Localization.h"
#include "platform/SpriteCache.h"

// What the application reads from the repository's assets before it builds a scene: the catalogues,
// the sprites, the effect clips, the music and the English texts. A test program reads them
// once and every world of the program shares them; a test that needs another locale makes its own,
// which stands in for these texts while it lives.
struct ShippedAssets {
    ShippedAssets();
    ShippedAssets(const ShippedAssets&) = delete;
    ShippedAssets& operator=(const ShippedAssets&) = delete;

    std::string assetDir;
    GameData data;
    SpriteCache sprites;
    GameScene::SoundClips clips;
    MusicLibrary music;
    std::unique_ptr<Localization> texts;
    // Empty when everything loaded; otherwise the first refusal, naming its file.
    std::string error;
};

const ShippedAssets& Shipped();
