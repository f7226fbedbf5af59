/*
 * Runs JSON texts through JsonEventScanner::Scan and through nlohmann's own SAX parser and
 * compares the events both send. An EventLog turns each callback into one line of text, so two
 * readings agree when their lists are equal. Scan may refuse a text by returning false, even valid
 * JSON, but what it accepts must match nlohmann exactly. Separate tests cover a handler that stops
 * early and very deep nesting.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/JsonEventScanner.h"

namespace {

// Writes down every event, so the scanner's events can be compared with nlohmann's own.
class EventLog : public nlohmann::json_sax<nlohmann::json> {
public:
    std::vector<std::string> events;

    bool null() override { return Add("null"); }
    bool boolean(bool value) override { return Add(value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override { return Add(fmt::format("int {}", value)); }
    bool number_unsigned(number_unsigned_t value) override { return Add(fmt::format("unsigned {}", value)); }
    // Logs the source text beside the value, so the scanner must hand over the number as written,
    // 1e+2 for example, and not just an equal value.
    bool number_float(number_float_t value, const string_t& text) override {
        return Add(fmt::format("float {} {}", value, text));
    }
    bool string(string_t& value) override { return Add("string " + value); }
    bool binary(binary_t&) override { return Add("binary"); }
    bool start_object(std::size_t size) override { return Add(fmt::format("{{ {}", size)); }
    bool key(string_t& name) override { return Add("key " + name); }
    bool end_object() override { return Add("}"); }
    bool start_array(std::size_t size) override { return Add(fmt::format("[ {}", size)); }
    bool end_array() override { return Add("]"); }
    // An error becomes an event too, so a text that nlohmann rejects would show up in the compared
    // list.
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
        return Add("error");
    }

private:
    // Returning true tells the reader to go on; false would end the reading.
    bool Add(std::string event) {
        events.push_back(std::move(event));
        return true;
    }
};

struct Text {
    const char* json;
    // Whether the scanner reads it; what it reads it must read exactly as nlohmann does.
    bool scanned;
};

class JsonTexts : public ::testing::TestWithParam<Text> {};

TEST_P(JsonTexts, AreScannedAsNlohmannReadsThemOrLeftToIt) {
    const std::string_view text = GetParam().json;
    EventLog scanned;
    ASSERT_EQ(JsonEventScanner::Scan(text, scanned), GetParam().scanned) << text;
    // The scanner may have sent some events before it refused the text, so that log is not
    // compared.
    if (!GetParam().scanned) return;
    EventLog parsed;
    ASSERT_TRUE(nlohmann::json::sax_parse(text, &parsed)) << text;
    EXPECT_EQ(scanned.events, parsed.events) << text;
}

// The long numbers sit at the type limits: 18446744073709551615 still fits an unsigned 64-bit
// integer, while one more, or one below -9223372036854775808, fits no integer event and nlohmann
// reports it as a float.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonTexts,
    ::testing::Values(
        Text{R"({})", true}, Text{R"([])", true}, Text{" \t\r\n{ \"a\" : [ 1 , -2 , 3.5 ] } \n", true},
        Text{R"({"a": {"b": [true, false, null, "x y #FFF"]}, "c": []})", true},
        Text{R"([0, -0, 0.25, -1.5e3, 2E-2, 1e+2, 9223372036854775807, -9223372036854775808])", true},
        Text{R"([18446744073709551615, 18446744073709551616, -9223372036854775809, 1e308])", true},
        Text{R"("text")", true}, Text{R"(12)", true}, Text{R"(null)", true},
        // Valid JSON outside the plain subset, left to nlohmann.
        Text{R"(["a\"b"])", false}, Text{R"(["\u00e9"])", false}, Text{"[\"\xc3\xa9\"]", false},
        Text{"\xef\xbb\xbf{}", false}, Text{R"([1e400])", false},
        // Broken text.
        Text{R"()", false}, Text{R"({)", false}, Text{R"({"a": 1,})", false}, Text{R"([1, 2,])", false},
        Text{R"({"a" 1})", false}, Text{R"({a: 1})", false}, Text{R"([01])", false}, Text{R"([1.])", false},
        Text{R"([.5])", false}, Text{R"([-])", false}, Text{R"([1e])", false}, Text{R"([+1])", false},
        Text{R"([tru])", false}, Text{R"([nul])", false}, Text{R"({} {})", false}, Text{R"(["a)", false},
        Text{"[\"a\tb\"]", false}, Text{R"([1 2])", false},
        Text{R"(// note
{})",
             false}));

// A handler that stops the reading stops the scan.
TEST(JsonEventScanner, StopsWhenTheHandlerDoes) {
    class StopAtKey : public EventLog {
    public:
        bool key(string_t&) override { return false; }
    } handler;
    EXPECT_FALSE(JsonEventScanner::Scan(R"({"a": 1})", handler));
    // The key override logs nothing, so the object's start stands alone. Its size is the largest
    // 64-bit std::size_t, which nlohmann uses for a count not known in advance.
    EXPECT_EQ(handler.events, std::vector<std::string>{"{ 18446744073709551615"});
}

TEST(JsonEventScanner, VeryDeepNestingIsLeftToNlohmann) {
    EventLog handler;
    // Brackets the depth limit: 100000 levels must be refused and 100 must still be read.
    EXPECT_FALSE(JsonEventScanner::Scan(std::string(100000, '[') + std::string(100000, ']'), handler));
    EXPECT_TRUE(JsonEventScanner::Scan(std::string(100, '[') + std::string(100, ']'), handler));
}

}  // namespace
