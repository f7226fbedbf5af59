#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "platform/Sprite.h"
#include "platform/SpriteDefinition.h"

// The named procedural sprites. Each is rasterised once, the first time a backend that draws needs its
// pixels; headless, none is rasterised, yet every sprite's size and pivot are known from its definition.
class SpriteCache {
public:
    // Adds or replaces a sprite; earlier copies of a replaced sprite keep drawing the old picture.
    const Sprite& Define(const std::string& name, SpriteDefinition definition);
    // Reads an object whose members are sprite definitions by name. Good ones are defined; each bad one
    // adds a line "<name>: <member>: <problem>" to error. Returns whether every one was good.
    bool LoadJson(const nlohmann::json& document, std::string& error);
    // Tries LoadGoodText first; only a document it refuses is parsed whole, for LoadJson to say why.
    bool LoadJsonText(std::string_view text, std::string& error);
    // Defines every sprite of a document read in one streaming pass, when the document and every
    // definition in it are good, and returns true; otherwise defines nothing and returns false.
    bool LoadGoodText(std::string_view text);

    // Null when no sprite has that name.
    const Sprite* Find(const std::string& name) const;
    size_t size() const { return sprites_.size(); }

private:
    std::unordered_map<std::string, Sprite> sprites_;
};
