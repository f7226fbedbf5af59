#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Localization.h"

namespace {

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
    EXPECT_EQ(texts.Get("blank"), "blank");
    EXPECT_EQ(texts.Get("nowhere"), "nowhere");
    EXPECT_EQ(Localization().Get("anything"), "anything") << "nothing loaded at all";
}

TEST(LocalizationTest, BadFilesAreReportedByNameAndKeepTheOldTexts) {
    struct Case {
        const char* text;
        const char* expected;
    };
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
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.text << " gave: " << error;
        EXPECT_EQ(texts.Get("kept"), "yes");
    }
    EXPECT_FALSE(texts.LoadFile("/nonexistent/i18n/en.json", error));
    EXPECT_EQ(error, "/nonexistent/i18n/en.json: cannot read the file");
}

}  // namespace
