/*
 * Holds the quick sprite reader to the results of the thorough one. ReadThoroughly parses the text
 * into a JSON tree and passes each record to SpriteDefinition::FromJson; ReadQuickly runs
 * SpriteDocumentReader on the raw text. Both return a map from name to definition, or nothing on
 * refusal, so the results can be compared directly. The comparison is made on the shipped sprite
 * file, when its folder is given, and on a table of small documents that also records which ones
 * the quick reader takes. The last test follows a refused document through SpriteCache.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/SpriteCache.h"
#include "platform/SpriteDefinition.h"
#include "platform/SpriteDocumentReader.h"

namespace {

using Definitions = std::map<std::string, SpriteDefinition>;

// What the thorough reader makes of a document; nothing when it refuses any record.
std::optional<Definitions> ReadThoroughly(const std::string& text) {
    // The false turns off exceptions: broken text gives a discarded value, which the next line
    // turns into a refusal. Without it, the broken documents in the table would throw out of the
    // test. A document that parses but is a list or a number is refused by the same line.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    Definitions definitions;
    for (const auto& [name, record] : document.items()) {
        std::string error;
        // definitions[name] creates the entry that FromJson fills. If a record fails, the whole
        // map is dropped with the return, so a half-read document never counts as a result.
        if (!SpriteDefinition::FromJson(record, name, definitions[name], error)) return std::nullopt;
    }
    return definitions;
}

// Copies the reader's result into a map, which makes the comparison independent of the order of
// the sprites. Assigning by name also settles repeated names: with "b" given first as 2 by 2 and
// then as 3 by 3, the later definition replaces the earlier one, matching what the parsed tree
// keeps.
std::optional<Definitions> ReadQuickly(const std::string& text) {
    std::optional<SpriteDocumentReader::Definitions> read = SpriteDocumentReader::Read(text);
    if (!read) return std::nullopt;
    Definitions definitions;
    for (auto& [name, definition] : *read) definitions[name] = std::move(definition);
    return definitions;
}

// Needs the environment variable to point at the assets folder, and is skipped without it. If the
// file cannot be opened the text stays empty, which is not valid JSON, so the test fails at the
// thorough read rather than comparing two empty results.
TEST(SpriteDocumentReader, MakesTheThoroughReadersDefinitionsOfTheShippedSprites) {
    const char* assets = std::getenv("MORVANE_ASSETS");
    if (assets == nullptr) GTEST_SKIP() << "MORVANE_ASSETS is not set";
    std::ifstream in(std::string(assets) + "/data/sprites.json");
    std::stringstream text;
    text << in.rdbuf();
    std::optional<Definitions> thorough = ReadThoroughly(text.str());
    ASSERT_TRUE(thorough.has_value());
    std::optional<Definitions> quick = ReadQuickly(text.str());
    ASSERT_TRUE(quick.has_value());
    // Compared first because a differing count prints both numbers, whereas the comparison of the
    // whole maps below reports only that it was false.
    EXPECT_EQ(quick->size(), thorough->size());
    EXPECT_TRUE(*quick == *thorough);
}

// One row of the table: a whole sprite document, not a single record, and the expected decision of
// the quick reader.
struct Document {
    const char* text;
    // Whether the quick reader takes it; when it does, it must agree with the thorough one.
    bool quick;
};

class SpriteDocuments : public ::testing::TestWithParam<Document> {};

// A refusal costs only time (the thorough reader then says what is wrong); accepting what the thorough
// reader refuses, or reading it differently, would change the game.
TEST_P(SpriteDocuments, TheQuickReaderNeverDisagreesWithTheThoroughOne) {
    const std::string text = GetParam().text;
    std::optional<Definitions> quick = ReadQuickly(text);
    // Pins the decision in both directions. A reader that refused more than it should would still
    // give correct sprites, but through the slower path, and only this check would notice.
    EXPECT_EQ(quick.has_value(), GetParam().quick) << text;
    if (!quick) return;
    std::optional<Definitions> thorough = ReadThoroughly(text);
    // An accepted document must also pass the thorough reader. This has to be an ASSERT, since the
    // next line dereferences the result.
    ASSERT_TRUE(thorough.has_value()) << text;
    EXPECT_TRUE(*quick == *thorough) << text;
}

// Some rows mark fine borders. 1e3 is a valid size because it is the whole number 1000, and 4096
// is the largest size taken while 4097 is refused. A size of [0, 0] followed by [8, 8] passes, and
// so does a single-point polygon whose points are given again with three, so these limits apply to
// the last value; an unknown type or a text as radius is refused at once. A fill of "#FFFFFF00" is
// fully transparent and does not count as paint. A negative outlineWidth is refused even without
// an outline. In the last row one bad sprite refuses the good one beside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteDocuments,
    ::testing::Values(
        Document{R"({})", true}, Document{R"({"a": {"size": [4, 2], "shapes": []}})", true},
        Document{R"({"a": {"size": [8, 8], "ppu": 32, "pivot": [0.5, 0], "shapes": [
            {"type": "circle", "center": [4, 4], "radius": 3, "fill": "#FF8800", "outline": "#000000"},
            {"type": "ellipse", "center": [4, 4], "radii": [3, 2], "rotation": -20, "fill": "#00FF0080"},
            {"type": "rect", "center": [4, 4], "size": [2, 2], "cornerRadius": 1, "outline": "#FFFFFF", "outlineWidth": 2},
            {"type": "polygon", "points": [[0, 0], [4, 0], [0, 4.5]], "fill": "#112233"},
            {"type": "line", "from": [0, 0], "to": [8, 8], "thickness": 2, "fill": "#445566"},
            {"type": "line", "from": [0, 0], "to": [8, 8], "fill": "#445566"}]}})",
                 true},
        // Members nobody reads, whatever they hold, and optional ones set to null.
        Document{
            R"({"a": {"note": {"x": [1, {"y": null}]}, "size": [8, 8], "ppu": null, "pivot": null, "shapes": [
            {"type": "circle", "center": [4, 4], "radius": 3, "fill": "#FFFFFF", "tag": [true, "x"], "outline": null}]}})",
            true},
        // A repeated member or name: the last one counts, as in the parsed tree.
        Document{
            R"({"a": {"size": [0, 0], "size": [8, 8], "shapes": [{"type": "circle", "center": [0, 0], "center": [1, 1], "radius": 1, "fill": "#FFFFFF"}], "shapes": []},
                     "b": {"size": [2, 2], "shapes": []}, "b": {"size": [3, 3], "shapes": []}})",
            true},
        // The quick reader gives up at a bad value even when a later one would replace it.
        Document{R"({"a": {"size": [8, 8], "shapes": [{"type": "star"}], "shapes": []}})", false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "circle", "radius": "big", "center": [1, 1], "radius": 1, "fill": "#FFFFFF"}]}})",
            false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "polygon", "points": [[0, 0]], "points": [[0, 0], [1, 0], [0, 1]], "fill": "#FFFFFF"}]}})",
            true},
        Document{R"({"a": {"size": [1e3, 4096], "ppu": 1e-3, "shapes": []}})", true},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "rect", "center": [4, 4], "size": [2, 2], "cornerRadius": 0, "fill": "#FFFFFF"}]}})",
            true},
        // Broken files and bad records.
        Document{R"({ not json)", false},
        Document{R"({"a": {"size": [8, 8], "shapes": []}} trailing)", false}, Document{R"([])", false},
        Document{R"(5)", false}, Document{R"({"a": null})", false}, Document{R"({"a": [1, 2]})", false},
        Document{R"({"a": {"shapes": []}})", false},
        Document{R"({"a": {"size": [8.5, 8], "shapes": []}})", false},
        Document{R"({"a": {"size": [0, 8], "shapes": []}})", false},
        Document{R"({"a": {"size": [4097, 8], "shapes": []}})", false},
        Document{R"({"a": {"size": [8, 8, 8], "shapes": []}})", false},
        Document{R"({"a": {"size": [8], "shapes": []}})", false},
        Document{R"({"a": {"size": "8x8", "shapes": []}})", false},
        Document{R"({"a": {"size": [8, 8], "ppu": 0, "shapes": []}})", false},
        Document{R"({"a": {"size": [8, 8], "ppu": 1e39, "shapes": []}})", false},
        Document{R"({"a": {"size": [8, 8]}})", false},
        Document{R"({"a": {"size": [8, 8], "shapes": null}})", false},
        Document{R"({"a": {"size": [8, 8], "shapes": {}}})", false},
        Document{R"({"a": {"size": [8, 8], "shapes": [3]}})", false},
        Document{R"({"a": {"size": [8, 8], "shapes": [{"type": "star", "fill": "#FFFFFF"}]}})", false},
        Document{R"({"a": {"size": [8, 8], "shapes": [{"center": [1, 1], "radius": 1, "fill": "#FFFFFF"}]}})",
                 false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": null, "center": [1, 1], "radius": 1, "fill": "#FFFFFF"}]}})",
            false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "circle", "center": [1, 1], "radius": -2, "fill": "#FFFFFF"}]}})",
            false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "circle", "center": [1, 1], "radius": 2, "fill": "orange"}]}})",
            false},
        Document{R"({"a": {"size": [8, 8], "shapes": [{"type": "circle", "center": [1, 1], "radius": 2}]}})",
                 false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "circle", "center": [1, 1], "radius": 2, "outline": "#FFFFFF", "outlineWidth": 0}]}})",
            false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "circle", "center": [1, 1], "radius": 2, "fill": "#FFFFFF", "outlineWidth": -1}]}})",
            false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "circle", "center": [1, 1], "radius": 2, "fill": "#FFFFFF00"}]}})",
            false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "ellipse", "center": [1, 1], "radii": [2, 0], "fill": "#FFFFFF"}]}})",
            false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "ellipse", "center": [4e50, 2], "radii": [5, 7], "fill": "#FFFFFF"}]}})",
            false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "rect", "size": [2, 2], "fill": "#FFFFFF"}]}})",
            false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "rect", "center": [2, 2], "size": [2, 2], "cornerRadius": -1, "fill": "#FFFFFF"}]}})",
            false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "rect", "center": [2, 2], "size": [2, 2], "rotation": 1e300, "fill": "#FFFFFF"}]}})",
            false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "polygon", "points": [[0, 0], [1, 1]], "fill": "#FFFFFF"}]}})",
            false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "polygon", "points": [[0, 0], [-2e6, 1], [0, 4]], "fill": "#FFFFFF"}]}})",
            false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "polygon", "points": [[0, 0], [1, "1"], [0, 4]], "fill": "#FFFFFF"}]}})",
            false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "polygon", "points": [0, 1, 2], "fill": "#FFFFFF"}]}})",
            false},
        Document{R"({"a": {"size": [8, 8], "shapes": [{"type": "polygon", "fill": "#FFFFFF"}]}})", false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "line", "from": [0, 0], "fill": "#FFFFFF"}]}})",
            false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": [{"type": "line", "from": [0, 0], "to": [1, 1], "thickness": 0, "fill": "#FFFFFF"}]}})",
            false},
        Document{
            R"({"a": {"size": [8, 8], "shapes": []}, "b": {"size": [8, 8], "shapes": [{"type": "hexagon"}]}})",
            false}));

// The thorough reader still names every bad record when the quick one refuses the document.
TEST(SpriteDocumentReader, ARefusedDocumentIsStillReportedRecordByRecord) {
    SpriteCache cache;
    std::string error;
    // LoadGoodText is all or nothing and gives no reason: the faulty "bad" also keeps the valid
    // "coin" out. The size has to be checked before the next load, which puts "coin" into this
    // same cache.
    EXPECT_FALSE(cache.LoadGoodText(
        R"({"coin": {"size": [16, 16], "shapes": []}, "bad": {"size": [0, 16], "shapes": []}})"));
    EXPECT_EQ(cache.size(), 0u) << "a refused document defines nothing";
    // Given the same text, LoadJsonText also returns false, but it names the faulty record and
    // keeps the good one. Callers can therefore try the quick way first and fall back to this one
    // when it refuses.
    EXPECT_FALSE(cache.LoadJsonText(
        R"({"coin": {"size": [16, 16], "shapes": []}, "bad": {"size": [0, 16], "shapes": []}})", error));
    EXPECT_EQ(error, "bad: size: must be two whole numbers from 1 to 4096");
    EXPECT_NE(cache.Find("coin"), nullptr);
    EXPECT_TRUE(cache.LoadJsonText(R"({"dot": {"size": [2, 2], "shapes": []}})", error));
    // The string still held the message about "bad" before this load, so an empty result shows
    // that a successful load clears it.
    EXPECT_EQ(error, "");
    EXPECT_NE(cache.Find("dot"), nullptr);
}

}  // namespace
