/*
 * Pins down the results of the general helpers: weighted draws, lenient parsing, text formatting,
 * angles and Unix time. Most cases pass literal input to a static function and compare the result,
 * with edge values chosen where rounding, overflow or bad input decides the answer. The fixture
 * supplies an engine whose random generator the weighted bag draws from, so seeding it makes those
 * draws repeatable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/EBaseAttribute.h"
#include "platform/Engine.h"
#include "services/Helper.h"
#include "services/ZPHelper.h"

namespace {

class HelperTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(HelperTest, BagDrawsInProportionAndNeverFallsOffTheEnd) {
    engine.random().Seed(7);
    WeightedRandomBag<int> bag;
    bag.AddEntry(1, 1.0f);
    bag.AddEntry(2, 3.0f);
    int firsts = 0;
    for (int i = 0; i < 4000; ++i) {
        int v = bag.GetRandom();
        ASSERT_TRUE(v == 1 || v == 2);
        firsts += v == 1;
    }
    // Weights 1 and 3 give the first entry a quarter of the draws. The spread over 4000 draws is
    // about 0.007, so 0.03 is a wide margin.
    EXPECT_NEAR(firsts / 4000.0, 0.25, 0.03);

    WeightedRandomBag<int> tail;
    tail.AddEntry(5, 1.0f);
    tail.AddEntry(6, 0.0f);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(tail.GetRandom(), 5) << "a zero-weight tail is never drawn";
}

TEST_F(HelperTest, RandomListDrawsDistinctKeysAndConsumesTheMap) {
    Helper::WeightMap<std::string> map = {{"a", 1}, {"b", 5}, {"c", 2}, {"d", 9}};
    std::vector<std::string> picked = Helper::GetRandomListByPercent(map, 3);
    ASSERT_EQ(picked.size(), 3u);
    // Drawn keys are removed from the caller's map, which is how a key cannot come up twice; four
    // entries less three leave one.
    EXPECT_EQ(map.size(), 1u);
    for (const auto& key : picked) {
        EXPECT_EQ(std::count(picked.begin(), picked.end(), key), 1);
        EXPECT_TRUE(std::none_of(map.begin(), map.end(), [&](auto& e) { return e.first == key; }));
    }

    // Asking for as many keys as there are returns them in the map's order, not in a random one.
    // Asking for more gives an empty list, not a partial one.
    Helper::WeightMap<std::string> exact = {{"x", 1}, {"y", 1}};
    EXPECT_EQ(Helper::GetRandomListByPercent(exact, 2), (std::vector<std::string>{"x", "y"}));
    Helper::WeightMap<std::string> tooFew = {{"x", 1}};
    EXPECT_TRUE(Helper::GetRandomListByPercent(tooFew, 2).empty());
}

TEST_F(HelperTest, ParsingToleratesCommasAndBadText) {
    EXPECT_FLOAT_EQ(Helper::ParseFloat("1,5"), 1.5f);
    EXPECT_FLOAT_EQ(Helper::ParseFloat(""), 0.0f);
    EXPECT_FLOAT_EQ(Helper::ParseFloat("abc"), 0.0f);
    EXPECT_FLOAT_EQ(ZPHelper::ParseFloat("2,25"), 2.25f);
    EXPECT_EQ(Helper::ParseInt(" 42 "), 42);
    // Text that is not a whole number gives 0, and so does one beyond the int range, so callers
    // cannot tell a failure from a real zero.
    EXPECT_EQ(Helper::ParseInt("4.2"), 0);
    EXPECT_EQ(Helper::ParseInt("99999999999"), 0);
    EXPECT_EQ(Helper::ParseInt(""), 0);

    EBaseAttribute attr = EBaseAttribute::Armor;
    EXPECT_TRUE(Helper::TryToEnum("Damage", attr));
    EXPECT_EQ(attr, EBaseAttribute::Damage);
    // A number given as text is accepted as the enum's value.
    EXPECT_TRUE(Helper::TryToEnum("6", attr));
    EXPECT_EQ(attr, EBaseAttribute::MoveSpeed);
    EXPECT_FALSE(Helper::TryToEnum("Nope", attr));
    // A failed parse overwrites the output with Hp instead of keeping the earlier MoveSpeed, so
    // the return value has to be checked.
    EXPECT_EQ(attr, EBaseAttribute::Hp);
}

TEST_F(HelperTest, SubStatsReadBackToBackPairs) {
    auto stats = Helper::GetSubStats("{Damage:5}{AttackSpeed:10}");
    ASSERT_EQ(stats.Size(), 2u);
    // The groups need no separator between them, and values stay text for the caller to parse.
    EXPECT_EQ(*stats.Find("Damage"), "5");
    EXPECT_EQ(*stats.Find("AttackSpeed"), "10");
    EXPECT_TRUE(Helper::GetSubStats("").Empty());
}

TEST_F(HelperTest, Formatting) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The hour part appears from 3600 s on. Whole days are dropped: 90000 s is 25 hours and reads
    // as one. A negative time gives an empty text.
    for (const Case& c : {Case{59, "00:59"}, Case{3599, "59:59"}, Case{3600, "01:00:00"}, Case{-1, ""},
                          Case{90000, "01:00:00"}}) {
        EXPECT_EQ(Helper::ConvertTimer(c.seconds), c.text) << c.seconds;
    }
    EXPECT_EQ(Helper::GetPercent(1, 1, 1000), "1%");
    EXPECT_EQ(Helper::GetPercent(0, 1, 3), "33.33333%");
    EXPECT_EQ(Helper::GetDottedNumber(1234567), "1,234,567");
    EXPECT_EQ(Helper::GetDottedNumber(-1000), "-1,000");
    EXPECT_EQ(ZPHelper::TimeToString(TimeSpan::FromSeconds(-5)), "0m:0s");
    // Only the two largest units are kept: 90061 s is 1 day, 1 hour, 1 minute and 1 second, and
    // the last two are left out.
    EXPECT_EQ(ZPHelper::TimeToString(TimeSpan::FromSeconds(90061)), "1d:1h");
    EXPECT_EQ(ZPHelper::TimeToString(TimeSpan::FromSeconds(3720)), "1h:2m");
    EXPECT_EQ(ZPHelper::TimeToString(TimeSpan::FromSeconds(125)), "2m:5s");
}

TEST_F(HelperTest, AnglesAndSorting) {
    EXPECT_FLOAT_EQ(Helper::Get180Anlge(270), -90);
    EXPECT_FLOAT_EQ(Helper::Get360Angle(-30), 330);
    // The height is scaled by 1000, negated and cut to a whole number, so 1.2345 gives -1234 and
    // higher objects get a lower order.
    EXPECT_EQ(Helper::GetSorting({0, 1.2345f, 0}), -1234);
    // This angle is measured from the y axis, so (1, 0) gives 90, whereas Get2DAngle below
    // measures from the x axis and gives 90 for (0, 1).
    EXPECT_FLOAT_EQ(Helper::getAngle(1, 0), 90);
    EXPECT_FLOAT_EQ(Helper::getAngle(0, 1), 0);
    EXPECT_FLOAT_EQ(Helper::Get2DAngle({0, 1, 0}), 90);
    // The third decimal is cut off, not rounded; rounding would give 1.24.
    EXPECT_FLOAT_EQ(Helper::GetFloat2(1.239f), 1.23f);
    Vector3 p = Helper::GetPositionFromAngle({1, 1, 0}, 90, 2);
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
}

TEST_F(HelperTest, UnixTimestampsReadWallClock) {
    // One day plus 3661 s, which is 1 hour, 1 minute and 1 second, lands on 2 January at 01:01:01.
    DateTime t = ZPHelper::ParseUnixTimestampNormal(86400 + 3661);
    EXPECT_EQ(t.ToIso8601().substr(0, 19), "1970-01-02T01:01:01");
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(ZPHelper::ToUnixTimestampNormal(t), 86400 + 3661);
    CivilTime wall;
    wall.year = 1970;
    wall.month = 1;
    wall.day = 2;
    // Midnight on 2 January gives exactly one day of seconds in whatever zone the test runs,
    // because no offset is applied.
    EXPECT_EQ(ZPHelper::ToUnixTimestampNormal(*DateTime::FromCivil(wall, DateTimeKind::Local)), 86400)
        << "a local reading is taken as it stands";
}

}  // namespace
