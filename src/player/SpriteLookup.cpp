/*
 * Turns the cache's nullable pointer into a sprite returned by value, so callers have no null to
 * check.
 */
#include "player/SpriteLookup.h"

#include "platform/DebugCustom.h"
#include "platform/SpriteCache.h"

Sprite SpriteLookup::Find(const SpriteCache& sprites, const std::string& name) {
    const Sprite* sprite = sprites.Find(name);
    if (sprite == nullptr) {
        DebugCustom::LogWarning("No sprite named " + name);
        return {};
    }
    return *sprite;
}
