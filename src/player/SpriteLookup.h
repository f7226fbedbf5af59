#pragma once

#include <string>

#include "platform/Sprite.h"

class SpriteCache;

// The templates of the player, its visuals and weapons copy their sprites out of the catalogue.
class SpriteLookup {
public:
    // An empty sprite, with a warning, when the catalogue has none of that name.
    static Sprite Find(const SpriteCache& sprites, const std::string& name);
};
