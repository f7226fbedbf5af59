/*
 * Checks DateTime from text to value and back: parsing, writing, zone conversion, adding time and
 * comparing. The fixture puts the process on a fixed daylight saving rule before each test and
 * restores the earlier zone afterwards, so the expected offsets, +01:00 in winter and +02:00 in
 * summer, hold on any machine. Values are mostly built by At and judged by ToIso8601, which makes
 * a failure in either of these show up in tests about other things. Look at the round trip test
 * first when many fail together.
 */
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/DateTime.h"

namespace {

// A zone with daylight saving, given as a rule so that no time zone database is needed.
constexpr const char* TEST_ZONE = "CET-1CEST,M3.5.0,M10.5.0/3";

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // getenv points into the environment, which setenv may overwrite, so the text is copied
        // before TZ changes.
        const char* zone = std::getenv("TZ");
        if (zone != nullptr) savedZone_ = zone;
        setenv("TZ", TEST_ZONE, 1);
        // The C library keeps the zone it last read, so a changed TZ is only sure to count after
        // tzset.
        tzset();
    }
    void TearDown() override {
        if (savedZone_) {
            setenv("TZ", savedZone_->c_str(), 1);
        } else {
            // An unset TZ is not the same as an empty one, hence the optional: unset has to go
            // back to unset.
            unsetenv("TZ");
        }
        tzset();
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // parse the test goes on with the default DateTime.
    static DateTime At(const char* text) {
        std::string error;
        std::optional<DateTime> parsed = DateTime::Parse(text, &error);
        EXPECT_TRUE(parsed.has_value()) << error;
        return parsed.value_or(DateTime());
    }

private:
    std::optional<std::string> savedZone_;
};

TEST_F(DateTimeTest, TextRoundTripKeepsKind) {
    struct Case {
        const char* text;
        DateTimeKind kind;
    };
    // These texts are already in the form ToIso8601 writes, so output must equal input exactly.
    // The 1969 case lies 3600.999999 seconds before the epoch, where rounding toward zero would
    // give the wrong second.
    const Case cases[] = {
        {"2024-03-01T10:20:30Z", DateTimeKind::Utc},
        {"2024-03-01T10:20:30.250000Z", DateTimeKind::Utc},
        {"2024-03-01T10:20:30+01:00", DateTimeKind::Local},
        {"2024-07-01T10:20:30+02:00", DateTimeKind::Local},
        {"1969-12-31T23:59:59.000001+01:00", DateTimeKind::Local},
        {"2024-03-01T10:20:30", DateTimeKind::Unspecified},
        {"0001-01-01T00:00:00", DateTimeKind::Unspecified},
        {"9999-12-31T23:59:59.999999Z", DateTimeKind::Utc},
    };
    for (const Case& c : cases) {
        DateTime value = At(c.text);
        EXPECT_EQ(value.Kind(), c.kind) << c.text;
        EXPECT_EQ(value.ToIso8601(), c.text);
        EXPECT_EQ(At(value.ToIso8601().c_str()), value) << c.text;
    }
}

TEST_F(DateTimeTest, NowRoundTripsInBothKinds) {
    DateTime local = DateTime::Now();
    DateTime utc = DateTime::UtcNow();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(At(local.ToIso8601().c_str()), local);
    EXPECT_EQ(At(utc.ToIso8601().c_str()), utc);
    // The difference is taken between moments. Comparing clock readings instead would be off by
    // 3600 or 7200 seconds; the 5 seconds only allow for a slow machine.
    EXPECT_LT(std::abs(utc.SecondsSince(local)), 5.0);
}

