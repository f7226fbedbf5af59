#pragma once

#include <cmath>
#include <cstdint>

// A signed length of time with the usual components (days, hours of the day, minutes, seconds), each
// carrying the sign of the whole span and truncated toward zero.
class TimeSpan {
public:
    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromSeconds(double seconds) { return TimeSpan(seconds); }
    static constexpr TimeSpan FromHours(double hours) { return TimeSpan(hours * 3600.0); }

    constexpr double TotalSeconds() const { return seconds_; }
    constexpr double TotalHours() const { return seconds_ / 3600.0; }
    constexpr double TotalDays() const { return seconds_ / 86400.0; }
    int64_t Days() const { return WholeSeconds() / 86400; }
    int Hours() const { return static_cast<int>((WholeSeconds() / 3600) % 24); }
    int Minutes() const { return static_cast<int>((WholeSeconds() / 60) % 60); }
    int Seconds() const { return static_cast<int>(WholeSeconds() % 60); }
    constexpr bool operator<(const TimeSpan& o) const { return seconds_ < o.seconds_; }

private:
    constexpr explicit TimeSpan(double seconds) : seconds_(seconds) {}
    int64_t WholeSeconds() const { return static_cast<int64_t>(std::trunc(seconds_)); }

    double seconds_ = 0.0;
};
