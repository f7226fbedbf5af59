/*
 * Exercises the daily login calendar and the hourly free wheel spin of the profile. CheckNewDay is
 * given the current time, moves the offered day on when a new local day has begun and the last
 * gift was collected, and sets nextDay to the coming local midnight. The tests pass fixed times
 * with an offset, so they do not depend on the clock, except for the wheel, which reads the real
 * time.
 */
#include <climits>
#include <string>

#include "profile/ProfileFixture.h"

namespace {

using DailyLoginTest = ProfileFixture;

TEST_F(DailyLoginTest, TheFirstCheckOffersDayOneUntilLocalMidnight) {
    DataPlayer profile;
    profile.CheckNewDay(At("2024-03-10T15:20:00+01:00"));

    EXPECT_EQ(profile.dailyLoginToDay, 1);
    EXPECT_EQ(profile.nextDay.ToIso8601(), "2024-03-11T00:00:00+01:00");
    EXPECT_EQ(StoredProfile().nextDay, profile.nextDay);
}

TEST_F(DailyLoginTest, ADayChangesOnlyOnceTheLocalMidnightHasPassed) {
    DataPlayer profile;
    profile.CheckNewDay(At("2024-03-10T23:00:00+01:00"));
    // The gift has to be collected, or the offered day would stay at 1 whatever the time.
    profile.SetReceivedDailyLoginGift();

    profile.CheckNewDay(At("2024-03-10T23:59:59+01:00"));
    profile.CheckNewDay(At("2024-03-11T00:00:00+01:00"));
    EXPECT_EQ(profile.dailyLoginToDay, 1) << "midnight itself is not later than the next day's start";
    EXPECT_TRUE(profile.IsReceivedToDayGift());
    EXPECT_FALSE(profile.ShowPopupDaily());

    profile.CheckNewDay(At("2024-03-11T00:00:01+01:00"));
    EXPECT_EQ(profile.dailyLoginToDay, 2);
    EXPECT_EQ(profile.nextDay.ToIso8601(), "2024-03-12T00:00:00+01:00");
    EXPECT_TRUE(profile.ShowPopupDaily());
    EXPECT_EQ(StoredProfile().dailyLoginToDay, 2);
}

TEST_F(DailyLoginTest, TheCalendarIsTheLocalOneWhateverClockTheTimeComesFrom) {
    DataPlayer profile;
    // 23:30 UTC is already 00:30 of the next day in this zone.
    profile.CheckNewDay(At("2024-03-10T23:30:00Z"));
    // The local day is already the 11th, so the next one starts on the 12th; the UTC date would
    // have given the 11th.
    EXPECT_EQ(profile.nextDay.ToIso8601(), "2024-03-12T00:00:00+01:00");
}

TEST_F(DailyLoginTest, SeveralDaysAwayMoveTheCalendarOneStepAndNextDayFollowsToday) {
    DataPlayer profile;
    profile.CheckNewDay(At("2024-03-10T12:00:00+01:00"));
    profile.SetReceivedDailyLoginGift();

    // Four days later the calendar goes from 1 to 2, not to 5, and nextDay is counted from this
    // check and not from its old value.
    profile.CheckNewDay(At("2024-03-14T09:00:00+01:00"));
    EXPECT_EQ(profile.dailyLoginToDay, 2);
    EXPECT_EQ(profile.nextDay.ToIso8601(), "2024-03-15T00:00:00+01:00");

    // Day 2 was not collected, so two further new days leave it on offer.
    profile.CheckNewDay(At("2024-03-16T09:00:00+01:00"));
    profile.CheckNewDay(At("2024-03-18T09:00:00+01:00"));
    EXPECT_EQ(profile.dailyLoginToDay, 2) << "an uncollected day stays offered";
    EXPECT_FALSE(profile.IsReceivedToDayGift());
}

TEST_F(DailyLoginTest, TheNextDayStartsAtLocalMidnightAcrossADaylightSavingChange) {
    DataPlayer profile;
    profile.CheckNewDay(At("2024-03-30T22:00:00+01:00"));
    EXPECT_EQ(profile.nextDay.ToIso8601(), "2024-03-31T00:00:00+01:00");
    const DateTime afterMidnight = At("2024-03-31T00:30:00+01:00");
    profile.CheckNewDay(afterMidnight);
    EXPECT_EQ(profile.nextDay.ToIso8601(), "2024-04-01T00:00:00+02:00");
    // From 00:30 to midnight is 23.5 hours on the clock, less the hour skipped that night: 22.5 *
    // 3600 = 81000.
    EXPECT_EQ(profile.CooldownNewDay(afterMidnight), 81000) << "this calendar day has 23 hours";
}

TEST_F(DailyLoginTest, ACollectedDayAdvancesOncePerCalendarDayUpToSevenAndStays) {
    DataPlayer profile;
    DateTime day = At("2024-06-01T10:00:00+02:00");
    for (int expected = 1; expected <= DataPlayer::DAILY_LOGIN_DAYS; ++expected) {
        profile.CheckNewDay(day);
        EXPECT_EQ(profile.dailyLoginToDay, expected);
        EXPECT_TRUE(profile.DailyLoginIsToDay(expected));
        EXPECT_FALSE(profile.IsReceivedDailyLogin(expected));
        profile.SetReceivedDailyLoginGift();
        // An hour later is still the same local day, so the collected gift must not move the
        // calendar on.
        profile.CheckNewDay(day.AddSeconds(3600));
        EXPECT_EQ(profile.dailyLoginToDay, expected) << "a second gift the same day";
        day = day.AddDays(1);
    }
    // The eighth day: the calendar neither goes past 7 nor starts again at 1.
    profile.CheckNewDay(day);
    EXPECT_EQ(profile.dailyLoginToDay, 7);
    EXPECT_TRUE(profile.IsReceivedToDayGift());
    EXPECT_FALSE(profile.ShowPopupDaily());
    EXPECT_EQ(StoredProfile().dailyLoginReceived,
              (std::array<bool, 7>{true, true, true, true, true, true, true}));
}

TEST_F(DailyLoginTest, TheCooldownCountsWholeSecondsToTheNextDayAndTurnsNegative) {
    DataPlayer profile;
    profile.CheckNewDay(At("2024-03-10T23:00:00.500+01:00"));
    // 3599.5 seconds are left and the fraction is dropped.
    EXPECT_EQ(profile.CooldownNewDay(At("2024-03-10T23:00:00.500+01:00")), 3599);
    // 2.9 seconds past midnight gives -2, so the fraction is cut towards zero and not rounded down
    // to -3.
    EXPECT_EQ(profile.CooldownNewDay(At("2024-03-11T00:00:02.900+01:00")), -2);
    EXPECT_EQ(DataPlayer().CooldownNewDay(At("2024-03-10T23:00:00+01:00")), INT_MIN)
        << "a never-set day is far in the past, not an overflow";
}

TEST_F(DailyLoginTest, AnOutOfRangeLoginDayIsRefusedNotRead) {
    DataPlayer profile;
    EXPECT_FALSE(profile.IsReceivedDailyLogin(0));
    EXPECT_FALSE(profile.IsReceivedDailyLogin(8));
    // Valid days run from 1 to 7. No check has offered a day yet, so this call is refused too and
    // gives the third error.
    profile.SetReceivedDailyLoginGift();
    EXPECT_EQ(profile.dailyLoginReceived, (std::array<bool, 7>{}));
    if (DebugCustom::ACTIVE) {
        EXPECT_EQ(errors.size(), 3u);
    }
}

TEST_F(DailyLoginTest, TheFreeWheelSpinComesBackAfterOneHour) {
    DataPlayer profile;
    EXPECT_TRUE(profile.IsFreeLuckyWheel());
    profile.SetNextFreeWheel();
    EXPECT_FALSE(profile.IsFreeLuckyWheel());
    EXPECT_EQ(profile.nextFreeLuckyWheel.Kind(), DateTimeKind::Utc);
    // The clock is read again after the spin was set, so at most 3600 seconds remain; the lower
    // bound leaves ten seconds for a slow run.
    const double ahead = profile.nextFreeLuckyWheel.SecondsSince(DateTime::UtcNow());
    EXPECT_GT(ahead, 3590.0);
    EXPECT_LE(ahead, 3600.0);
    EXPECT_EQ(StoredProfile().nextFreeLuckyWheel, profile.nextFreeLuckyWheel);

    // Moves the stored time into the past instead of waiting for the hour to go by.
    profile.nextFreeLuckyWheel = DateTime::UtcNow().AddSeconds(-1);
    EXPECT_TRUE(profile.IsFreeLuckyWheel());
}

}  // namespace
