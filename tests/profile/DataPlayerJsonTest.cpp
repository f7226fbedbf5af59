/*
 * Checks how a player profile is turned into JSON and read back. Most tests push a DataPlayer or a
 * hand-written text through ReadText, which parses it, fills a default record through FromJson and
 * can collect the messages FromJson reports. EveryFieldSet supplies a filled profile for the round
 * trip and for the exact stored form, and ExpectSameProfile compares two records member by member.
 * The later tests feed incomplete and damaged texts and expect a bad member to fall back to its
 * default while its neighbours are still read.
 */
#include <set>
#include <string>

#include "profile/DataPlayer.h"
#include "profile/ProfileFixture.h"

namespace {

using DataPlayerJsonTest = ProfileFixture;

// Text that does not parse fails the test but does not stop it: FromJson then gets an empty object
// and the caller sees a default record. With a null issues pointer the messages are dropped, so a
// test that cares about them has to pass a vector.
DataPlayer ReadText(const std::string& text, std::vector<std::string>* issues = nullptr) {
    DataPlayer record;
    std::optional<nlohmann::json> json = JsonParse(text);
    EXPECT_TRUE(json.has_value()) << text;
    FromJson(json.value_or(nlohmann::json::object()), record, [issues](const std::string& message) {
        if (issues != nullptr) issues->push_back(message);
    });
    return record;
}

// The values are chosen to differ from the known defaults, for example musicSetting is false where
// a new record has true. A member lost on the way through JSON would otherwise come back as its
// default and go unnoticed.
DataPlayer EveryFieldSet() {
    DataPlayer record;
    record.heroPieces = 1234;
    record.totalEnemyKill = 56789;
    record.totalDie = 17;
    record.maxCoinInGame = 4321;
    record.vibrateSetting = false;
    record.soundSetting = false;
    record.musicSetting = false;
    record.nextFreeLuckyWheel = DateTime::Parse("2024-05-06T07:08:09.250Z").value();
    record.IsPlayTut = true;
    // An explicit offset is read as a local time. The fixture pins a zone that is at +02:00 in
    // May, so the same offset comes out again when the date is written.
    record.nextDay = DateTime::Parse("2024-05-07T00:00:00+02:00").value();
    record.dailyLoginReceived = {true, true, true, false, false, false, false};
    record.dailyLoginToDay = 4;
    record.dicLevelCharcter = {{EIdChar::Char_1, 10}, {EIdChar::Char_3, 4}, {EIdChar::Char_23, 1}};
    record.dicRecord = {{EIdChar::Char_1, 12}, {EIdChar::Char_3, 5}};
    record.currentChar = EIdChar::Char_23;
    record.rated = true;
    record.openedGDPR = true;
    record.displayOptions = {.damageNumbers = false,
                             .screenShake = false,
                             .reducedFlashes = true,
                             .colourBlindRarity = true,
                             .largeText = true,
                             .weatherEffects = false};
    return record;
}

// These are EXPECT checks, so one run lists every compared member that differs instead of stopping
// at the first.
void ExpectSameProfile(const DataPlayer& a, const DataPlayer& b) {
    EXPECT_EQ(a.heroPieces, b.heroPieces);
    EXPECT_EQ(a.totalEnemyKill, b.totalEnemyKill);
    EXPECT_EQ(a.totalDie, b.totalDie);
    EXPECT_EQ(a.maxCoinInGame, b.maxCoinInGame);
    EXPECT_EQ(a.vibrateSetting, b.vibrateSetting);
    EXPECT_EQ(a.soundSetting, b.soundSetting);
    EXPECT_EQ(a.musicSetting, b.musicSetting);
    EXPECT_EQ(a.nextFreeLuckyWheel, b.nextFreeLuckyWheel);
    EXPECT_EQ(a.IsPlayTut, b.IsPlayTut);
    EXPECT_EQ(a.nextDay, b.nextDay);
    EXPECT_EQ(a.dailyLoginReceived, b.dailyLoginReceived);
    EXPECT_EQ(a.dailyLoginToDay, b.dailyLoginToDay);
    EXPECT_EQ(a.dicLevelCharcter, b.dicLevelCharcter);
    EXPECT_EQ(a.dicRecord, b.dicRecord);
    EXPECT_EQ(a.currentChar, b.currentChar);
    EXPECT_EQ(a.rated, b.rated);
    EXPECT_EQ(a.openedGDPR, b.openedGDPR);
    EXPECT_EQ(a.displayOptions, b.displayOptions);
}

TEST_F(DataPlayerJsonTest, EveryFieldSurvivesTheTextAndKeepsTheDateKinds) {
    const DataPlayer original = EveryFieldSet();
    // The trip goes through dumped text, not just the JSON object, so number and string encoding
    // are covered as well.
    const DataPlayer copy = ReadText(ToJson(original).dump());
    ExpectSameProfile(original, copy);
    // ExpectSameProfile compares dates only with ==, so the kinds get their own checks: Z must
    // come back as Utc and an offset as Local.
    EXPECT_EQ(copy.nextFreeLuckyWheel.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(copy.nextDay.Kind(), DateTimeKind::Local);
}

TEST_F(DataPlayerJsonTest, TheStoredFormUsesFieldNamesIntegersAndCharacterNames) {
    const nlohmann::json json = ToJson(EveryFieldSet());
    std::set<std::string> names;
    for (const auto& [name, value] : json.items()) names.insert(name);
    // The whole set of names is compared, so a member added to or renamed in ToJson fails here
    // until the list is updated. Renaming one also means that profiles stored under the old name
    // lose that value.
    EXPECT_EQ(names,
              (std::set<std::string>{"heroPieces", "totalEnemyKill", "totalDie", "maxCoinInGame",
                                     "vibrateSetting", "soundSetting", "musicSetting", "nextFreeLuckyWheel",
                                     "IsPlayTut", "nextDay", "dailyLoginReceived", "dailyLoginToDay",
                                     "dicLevelCharcter", "dicRecord", "currentChar", "rated", "openedGDPR",
                                     "displayOptions", "controlBindings"}));
    EXPECT_EQ(json["displayOptions"],
              nlohmann::json::parse(R"({"damageNumbers": false, "screenShake": false, "reducedFlashes": true,
                                        "colourBlindRarity": true, "largeText": true, "weatherEffects": false})"));
    // The current character is stored as a number counted from zero, so Char_23 becomes 22. The
    // two maps below use the enumerator name as key instead, so both the order and the names of
    // EIdChar are part of the stored format.
    EXPECT_EQ(json["currentChar"], 22);
    EXPECT_EQ(json["dicLevelCharcter"], nlohmann::json::parse(R"({"Char_1":10,"Char_3":4,"Char_23":1})"));
    EXPECT_EQ(json["dicRecord"], nlohmann::json::parse(R"({"Char_1":12,"Char_3":5})"));
    EXPECT_EQ(json["dailyLoginReceived"], nlohmann::json::parse("[true,true,true,false,false,false,false]"));
    // A fraction is written with six digits, so .250 becomes .250000, while a time on the full
    // second, as in the next check, has no fraction at all.
    EXPECT_EQ(json["nextFreeLuckyWheel"], "2024-05-06T07:08:09.250000Z");
    EXPECT_EQ(json["nextDay"], "2024-05-07T00:00:00+02:00");
    EXPECT_EQ(json["vibrateSetting"], false);
    // A default date carries neither Z nor an offset, the third form a stored date can take.
    EXPECT_EQ(ToJson(DataPlayer())["nextDay"], "0001-01-01T00:00:00");
}

TEST_F(DataPlayerJsonTest, MissingMembersKeepTheirDefaultsAndUnknownMembersAreIgnored) {
    // The null for dicRecord counts as a missing member: the map stays empty and the rest of the
    // text is still read.
    const DataPlayer record =
        ReadText(R"({"heroPieces": 40, "addedByALaterVersion": {"x": [1, 2]}, "dicRecord": null})");
    DataPlayer expected;
    expected.heroPieces = 40;
    ExpectSameProfile(record, expected);
    // Comparing with a default DataPlayer would still pass if the default itself changed, so the
    // value is pinned here too.
    EXPECT_TRUE(record.musicSetting);
}

TEST_F(DataPlayerJsonTest, DisplayOptionsOfAnOlderOrDamagedProfileKeepTheirDefaults) {
    EXPECT_EQ(ReadText(R"({"heroPieces": 40})").displayOptions, DisplayOptions());
    std::vector<std::string> issues;
    const DataPlayer record =
        ReadText(R"({"displayOptions": {"largeText": true, "screenShake": "no", "laterOption": 3}})", &issues);
    DisplayOptions expected;
    expected.largeText = true;
    EXPECT_EQ(record.displayOptions, expected);
    // Just the wrongly typed screenShake is reported. The unknown laterOption passes silently, and
    // largeText in the same object is still taken.
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_NE(issues[0].find("screenShake"), std::string::npos) << issues[0];
}

TEST_F(DataPlayerJsonTest, ADamagedMemberSpoilsOnlyItselfAndIsReported) {
    std::vector<std::string> issues;
    const DataPlayer record = ReadText(R"({
        "heroPieces": "lots", "totalDie": 3, "currentChar": 40, "dailyLoginToDay": 12,
        "dailyLoginReceived": [true, true], "nextDay": "yesterday",
        "dicLevelCharcter": {"Char_2": 3, "Char_99": 1, "Char_4": "high", "Char_5": 2}})",
                                       &issues);
    EXPECT_EQ(record.heroPieces, 0);
    EXPECT_EQ(record.totalDie, 3);
    // 40 names no character, so the default stays.
    EXPECT_EQ(record.currentChar, EIdChar::Char_1);
    // A day of 12 is out of range and is dropped for the default 0, not clamped to the nearest
    // valid day.
    EXPECT_EQ(record.dailyLoginToDay, 0);
    // An array that is too short still gives its leading entries; the other five days stay false.
    EXPECT_EQ(record.dailyLoginReceived,
              (std::array<bool, 7>{true, true, false, false, false, false, false}));
    EXPECT_EQ(record.nextDay, DateTime());
    EXPECT_EQ(record.dicLevelCharcter,
              (std::map<EIdChar, int32_t>{{EIdChar::Char_2, 3}, {EIdChar::Char_5, 2}}))
        << "one bad entry must not take the other owned characters with it";
    // One message per problem: heroPieces, currentChar, dailyLoginToDay, the short
    // dailyLoginReceived, nextDay, and the two map entries Char_99 and Char_4.
    EXPECT_EQ(issues.size(), 7u);
}

}  // namespace
