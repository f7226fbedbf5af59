/*
 * Implements a date-time as a count of microseconds plus a kind. For Utc and Local the count is an
 * instant since the Unix epoch; for Unspecified it is the wall-clock reading itself, counted as if
 * it were UTC. Calendar work goes through WallMicros, which adds the local offset for Local
 * values, and through the conversions between wall microseconds and CivilTime. Parsing walks a
 * TextCursor over the text, checks the fields and only then builds the value.
 */
#include "platform/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "platform/Engine.h"

namespace {

constexpr std::int64_t MICROS_PER_DAY = DateTime::SECONDS_PER_DAY * DateTime::MICROS_PER_SECOND;
constexpr int FRACTION_DIGITS = 6;

// Rounds towards minus infinity, where plain division rounds towards zero: -1 over a day gives -1,
// not 0. Times before 1970 need this to land on the right day and second. The divisor must be
// positive.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

bool IsValid(const CivilTime& civil) {
    std::chrono::year_month_day date{std::chrono::year{civil.year},
                                     std::chrono::month{static_cast<unsigned>(civil.month)},
                                     std::chrono::day{static_cast<unsigned>(civil.day)}};
    // date.ok() knows month lengths and leap years, so 2023-02-29 is refused and 2024-02-29
    // passes. Second 60 is refused, so leap seconds cannot be expressed.
    return civil.year >= 1 && civil.year <= 9999 && civil.month >= 1 && date.ok() && civil.hour >= 0 &&
           civil.hour <= 23 && civil.minute >= 0 && civil.minute <= 59 && civil.second >= 0 &&
           civil.second <= 59 && civil.microsecond >= 0 && civil.microsecond < DateTime::MICROS_PER_SECOND;
}

// Expects fields that passed IsValid. No time zone is applied: 1970-01-02 00:00:01.5 gives
// 86,401,500,000 whatever the local zone.
std::int64_t CivilToWallMicros(const CivilTime& civil) {
    std::chrono::sys_days date{std::chrono::year{civil.year} / civil.month / civil.day};
    std::int64_t seconds =
        static_cast<std::int64_t>(date.time_since_epoch().count()) * DateTime::SECONDS_PER_DAY +
        civil.hour * 3600 + civil.minute * 60 + civil.second;
    return seconds * DateTime::MICROS_PER_SECOND + civil.microsecond;
}

CivilTime WallMicrosToCivil(std::int64_t micros) {
    // The floor keeps the rest of the day from going negative: -1 splits into day -1 and
    // 86,399,999,999 microseconds, which reads 1969-12-31 23:59:59.999999.
    std::int64_t days = FloorDiv(micros, MICROS_PER_DAY);
    std::int64_t microsOfDay = micros - days * MICROS_PER_DAY;
    std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    std::int64_t secondsOfDay = microsOfDay / DateTime::MICROS_PER_SECOND;
    return CivilTime{static_cast<int>(date.year()),
                     static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day())),
                     static_cast<int>(secondsOfDay / 3600),
                     static_cast<int>(secondsOfDay / 60 % 60),
                     static_cast<int>(secondsOfDay % 60),
                     static_cast<int>(microsOfDay % DateTime::MICROS_PER_SECOND)};
}

// The offset in force at that very instant, daylight saving included, so it can differ between two
// dates in one zone. East of UTC is positive: two hours ahead gives 7200.
std::int64_t LocalOffsetSeconds(std::int64_t instantMicros) {
    std::time_t seconds = static_cast<std::time_t>(FloorDiv(instantMicros, DateTime::MICROS_PER_SECOND));
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_gmtoff;
}

// A wall-clock time that falls into a daylight-saving gap moves forward, as the C library decides.
std::int64_t LocalWallToInstant(std::int64_t wallMicros) {
    // mktime works in whole seconds, so the fraction is set aside here and added back at the end.
    // The floor keeps that fraction at 0 or above before 1970 too.
    std::int64_t wallSeconds = FloorDiv(wallMicros, DateTime::MICROS_PER_SECOND);
    CivilTime civil = WallMicrosToCivil(wallSeconds * DateTime::MICROS_PER_SECOND);
    std::tm fields{};
    fields.tm_year = civil.year - 1900;
    fields.tm_mon = civil.month - 1;
    fields.tm_mday = civil.day;
    fields.tm_hour = civil.hour;
    fields.tm_min = civil.minute;
    fields.tm_sec = civil.second;
    // A negative value makes mktime work out for itself whether daylight saving applies on that
    // date.
    fields.tm_isdst = -1;
    std::int64_t instantSeconds = std::mktime(&fields);
    return instantSeconds * DateTime::MICROS_PER_SECOND +
           (wallMicros - wallSeconds * DateTime::MICROS_PER_SECOND);
}

