/*
 * Checks how the sprite and arena catalogues are read: the shipped files must carry the expected
 * values, and a damaged copy must be refused, in most cases with an exact message that gives file,
 * place and rule. The failure tests are tables. Each case takes the shipped file as parsed JSON,
 * applies its edit and passes the result through ReadError. Since the rest of the document stays
 * valid, the message can be put down to the edit.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/AssetReader.h"
#include "data/DataArena.h"
#include "data/DataSprite.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;

// Parses the file afresh on each call, so a case can change its document without affecting the
// next one.
json ShippedFile(const std::string& name) {
    std::string assetDir;
    std::string error;
    EXPECT_TRUE(AssetPaths::Resolve("", assetDir, error)) << error;
    std::ifstream in(AssetPaths::DataDir(assetDir) + "/" + name);
    return json::parse(in);
}

// Reads a document as the given record type and returns the reader's error, which is empty when
// the document was accepted. Before carries what has to be loaded earlier because the record
// refers to it: the sprite catalogue needs the sounds to check its clip names, the arena needs
// nothing.
template <class Record, class... Before>
std::string ReadError(const std::string& file, const json& doc, const Before&... before) {
    AssetReader reader(file);
    Record record;
    // The document goes back to text so that it passes through the reader's own parsing. If that
    // fails, Read is skipped and the parsing error is the one returned.
    if (reader.LoadText(doc.dump())) Record::Read(reader.Root(), before..., record);
    return reader.Error();
}

std::string SpriteCatalogueError(const json& doc) {
    return ReadError<DataSprite>("sprite_catalogue.json", doc, Shipped().data.dataSound);
}

TEST(RunDataTest, ShippedCataloguesKeepTheDefaultsOfTheDamageText) {
    const DataSprite& s = Shipped().data.dataSprite;
    // Holds the values built into the code. Fields compared with it must agree with the shipped
    // file, whatever the number is.
    const DataSprite defaults;
    EXPECT_EQ(s.fadeTime, defaults.fadeTime);
    EXPECT_EQ(s.critHitColor, defaults.critHitColor);
    EXPECT_EQ(s.normalTextSize, 18.0f);
    EXPECT_EQ(s.critTextSize, 25.0f);
    EXPECT_EQ(s.missTextTime, 2.5f);
    EXPECT_EQ(s.textRandomOffset, 0.25f);
    EXPECT_GT(s.itemFlySpeed, 0.0f);
    const DataArena& arena = Shipped().data.dataArena;
    EXPECT_EQ(arena.foodCan.coinDrop, 5);
    EXPECT_EQ(arena.foodCanMark.animTime, 2.0f);
    EXPECT_EQ(arena.foodCanMark.animInterval, 0.25f);
}

TEST(RunDataTest, BrokenSpriteCataloguesAreReportedWithTheirPlace) {
    struct Case {
        const char* what;
        void (*edit)(json&);
        // The exact message, or null where the refusal counts and the wording is left open.
        const char* error;
    };
    // A bad value is reported at its own field, such as /fxBurn, but a missing one at the object
    // that lacks it, so a lost coinItemPrfabs is reported at the root, "/".
    const Case cases[] = {
        {"unknown effect", [](json& d) { d["fxBurn"] = "fx_nothing"; },
         "sprite_catalogue.json: /fxBurn: names no effect template \"fx_nothing\""},
        {"missing coin", [](json& d) { d.erase("coinItemPrfabs"); },
         "sprite_catalogue.json: /: missing field \"coinItemPrfabs\""},
        {"coin is no pickup", [](json& d) { d["coinItemPrfabs"] = "fx_burn"; },
         "sprite_catalogue.json: /coinItemPrfabs: names no pickup template \"fx_burn\""},
        {"unknown explosion sound", [](json& d) { d["enemyExploseSfx"] = "fx_blast"; },
         "sprite_catalogue.json: /enemyExploseSfx: names no sound clip \"fx_blast\""},
        {"bad colour", [](json& d) { d["critHitColor"] = "red"; },
         "sprite_catalogue.json: /critHitColor: must be a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {"twin effects", [](json& d) { d["effectTemplates"].push_back(d["effectTemplates"][0]); }, nullptr},
        {"animation without pace",
         [](json& d) {
             // Two changes in one case, since the rule joins them: an effect is refused for being
             // animated while it has no playTime.
             d["effectTemplates"][0]["useAnimator"] = true, d["effectTemplates"][0].erase("playTime");
         },
         "sprite_catalogue.json: /effectTemplates/0: an animated effect needs a playTime above 0"},
        {"still flip-book", [](json& d) { d["pickupTemplates"][0]["animPlayTime"] = 0; },
         "sprite_catalogue.json: /pickupTemplates/0: a flip-book pickup needs frames and an animPlayTime "
         "above 0"},
        {"misspelt field", [](json& d) { d["fadeTme"] = 0.3; },
         "sprite_catalogue.json: /fadeTme: unknown field"},
        {"no flight", [](json& d) { d["itemFlySpeed"] = 0; }, nullptr},
    };
    for (const Case& c : cases) {
        json doc = ShippedFile("sprite_catalogue.json");
        c.edit(doc);
        const std::string error = SpriteCatalogueError(doc);
        if (c.error != nullptr) {
            EXPECT_EQ(error, c.error) << c.what;
        } else {
            EXPECT_FALSE(error.empty()) << c.what;
        }
    }
    // The unedited file has to pass, or the cases above might be reporting something other than
    // their edits.
    EXPECT_EQ(SpriteCatalogueError(ShippedFile("sprite_catalogue.json")), "");
}

TEST(RunDataTest, BrokenArenasAreReportedWithTheirPlace) {
    struct Case {
        const char* what;
        void (*edit)(json&);
        const char* error;
    };
    // Two of these rules compare fields with each other: an animInterval of 3 is longer than the
    // shipped animTime of 2, and the mark may not take the can's name because both become
    // templates.
    const Case cases[] = {
        {"too narrow", [](json& d) { d["width"] = 2; }, nullptr},
        {"no ground", [](json& d) { d.erase("groundSprite"); },
         "arena.json: /: missing field \"groundSprite\""},
        {"blink longer than the mark", [](json& d) { d["foodCanMark"]["animInterval"] = 3; },
         "arena.json: /foodCanMark/animInterval: must not be longer than animTime"},
        {"mark named like the can", [](json& d) { d["foodCanMark"]["name"] = d["foodCan"]["name"]; },
         "arena.json: /foodCanMark: needs a name of its own: it is another template"},
        {"can without hit points", [](json& d) { d["foodCan"]["baseHp"] = 0; }, nullptr},
    };
    for (const Case& c : cases) {
        json doc = ShippedFile("arena.json");
        c.edit(doc);
        const std::string error = ReadError<DataArena>("arena.json", doc);
        if (c.error != nullptr) {
            EXPECT_EQ(error, c.error) << c.what;
        } else {
            EXPECT_FALSE(error.empty()) << c.what;
        }
    }
}

}  // namespace
