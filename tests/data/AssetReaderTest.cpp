/*
 * Checks that AssetReader builds the same JSON tree as nlohmann's parser, and that a syntax error
 * names the file, the position and the cause.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "data/AssetReader.h"

namespace {

// Plain text takes the quick scanner, the rest nlohmann's parser; either way the tree is nlohmann's.
TEST(AssetReader, ReadsTheTreeNlohmannReadsAndNamesASyntaxError) {
    // The first text has no escapes and holds the largest unsigned 64-bit integer; the second has
    // escaped characters.
    for (const std::string text :
         {R"({"a": [1, -2, 3.5, 1e2, 18446744073709551615, true, null], "b": {"c": "d"}})",
          R"({"a": "\u00e9 \"quoted\"", "b": [{"c": -0.0}]})"}) {
        AssetReader reader("plain.json");
        ASSERT_TRUE(reader.LoadText(text)) << reader.Error();
        EXPECT_EQ(*reader.Root().Node(), nlohmann::json::parse(text)) << text;
    }
    AssetReader broken("broken.json");
    // The stray bracket after the last comma is the 13th character, hence column 13.
    EXPECT_FALSE(broken.LoadText(R"({"a": [1, 2,]})"));
    EXPECT_EQ(
        broken.Error(),
        "broken.json: /: parse error at line 1, column 13: syntax error while parsing value - unexpected "
        "']'; expected '[', '{', or a literal");
}

}  // namespace