std::int64_t SystemNowMicros() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
}

// Inside a world the clock is the world's, so a recorded session plays back with the dates it saw.
std::int64_t WorldNowMicros() {
    const Engine* engine = Engine::Instance();
    return engine != nullptr ? engine->WallMicros() : SystemNowMicros();
}

// Reads text from left to right without copying it. A refused Accept or AcceptAny leaves the
// position alone, which is what makes optional parts possible; Digits may already have moved when
// it fails, so its callers give up then.
class TextCursor {
public:
    explicit TextCursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Accept(char c) {
        // Peek gives '\0' at the end, so the AtEnd test stops a request for '\0' from matching
        // there and moving past the text.
        if (Peek() != c || AtEnd()) return false;
        ++pos_;
        return true;
    }
    bool AcceptAny(std::string_view chars) {
        if (AtEnd() || chars.find(text_[pos_]) == std::string_view::npos) return false;
        ++pos_;
        return true;
    }
    // Needs exactly `count` digits, so "7" fails where two are asked for.
    bool Digits(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (!IsDigit(Peek())) return false;
            value = value * 10 + (text_[pos_++] - '0');
        }
        return true;
    }
    // Keeps the first FRACTION_DIGITS digits of a fraction of any length.
    bool Fraction(int& micros) {
        micros = 0;
        int count = 0;
        for (; IsDigit(Peek()); ++pos_, ++count) {
            if (count < FRACTION_DIGITS) micros = micros * 10 + (text_[pos_] - '0');
        }
        // Scales a short fraction up to microseconds: "5" becomes 500000. Digits past the sixth
        // are read but cut off without rounding, so "1234567" gives 123456.
        for (int i = count; i < FRACTION_DIGITS; ++i) micros *= 10;
        return count > 0;
    }
    std::size_t Position() const { return pos_; }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view text_;
    std::size_t pos_ = 0;
};

struct ParsedText {
    CivilTime civil;
    DateTimeKind kind = DateTimeKind::Unspecified;
    int offsetSeconds = 0;
};

bool ParseTimeOfDay(TextCursor& cursor, CivilTime& civil, std::string& problem) {
    if (!cursor.Digits(2, civil.hour) || !cursor.Accept(':') || !cursor.Digits(2, civil.minute)) {
        problem = "expected a time hh:mm";
        return false;
    }
    // Seconds are optional, but once the second colon is there the digits must follow.
    if (cursor.Accept(':') && !cursor.Digits(2, civil.second)) {
        problem = "expected seconds after hh:mm:";
        return false;
    }
    if (cursor.AcceptAny(".,") && !cursor.Fraction(civil.microsecond)) {
        problem = "expected digits after the decimal mark";
        return false;
    }
    return true;
}

bool ParseZone(TextCursor& cursor, ParsedText& parsed, std::string& problem) {
    if (cursor.AcceptAny("Zz")) {
        parsed.kind = DateTimeKind::Utc;
        return true;
    }
    char sign = cursor.Peek();
    // No zone at all is accepted, and the kind stays Unspecified.
    if (!cursor.AcceptAny("+-")) return true;
    int hours = 0;
    int minutes = 0;
    if (!cursor.Digits(2, hours)) {
        problem = "expected an offset +hh:mm";
        return false;
    }
    bool colon = cursor.Accept(':');
    // Takes "+02:30", "+0230" and a bare "+02" at the end of the text. After a colon, or with text
    // left over, the minutes are required.
    if ((colon || !cursor.AtEnd()) && !cursor.Digits(2, minutes)) {
        problem = "expected offset minutes";
        return false;
    }
    if (hours > 23 || minutes > 59) {
        problem = "offset out of range";
        return false;
    }
    parsed.kind = DateTimeKind::Local;
    // "-03:30" gives -12600. The sign covers the minutes as well as the hours.
    parsed.offsetSeconds = (sign == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    return true;
}

bool ParseText(std::string_view text, ParsedText& parsed, std::string& problem) {
    TextCursor cursor(text);
    CivilTime& civil = parsed.civil;
    if (!cursor.Digits(4, civil.year) || !cursor.Accept('-') || !cursor.Digits(2, civil.month) ||
        !cursor.Accept('-') || !cursor.Digits(2, civil.day)) {
        problem = "expected a date YYYY-MM-DD";
        return false;
    }
    // A date alone is complete. A zone is looked for only after a time, so "2024-05-01Z" ends in
    // the unexpected text message.
    if (cursor.AcceptAny("Tt ") &&
        (!ParseTimeOfDay(cursor, civil, problem) || !ParseZone(cursor, parsed, problem))) {
        return false;
    }
    if (!cursor.AtEnd()) {
        problem = fmt::format("unexpected text at position {}", cursor.Position());
        return false;
    }
    if (!IsValid(civil)) {
        problem = "date or time out of range";
        return false;
    }
    return true;
}

}  // namespace

