/*
 * Keeps sprites by name, and every route in ends at Define. Text goes to the streaming reader
 * first; a document it refuses is parsed in full and walked record by record, so that each bad
 * sprite can be reported while the good ones are still defined. Define gives each texture a
 * callback that rasterises the definition.
 */
#include "platform/SpriteCache.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/JsonHelpers.h"
#include "platform/ShapeRasterizer.h"
#include "platform/SpriteDocumentReader.h"

const Sprite& SpriteCache::Define(const std::string& name, SpriteDefinition definition) {
    auto shared = std::make_shared<const SpriteDefinition>(std::move(definition));
    // The callback shares ownership of the definition, so the shapes last as long as the callback
    // is kept.
    auto texture = std::make_shared<Texture>(
        shared->width, shared->height, [shared](Image& out) { out = ShapeRasterizer::Rasterize(*shared); });
    // Assigned in place, so a pointer that Find gave out earlier now shows the new sprite.
    Sprite& sprite = sprites_[name];
    sprite = Sprite(std::move(texture), shared->pixelsPerUnit, shared->pivot);
    return sprite;
}

bool SpriteCache::LoadJson(const nlohmann::json& document, std::string& error) {
    error.clear();
    if (!document.is_object()) {
        error = "sprites: must be an object of sprite definitions by name";
        return false;
    }
    for (const auto& [name, record] : document.items()) {
        SpriteDefinition definition;
        std::string problem;
        if (SpriteDefinition::FromJson(record, name, definition, problem)) {
            Define(name, std::move(definition));
            continue;
        }
        if (!error.empty()) error += '\n';
        error += problem;
    }
    // A failed FromJson leaves non-empty text in problem, so an empty error means every record was
    // good.
    return error.empty();
}

bool SpriteCache::LoadJsonText(std::string_view text, std::string& error) {
    error.clear();
    if (LoadGoodText(text)) return true;
    std::optional<nlohmann::json> document = JsonParse(text, &error);
    if (!document) {
        error = "sprites: " + error;
        return false;
    }
    return LoadJson(*document, error);
}

bool SpriteCache::LoadGoodText(std::string_view text) {
    std::optional<SpriteDocumentReader::Definitions> definitions = SpriteDocumentReader::Read(text);
    if (!definitions) return false;
    for (auto& [name, definition] : *definitions) Define(name, std::move(definition));
    return true;
}

const Sprite* SpriteCache::Find(const std::string& name) const {
    auto found = sprites_.find(name);
    return found == sprites_.end() ? nullptr : &found->second;
}
