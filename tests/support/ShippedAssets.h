#pragma once

#include <string>

#include "data/GameData.h"
#include "data/MusicLibrary.h"
#include "game/GameScene.h"
#include "platform/SpriteCache.h"

// What the application reads from the repository's assets before it builds a scene: the catalogues,
// the sprites, the synthesised effect clips and the music. A test program reads them once and every
// world of the program shares them. The language file is left out: a loaded Localization is reached
// process-wide, so it would translate the texts of every later case of the program.
struct ShippedAssets {
    ShippedAssets();
    ShippedAssets(const ShippedAssets&) = delete;
    ShippedAssets& operator=(const ShippedAssets&) = delete;

    std::string assetDir;
    GameData data;
    SpriteCache sprites;
    GameScene::SoundClips clips;
    MusicLibrary music;
    // Empty when everything loaded; otherwise the first refusal, naming its file.
    std::string error;
};

const ShippedAssets& Shipped();