DateTime DateTime::Now() {
    return DateTime(WorldNowMicros(), DateTimeKind::Local);
}

DateTime DateTime::UtcNow() {
    return DateTime(WorldNowMicros(), DateTimeKind::Utc);
}

std::optional<DateTime> DateTime::FromCivil(const CivilTime& civil, DateTimeKind kind) {
    if (!IsValid(civil)) return std::nullopt;
    std::int64_t wall = CivilToWallMicros(civil);
    // Only a Local reading needs the zone rules to become an instant; for the other kinds the
    // reading is the stored count.
    return DateTime(kind == DateTimeKind::Local ? LocalWallToInstant(wall) : wall, kind);
}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string* error) {
    ParsedText parsed;
    std::string problem;
    if (!ParseText(text, parsed, problem)) {
        if (error) *error = fmt::format("\"{}\" is not an ISO 8601 date-time: {}", text, problem);
        return std::nullopt;
    }
    std::int64_t wall = CivilToWallMicros(parsed.civil);
    // Taking the offset away turns the reading into an instant: 12:00+02:00 is stored as 10:00
    // UTC. The offset itself is not kept, so a Local value prints later with this machine's
    // offset.
    return DateTime(wall - parsed.offsetSeconds * MICROS_PER_SECOND, parsed.kind);
}

std::string DateTime::ToIso8601() const {
    CivilTime civil = Civil();
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", civil.year, civil.month, civil.day,
                                   civil.hour, civil.minute, civil.second);
    if (civil.microsecond != 0) text += fmt::format(".{:06}", civil.microsecond);
    if (kind_ == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        std::int64_t offsetMinutes = LocalOffsetSeconds(micros_) / 60;
        // The sign is split off because dividing a negative count would put a minus on both parts:
        // -210 minutes must print as -03:30.
        std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        text += fmt::format("{}{:02}:{:02}", offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    }
    return text;
}

CivilTime DateTime::Civil() const {
    return WallMicrosToCivil(WallMicros());
}

DateTime DateTime::ToUtc() const {
    // Utc and Local both hold an instant, so only the kind changes. An Unspecified value has no
    // known zone and comes back as it is.
    return kind_ == DateTimeKind::Local ? DateTime(micros_, DateTimeKind::Utc) : *this;
}

DateTime DateTime::ToLocal() const {
    return kind_ == DateTimeKind::Utc ? DateTime(micros_, DateTimeKind::Local) : *this;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Adds elapsed time, rounded to the nearest microsecond. Across a daylight-saving change the
    // local clock reading therefore shifts, unlike in AddDays.
    return DateTime(micros_ + std::llround(seconds * MICROS_PER_SECOND), kind_);
}

DateTime DateTime::AddDays(int days) const {
    std::int64_t span = days * MICROS_PER_DAY;
    if (kind_ != DateTimeKind::Local) return DateTime(micros_ + span, kind_);
    // Moves the wall reading and then finds its instant again, so 09:00 stays 09:00 the next day
    // even when that day lasts 23 hours.
    return DateTime(LocalWallToInstant(WallMicros() + span), kind_);
}

// Days since 1970-01-01 by the value's own clock; 1969-12-31 is -1.
std::int64_t DateTime::DayNumber() const {
    return FloorDiv(WallMicros(), MICROS_PER_DAY);
}

std::int64_t DateTime::CalendarDaysSince(const DateTime& earlier) const {
    // Both sides must be read on the same clock for their midnights to agree. From 23:59 to 00:01
    // the next day counts as 1, and a later argument gives a negative count.
    return DayNumber() - earlier.InKindOf(*this).DayNumber();
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(micros_ - earlier.micros_) / MICROS_PER_SECOND;
}

std::strong_ordering DateTime::operator<=>(const DateTime& other) const {
    if (auto order = micros_ <=> other.micros_; order != 0) return order;
    // Equal counts of different kinds still differ, so the result is equal only when both fields
    // match.
    return static_cast<int>(kind_) <=> static_cast<int>(other.kind_);
}

DateTime DateTime::InKindOf(const DateTime& reference) const {
    // Without a zone on either side there is nothing to convert by, so the value keeps its own
    // reading.
    if (kind_ == DateTimeKind::Unspecified || reference.kind_ == DateTimeKind::Unspecified) return *this;
    return DateTime(micros_, reference.kind_);
}

std::int64_t DateTime::WallMicros() const {
    if (kind_ != DateTimeKind::Local) return micros_;
    return micros_ + LocalOffsetSeconds(micros_) * MICROS_PER_SECOND;
}
