/*
 * Checks the JSON helpers through a record that has one member for each supported shape of value.
 * ToJson turns the record into JSON, and ReadRecord parses text, starts from a default record and
 * lets FromJson overwrite what fits, gathering a message for each value that does not. Comparing
 * whole records then shows both that good values arrived and that nothing else changed.
 */
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/JsonHelpers.h"

namespace {

// Blue's value differs from its position, so storing the position instead of the value would show.
enum class ETestColor { Red = 0, Green = 1, Blue = 7 };

struct TestPet {
    int hp = 10;
    std::string name = "rex";

    bool operator==(const TestPet&) const = default;
};

// Most defaults are neither zero nor empty, so a member that was cleared can be told from one that
// was left alone.
struct TestRecord {
    int hp = 100;
    std::int64_t bigTotal = 5;
    std::uint8_t level = 1;
    float speed = 1.5f;
    double ratio = 0.25;
    bool alive = true;
    std::string name = "hero";
    ETestColor color = ETestColor::Green;
    std::vector<int> ids{1, 2};
    std::vector<ETestColor> palette{ETestColor::Red};
    std::map<std::string, int> bonus{{"a", 1}};
    std::map<ETestColor, int> byColor{{ETestColor::Blue, 3}};
    // A vector<bool> hands out proxies, not bool references, so its elements cannot be filled in
    // place as those of other lists can.
    std::map<int, std::vector<bool>> flags;
    DateTime when;
    TestPet pet;
    std::vector<TestPet> pets;

