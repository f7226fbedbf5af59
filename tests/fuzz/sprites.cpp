// sprites.json through the sprite definitions and, for small images, the rasteriser that draws them.
#include <nlohmann/json.hpp>

#include <map>

#include "FuzzSupport.h"
#include "platform/JsonHelpers.h"
#include "platform/ShapeRasterizer.h"
#include "platform/SpriteCache.h"
#include "platform/SpriteDefinition.h"
#include "platform/SpriteDocumentReader.h"

namespace {
// Big images are legal but slow to draw; drawing small ones exercises the same shape code.
constexpr int MAX_DRAWN_PIXELS = 128 * 128;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    SpriteCache cache;
    std::string error;
    const bool loaded = cache.LoadJsonText(text, error);
    fuzz::Require(loaded == error.empty(), "a refusal always says why");
    // The same text goes through the quick reader and a full JSON parse, so that the two can be
    // held against each other record by record below.
    std::optional<SpriteDocumentReader::Definitions> quick = SpriteDocumentReader::Read(text);
    std::optional<nlohmann::json> document = JsonParse(text);
    const bool object = document && document->is_object();
    fuzz::Require(!quick || object, "the quick reader takes only a well-formed object");
    if (!object) return 0;
    std::map<std::string, const SpriteDefinition*> quickByName;
    if (quick) {
        // The map holds pointers into quick, which must stay unchanged while the loop below uses
        // them. If a name came twice the later entry would win, as it does in the parsed document.
        for (const auto& [name, definition] : *quick) quickByName[name] = &definition;
    }
    for (const auto& [name, record] : document->items()) {
        SpriteDefinition definition;
        std::string problem;
        if (!SpriteDefinition::FromJson(record, name, definition, problem)) {
            // One bad record is enough for the quick reader to refuse the whole document, while
            // the loop goes on to check that the cache still has the good ones.
            fuzz::Require(!quick, "the quick reader takes only what the thorough one takes");
            continue;
        }
        fuzz::Require(!quick || *quickByName.at(name) == definition, "both readers make the same definition");
        fuzz::Require(cache.Find(name) != nullptr, "every good definition is defined");
        // A 128 by 128 image has 16384 pixels and is still drawn; 129 by 128 has 16512 and is
        // skipped.
        if (definition.width * definition.height > MAX_DRAWN_PIXELS) continue;
        const Image image = ShapeRasterizer::Rasterize(definition);
        fuzz::Require(image.width == definition.width && image.height == definition.height,
                      "the image has the definition's size");
    }
    return 0;
}
