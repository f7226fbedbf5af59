#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct CivilTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;
};

// A calendar date and time of day with the kind of clock it was read from.
// Utc and Local values are moments (Local is shown in the system's time zone); an Unspecified value is
// a wall-clock reading that belongs to no zone: conversions leave it as it is, and comparisons and
// differences count it as if it were UTC.
class DateTime {
public:
    static constexpr std::int64_t MICROS_PER_SECOND = 1'000'000;
    static constexpr std::int64_t SECONDS_PER_DAY = 86'400;

    // 0001-01-01T00:00:00, unspecified: the value of a date that was never set.
    DateTime() = default;

    static DateTime Now();
    static DateTime UtcNow();
    // Returns nothing when a field is out of range (for example February 30 or hour 24).
    static std::optional<DateTime> FromCivil(const CivilTime& civil, DateTimeKind kind);
    // Reads ISO 8601 "YYYY-MM-DD[Thh:mm:ss[.fraction]][Z|+hh:mm|-hh:mm]": a trailing "Z" gives Utc,
    // an offset gives Local, neither gives Unspecified. Bad text gives nothing and sets *error.
    static std::optional<DateTime> Parse(std::string_view text, std::string* error = nullptr);

    // The inverse of Parse: Utc ends with "Z", Local with the system's offset at that moment.
    std::string ToIso8601() const;

    DateTimeKind Kind() const { return kind_; }
    CivilTime Civil() const;
    DateTime ToUtc() const;
    DateTime ToLocal() const;

    DateTime AddSeconds(double seconds) const;
    // Keeps the time of day on the calendar of the value's kind, also across a daylight-saving change.
    DateTime AddDays(int days) const;

    // Days since 1970-01-01 of the calendar date in the value's own kind.
    std::int64_t DayNumber() const;
    // Whole calendar days from `earlier` to this value, both read in this value's kind
    // (an Unspecified side is taken as it reads).
    std::int64_t CalendarDaysSince(const DateTime& earlier) const;
    bool IsSameCalendarDay(const DateTime& other) const { return CalendarDaysSince(other) == 0; }
    double SecondsSince(const DateTime& earlier) const;

    bool operator==(const DateTime& other) const = default;
    std::strong_ordering operator<=>(const DateTime& other) const;

private:
    DateTime(std::int64_t micros, DateTimeKind kind) : micros_(micros), kind_(kind) {}

    DateTime InKindOf(const DateTime& reference) const;
    std::int64_t WallMicros() const;

    // Utc and Local: microseconds since 1970-01-01T00:00:00Z. Unspecified: the wall-clock reading counted
    // the same way.
    std::int64_t micros_ = -62'135'596'800'000'000;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};