    // Compares floating-point members exactly, so a round trip may not lose a single bit.
    bool operator==(const TestRecord&) const = default;
};

// Declared next to the record types and found by argument-dependent lookup, as a game record's are.
void FromJson(const nlohmann::json& json, TestPet& pet, const JsonIssueHandler& onIssue) {
    // JsonRead leaves the target as it is when the member is missing or unfitting, so the pet must
    // hold its defaults beforehand. For a nested pet the message reaches the caller with the path
    // in front, as in "pet.hp".
    JsonRead(json, "hp", pet.hp, onIssue);
    JsonRead(json, "name", pet.name, onIssue);
}

nlohmann::json ToJson(const TestPet& pet) {
    nlohmann::json json;
    JsonWrite(json, "hp", pet.hp);
    JsonWrite(json, "name", pet.name);
    return json;
}

// A new member needs a line here and in ToJson under the same name, and a value other than its
// default in the round trip test. A name that differs between the two reads as missing, which is
// not reported.
void FromJson(const nlohmann::json& json, TestRecord& record, const JsonIssueHandler& onIssue) {
    JsonRead(json, "hp", record.hp, onIssue);
    JsonRead(json, "bigTotal", record.bigTotal, onIssue);
    JsonRead(json, "level", record.level, onIssue);
    JsonRead(json, "speed", record.speed, onIssue);
    JsonRead(json, "ratio", record.ratio, onIssue);
    JsonRead(json, "alive", record.alive, onIssue);
    JsonRead(json, "name", record.name, onIssue);
    JsonRead(json, "color", record.color, onIssue);
    JsonRead(json, "ids", record.ids, onIssue);
    JsonRead(json, "palette", record.palette, onIssue);
    JsonRead(json, "bonus", record.bonus, onIssue);
    JsonRead(json, "byColor", record.byColor, onIssue);
    JsonRead(json, "flags", record.flags, onIssue);
    JsonRead(json, "when", record.when, onIssue);
    JsonRead(json, "pet", record.pet, onIssue);
    JsonRead(json, "pets", record.pets, onIssue);
}

nlohmann::json ToJson(const TestRecord& record) {
    nlohmann::json json;
    JsonWrite(json, "hp", record.hp);
    JsonWrite(json, "bigTotal", record.bigTotal);
    JsonWrite(json, "level", record.level);
    JsonWrite(json, "speed", record.speed);
    JsonWrite(json, "ratio", record.ratio);
    JsonWrite(json, "alive", record.alive);
    JsonWrite(json, "name", record.name);
    JsonWrite(json, "color", record.color);
    JsonWrite(json, "ids", record.ids);
    JsonWrite(json, "palette", record.palette);
    JsonWrite(json, "bonus", record.bonus);
    JsonWrite(json, "byColor", record.byColor);
    JsonWrite(json, "flags", record.flags);
    JsonWrite(json, "when", record.when);
    JsonWrite(json, "pet", record.pet);
    JsonWrite(json, "pets", record.pets);
    return json;
}

TestRecord ReadRecord(const std::string& text, std::vector<std::string>& issues) {
    std::optional<nlohmann::json> json = JsonParse(text);
    EXPECT_TRUE(json.has_value()) << text;
    TestRecord record;
    // Text that does not parse is read as an empty object, so the test fails above and goes on
    // with defaults. Messages are added to issues, which is not cleared first.
    FromJson(json.value_or(nlohmann::json::object()), record,
             [&issues](const std::string& message) { issues.push_back(message); });
    return record;
}

TEST(JsonHelpersTest, RecordRoundTripsThroughText) {
    TestRecord record;
    // Every member gets a value other than its default, so one that is forgotten on either side
    // comes back different.
    record.hp = -42;
    // Too large for 32 bits, as 200 below is too large for a signed byte.
    record.bigTotal = 9'000'000'000;
    record.level = 200;
    record.speed = 0.1f;
    record.ratio = 1.0 / 3.0;
    record.alive = false;
    record.name = "Zoë \"the\" \\ brave";
    record.color = ETestColor::Blue;
    // An empty array that is present must replace the default {1, 2}; only a missing or null one
    // keeps it.
    record.ids = {};
    record.palette = {ETestColor::Blue, ETestColor::Red};
    record.bonus = {{"x", -1}, {"", 0}};
    record.byColor = {{ETestColor::Red, 9}};
    // JSON member names are text, so the key -3 has to survive as "-3".
    record.flags = {{-3, {true, false}}};
    record.when = DateTime::Parse("2024-03-01T10:20:30Z").value();
    record.pet = {3, "cat"};
    record.pets = {{1, "a"}, {2, "b"}};

    std::vector<std::string> issues;
    // Goes through dumped text and not just the JSON tree, so escaping and number formatting are
    // covered too.
    EXPECT_EQ(ReadRecord(ToJson(record).dump(), issues), record);
    EXPECT_TRUE(issues.empty());
}

TEST(JsonHelpersTest, WritesEnumsAsIntegersAndFloatsShortest) {
    TestRecord record;
    record.speed = 0.1f;
    nlohmann::json json = ToJson(record);
    EXPECT_EQ(json["color"], 1);
    EXPECT_EQ(json["palette"], nlohmann::json::parse("[0]"));
    EXPECT_EQ(json["byColor"], nlohmann::json::parse(R"({"7": 3})"));
    // Widened to double, 0.1f would print as 0.10000000149011612. The short form still reads back
    // as the same float.
    EXPECT_EQ(json["speed"].dump(), "0.1");
    EXPECT_EQ(json["when"], "0001-01-01T00:00:00");
}

TEST(JsonHelpersTest, MissingAndNullMembersKeepDefaultsSilently) {
    std::vector<std::string> issues;
    EXPECT_EQ(ReadRecord("{}", issues), TestRecord());
    // Null counts as missing, and a member the record does not know is ignored; neither is
    // reported.
    EXPECT_EQ(ReadRecord(R"({"hp": null, "pet": null, "ids": null, "unknown": [1, 2]})", issues),
              TestRecord());
    EXPECT_TRUE(issues.empty());
}

TEST(JsonHelpersTest, UnfittingMemberKeepsItsDefaultAndIsReported) {
    struct Case {
        const char* text;
        const char* issue;
    };
    // Numbers are not wrapped or cut to fit: 256 does not become level 0, 2.5 does not become 2,
    // and 18446744073709551615 does not become -1. One bad element rejects its whole list or map,
    // so [1, "x", 3] leaves ids at {1, 2}.
    const Case cases[] = {
        {R"({"hp": "ten"})", "hp: expected integer, found string"},
        {R"({"hp": 2.5})", "hp: expected integer, found number"},
        {R"({"hp": 99999999999})", "hp: expected integer in range"},
        {R"({"hp": true})", "hp: expected integer, found boolean"},
        {R"({"level": -1})", "level: expected integer in range"},
        {R"({"level": 256})", "level: expected integer in range"},
        {R"({"bigTotal": 18446744073709551615})", "bigTotal: expected integer in range"},
        {R"({"speed": "fast"})", "speed: expected number, found string"},
        {R"({"speed": 5.5e65})", "speed: expected number in range"},
        {R"({"speed": -1e39})", "speed: expected number in range"},
        {R"({"alive": 1})", "alive: expected boolean, found number"},
        {R"({"name": 5})", "name: expected string, found number"},
        {R"({"color": "Blue"})", "color: expected integer, found string"},
        {R"({"ids": {"0": 1}})", "ids: expected array, found object"},
        {R"({"ids": [1, "x", 3]})", "ids[1]: expected integer, found string"},
        {R"({"bonus": {"a": "b"}})", "bonus.a: expected integer, found string"},
        {R"({"byColor": {"blue": 1}})", "byColor.blue: the member name is not a fitting key"},
        {R"({"flags": {"1": [true, 0]}})", "flags.1[1]: expected boolean, found number"},
        {R"({"when": "yesterday"})", "when: \"yesterday\" is not an ISO 8601 date-time"},
        {R"({"when": 20240301})", "when: expected date-time text, found number"},
        {R"({"pet": 3})", "pet: expected object, found number"},
        {R"({"pets": [{"hp": 1}, 4]})", "pets[1]: expected object, found number"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> issues;
        EXPECT_EQ(ReadRecord(c.text, issues), TestRecord()) << c.text;
        ASSERT_EQ(issues.size(), 1u) << c.text;
        // Searching backward from position 0 can match only at the start, so this tests the
        // beginning of the message and leaves its end free.
        EXPECT_EQ(issues[0].rfind(c.issue, 0), 0u) << issues[0];
    }
}

TEST(JsonHelpersTest, DamagedMemberSpoilsOnlyItself) {
    std::vector<std::string> issues;
    TestRecord record = ReadRecord(R"({"hp": 7, "name": [], "pet": {"hp": "x", "name": "cat"}})", issues);
    EXPECT_EQ(record.hp, 7);
    EXPECT_EQ(record.name, "hero");
    // Unlike a list, a nested record keeps its good members: the name becomes "cat" while hp stays
    // 10. The messages come in the order in which FromJson reads the members.
    EXPECT_EQ(record.pet, (TestPet{10, "cat"}));
    EXPECT_EQ(issues, (std::vector<std::string>{"name: expected string, found array",
                                                "pet.hp: expected integer, found string"}));
}

TEST(JsonHelpersTest, ReadingNeedsNoHandlerAndNoObject) {
    int hp = 3;
    // The result tells whether a value was stored. Wrong type, an array in place of an object and
    // a null document all give false, and leaving out the handler is allowed.
    EXPECT_FALSE(JsonRead(nlohmann::json::parse(R"({"hp": "x"})"), "hp", hp));
    EXPECT_FALSE(JsonRead(nlohmann::json::parse("[1]"), "hp", hp));
    EXPECT_FALSE(JsonRead(nlohmann::json(), "hp", hp));
    EXPECT_TRUE(JsonRead(nlohmann::json::parse(R"({"hp": 4})"), "hp", hp));
    EXPECT_EQ(hp, 4);
}

TEST(JsonHelpersTest, ParseReportsBadTextWithoutThrowing) {
    std::string error;
    // The error text is optional. Unfinished text, empty text and anything after the first value
    // are all refused.
    EXPECT_FALSE(JsonParse("{\"hp\": ", &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(JsonParse("").has_value());
    EXPECT_FALSE(JsonParse("{} trailing").has_value());
    ASSERT_TRUE(JsonParse(R"({"hp": 1})").has_value());
}

}  // namespace
