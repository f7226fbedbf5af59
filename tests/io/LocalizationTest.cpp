/*
 * Tests loading tables of key to text, the fallback to the key, laying a second locale over the
 * default texts, and generating marked pseudo texts. The default texts are loaded first, because a
 * locale may only override keys they contain. A failed load returns false and fills in an error
 * that begins with the file name, and the earlier texts stay readable. The JSON comes from string
 * literals, the shipped assets or a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Localization.h"

namespace {

// The environment variable wins whenever it is set, even to an empty string, because only null
// selects the built-in path.
std::filesystem::path AssetsDir() {
    const char* fromEnv = std::getenv("MORVANE_ASSETS");
    return fromEnv != nullptr ? fromEnv : MORVANE_SOURCE_ASSETS;
}

TEST(LocalizationTest, ShippedEnglishTextsLoad) {
    Localization texts;
    std::string error;
    ASSERT_TRUE(texts.LoadFile(AssetsDir() / Localization::DEFAULT_FILE, error)) << error;
    EXPECT_EQ(texts.Get("lb_time_to_string"), "{0}:{1}");
    EXPECT_TRUE(texts.Has("tut_move"));
    EXPECT_EQ(Localization::Instance(), &texts);
}

TEST(LocalizationTest, MissingOrEmptyTextFallsBackToTheKey) {
    Localization texts;
    std::string error;
    ASSERT_TRUE(texts.LoadText(R"({"hello": "Hello", "blank": ""})", "test.json", error)) << error;
    EXPECT_EQ(texts.Get("hello"), "Hello");
    // A blank text is treated like a missing one, so a lookup gives back the key rather than an
    // empty string.
    EXPECT_EQ(texts.Get("blank"), "blank");
    EXPECT_EQ(texts.Get("nowhere"), "nowhere");
    EXPECT_EQ(Localization().Get("anything"), "anything") << "nothing loaded at all";
}

TEST(LocalizationTest, BadFilesAreReportedByNameAndKeepTheOldTexts) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // One case each for broken syntax, a wrong top-level type and a wrong value type. The last has
    // a good entry before the bad one, and the whole load must still fail.
    const Case cases[] = {
        {R"({"a": )", "en.json: parse error at line 1"},
        {R"(["a", "b"])", "en.json: expected an object of key to text"},
        {R"({"a": "fine", "b": 3})", "en.json: b: expected a text, found number"},
    };
    Localization texts;
    std::string error;
    ASSERT_TRUE(texts.LoadText(R"({"kept": "yes"})", "first.json", error));
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(texts.LoadText(c.text, "en.json", error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. What follows the expected part, such as the parser's own details, is left open.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.text << " gave: " << error;
        EXPECT_EQ(texts.Get("kept"), "yes");
    }
    EXPECT_FALSE(texts.LoadFile("/nonexistent/i18n/en.json", error));
    EXPECT_EQ(error, "/nonexistent/i18n/en.json: cannot read the file");
}

TEST(LocalizationTest, PseudoTextsAreMarkedAccentedAndLongerWithPlaceholdersKept) {
    // The number of tildes grows with the text outside the placeholders. "Day {0}" and "{0}:{1}"
    // are both seven characters long, but the first gets two for "Day " and the second one for the
    // colon. An unclosed brace is kept as plain text.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Settings", "[!Séttíngs~~~!]"},
        {"Day {0}", "[!Dáy {0}~~!]"},
        {"{0}:{1}", "[!{0}:{1}~!]"},
        {"AEIOU", "[!ÁÉÍÓÚ~~!]"},
        {"", "[!!]"},
        {"Open {0", "[!Ópén {0~~!]"},
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::PseudoText(c.text), c.expected) << c.text;
}

TEST(LocalizationTest, TheDefaultLocaleChangesNothingAndThePseudoLocaleMarksEveryText) {
    Localization texts;
    std::string error;
    ASSERT_TRUE(texts.LoadText(R"({"title": "Paused", "day": "Day {0}"})", "en.json", error)) << error;
    // The folder does not exist, so success shows that neither this locale nor the pseudo locale
    // needs a file there; the pseudo texts are made from those already loaded.
    ASSERT_TRUE(texts.LoadLocale("/nonexistent", Localization::DEFAULT_LOCALE, error)) << error;
    EXPECT_EQ(texts.Get("title"), "Paused");
    ASSERT_TRUE(texts.LoadLocale("/nonexistent", Localization::PSEUDO_LOCALE, error)) << error;
    EXPECT_EQ(texts.Get("title"), "[!Páúséd~~!]");
    EXPECT_EQ(texts.Get("day"), "[!Dáy {0}~~!]");
}

TEST(LocalizationTest, ASecondLocaleOverridesItsKeysAndTheOthersStayEnglish) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "morvane-locale-test";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LoadLocale reads it.
    std::ofstream(folder / "fr.json") << R"({"title": "En pause", "quit": ""})";
    Localization texts;
    std::string error;
    ASSERT_TRUE(texts.LoadText(R"({"title": "Paused", "quit": "Quit", "day": "Day {0}"})", "en.json", error));
    ASSERT_TRUE(texts.LoadLocale(folder, "fr", error)) << error;
    EXPECT_EQ(texts.Get("title"), "En pause");
    EXPECT_EQ(texts.Get("quit"), "Quit") << "an empty translation is a missing one";
    EXPECT_EQ(texts.Get("day"), "Day {0}");
    EXPECT_FALSE(texts.LoadLocale(folder, "de", error));
    EXPECT_EQ(error, (folder / "de.json").string() + ": cannot read the file");
    std::filesystem::remove_all(folder);
}

TEST(LocalizationTest, ALocaleKeyUnknownToTheDefaultIsRefusedAndNothingOfItIsTaken) {
    Localization texts;
    std::string error;
    ASSERT_TRUE(texts.LoadText(R"({"title": "Paused"})", "en.json", error));
    // The valid title comes before the unknown key. That title still reads "Paused" afterwards
    // shows that an overlay is taken whole or not at all.
    EXPECT_FALSE(texts.OverlayText(R"({"title": "En pause", "titel": "Pause"})", "fr.json", error));
    EXPECT_EQ(error, "fr.json: titel: not a key of the default texts");
    EXPECT_EQ(texts.Get("title"), "Paused");
    EXPECT_FALSE(texts.OverlayText(R"({"title": 3})", "fr.json", error));
    EXPECT_EQ(error, "fr.json: title: expected a text, found number");
}

}  // namespace