TEST_F(DateTimeTest, DefaultIsTheFirstDayUnspecified) {
    EXPECT_EQ(DateTime().ToIso8601(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime().Kind(), DateTimeKind::Unspecified);
}

// 10:00 at -05:00 is 15:00 UTC and so 16:00 at +01:00; the offset in the text is not kept. An
// Unspecified value has no zone to convert from, so ToUtc leaves its reading alone.
TEST_F(DateTimeTest, ForeignOffsetBecomesTheSameMomentInTheLocalZone) {
    DateTime value = At("2024-03-01T10:00:00-05:00");
    EXPECT_EQ(value.Kind(), DateTimeKind::Local);
    EXPECT_EQ(value.ToIso8601(), "2024-03-01T16:00:00+01:00");
    EXPECT_EQ(value.ToUtc().ToIso8601(), "2024-03-01T15:00:00Z");
    EXPECT_EQ(value.ToUtc().ToLocal(), value);
    EXPECT_EQ(At("2024-03-01T10:00:00").ToUtc().ToIso8601(), "2024-03-01T10:00:00");
}

TEST_F(DateTimeTest, AcceptsCommonVariants) {
    struct Case {
        const char* text;
        const char* written;
    };
    // A missing time or missing seconds count as zero. Digits past the sixth are cut, not rounded:
    // .123456789 becomes .123456, not .123457.
    const Case cases[] = {
        {"2024-02-29", "2024-02-29T00:00:00"},
        {"2024-03-01 10:20", "2024-03-01T10:20:00"},
        {"2024-03-01t10:20:30z", "2024-03-01T10:20:30Z"},
        {"2024-03-01T10:20:30.123456789Z", "2024-03-01T10:20:30.123456Z"},
        {"2024-03-01T10:20:30,5Z", "2024-03-01T10:20:30.500000Z"},
        {"2024-03-01T10:20:30+0100", "2024-03-01T10:20:30+01:00"},
        {"2024-03-01T10:20:30+01", "2024-03-01T10:20:30+01:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(At(c.text).ToIso8601(), c.written) << c.text;
}

TEST_F(DateTimeTest, BadTextGivesAnErrorResult) {
    // Held as std::string so that the case with an embedded null keeps all 20 characters; as a C
    // string it would end after the date and be valid.
    const std::string cases[] = {
        "",
        "2024",
        "yesterday",
        "2024-13-01T00:00:00Z",
        "2024-00-10",
        "2023-02-29",
        "2024-04-31T00:00:00",
        "0000-01-01T00:00:00",
        "2024-03-01T24:00:00",
        "2024-03-01T10:60:00",
        "2024-03-01T10:00:60",
        "2024-03-01T10",
        "2024-03-01T10:00:00.Z",
        "2024-03-01T10:00:00+25:00",
        "2024-03-01T10:00:00+01:",
        "2024-03-01T10:00:00+01:7",
        "2024-03-01T10:00:00Zjunk",
        " 2024-03-01",
        "2024-03-01T",
        "-2024-03-01",
        std::string("2024-03-01\0T10:00:00", 20),
        std::string(4096, '9'),
    };
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_FALSE(DateTime::Parse(text, &error).has_value()) << text;
        EXPECT_NE(error.find("ISO 8601"), std::string::npos) << text;
    }
    EXPECT_FALSE(DateTime::Parse("nonsense").has_value());
}

TEST_F(DateTimeTest, FromCivilChecksFieldsAndUsesTheLocalOffset) {
    EXPECT_FALSE(DateTime::FromCivil({2023, 2, 29, 0, 0, 0, 0}, DateTimeKind::Utc).has_value());
    // Microseconds end at 999,999; one more is refused, not carried into the next second.
    EXPECT_FALSE(DateTime::FromCivil({2024, 1, 1, 0, 0, 0, 1'000'000}, DateTimeKind::Utc).has_value());
    std::optional<DateTime> summer = DateTime::FromCivil({2024, 7, 14, 9, 30, 0, 0}, DateTimeKind::Local);
    ASSERT_TRUE(summer.has_value());
    EXPECT_EQ(summer->ToIso8601(), "2024-07-14T09:30:00+02:00");
    // Civil gives the local reading, 9, and not the UTC hour, 7.
    EXPECT_EQ(summer->Civil().hour, 9);
}

TEST_F(DateTimeTest, AddingTime) {
    DateTime utc = At("2024-02-28T23:00:00Z");
    EXPECT_EQ(utc.AddDays(1).ToIso8601(), "2024-02-29T23:00:00Z");
    EXPECT_EQ(utc.AddSeconds(3600).ToIso8601(), "2024-02-29T00:00:00Z");
    EXPECT_EQ(utc.AddSeconds(-0.5).ToIso8601(), "2024-02-28T22:59:59.500000Z");
    EXPECT_EQ(At("2024-12-31T12:00:00").AddDays(1).ToIso8601(), "2025-01-01T12:00:00");

    // Clocks jump from 02:00 to 03:00 on 31 March 2024. AddDays keeps the reading of 10:00 though
    // only 23 hours pass, while 86400 seconds are a full 24 hours and end at 11:00.
    DateTime beforeSpringForward = At("2024-03-30T10:00:00+01:00");
    EXPECT_EQ(beforeSpringForward.AddDays(1).ToIso8601(), "2024-03-31T10:00:00+02:00");
    EXPECT_EQ(beforeSpringForward.AddSeconds(86400).ToIso8601(), "2024-03-31T11:00:00+02:00");
    EXPECT_EQ(beforeSpringForward.AddDays(1).AddDays(-1), beforeSpringForward);
}

// Days are counted by midnights crossed, not by 24-hour spans: 23:30 to 00:10 is 40 minutes but
// one day. In UTC the same moments are 22:30 and 23:10, with no midnight between them.
TEST_F(DateTimeTest, CalendarDaysFollowTheValuesOwnClock) {
    DateTime lateEvening = At("2024-03-01T23:30:00+01:00");
    DateTime afterMidnight = At("2024-03-02T00:10:00+01:00");
    EXPECT_EQ(afterMidnight.CalendarDaysSince(lateEvening), 1);
    EXPECT_FALSE(afterMidnight.IsSameCalendarDay(lateEvening));
    EXPECT_DOUBLE_EQ(afterMidnight.SecondsSince(lateEvening), 40 * 60);

    // The same two moments fall on one UTC day.
    EXPECT_TRUE(afterMidnight.ToUtc().IsSameCalendarDay(lateEvening.ToUtc()));
    // A UTC value is read on the local calendar when compared with a local one.
    EXPECT_TRUE(At("2024-03-02T08:00:00+01:00").IsSameCalendarDay(At("2024-03-01T23:10:00Z")));
    EXPECT_EQ(At("2024-03-08T00:00:00+01:00").CalendarDaysSince(At("2024-03-01T23:59:59+01:00")), 7);
    EXPECT_EQ(At("2024-03-01T00:00:00Z").CalendarDaysSince(At("2024-03-08T00:00:00Z")), -7);
    // One hour before the epoch is already day -1, so the division must round down; rounding
    // toward zero would give day 0 twice.
    EXPECT_EQ(At("1969-12-31T23:00:00Z").DayNumber(), -1);
    EXPECT_EQ(At("1970-01-01T00:00:00Z").DayNumber(), 0);
}

TEST_F(DateTimeTest, OrderingFollowsTheMoment) {
    EXPECT_LT(At("2024-03-01T10:00:00Z"), At("2024-03-01T10:00:01Z"));
    // 12:00+01:00 is 11:00 UTC, so it comes first although its clock reads later.
    EXPECT_LT(At("2024-03-01T12:00:00+01:00"), At("2024-03-01T11:30:00Z"));
    // Equality also asks for the same kind, so convert both values to one kind before testing for
    // the same moment.
    EXPECT_NE(At("2024-03-01T11:00:00Z"), At("2024-03-01T12:00:00+01:00"));
    EXPECT_EQ(At("2024-03-01T11:00:00Z"), At("2024-03-01T12:00:00+01:00").ToUtc());
}

}  // namespace
