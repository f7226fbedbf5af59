/*
 * Stateless conversions between text, time spans and Unix seconds, plus a quit request passed on
 * to the device service when there is one.
 */
#include "services/ZPHelper.h"

#include <fmt/format.h>

#include "platform/DebugCustom.h"
#include "platform/DeviceServices.h"
#include "services/Helper.h"

float ZPHelper::ParseFloat(std::string_view value) {
    if (value.empty()) {
        DebugCustom::LogError("Wrong Input data, ");
        return 0.0f;
    }
    return Helper::ParseFloat(value);
}

std::string ZPHelper::TimeToString(const TimeSpan& span) {
    if (span.TotalSeconds() < 0.0) return fmt::format("{}m:{}s", 0, 0);
    // Only the two leading units are shown and the rest is cut, not rounded: 90,061 seconds give
    // 1d:1h.
    if (span.TotalDays() >= 1.0) return fmt::format("{}d:{}h", span.Days(), span.Hours());
    if (span.TotalHours() >= 1.0) return fmt::format("{}h:{}m", static_cast<int>(span.TotalHours()), span.Minutes());
    return fmt::format("{}m:{}s", span.Minutes(), span.Seconds());
}

DateTime ZPHelper::ParseUnixTimestampNormal(int64_t timestamp) {
    CivilTime epoch;
    epoch.year = 1970;
    return DateTime::FromCivil(epoch, DateTimeKind::Utc)->AddSeconds(static_cast<double>(timestamp));
}

int64_t ZPHelper::ToUnixTimestampNormal(const DateTime& value) {
    CivilTime wall = value.Civil();
    // Without the fraction the difference is whole seconds, so the cast below has nothing to cut
    // toward zero for times before 1970.
    wall.microsecond = 0;
    auto asUtc = DateTime::FromCivil(wall, DateTimeKind::Utc);
    // A failed conversion gives 0, the same answer as the epoch itself.
    if (!asUtc) return 0;
    return static_cast<int64_t>(asUtc->SecondsSince(ParseUnixTimestampNormal(0)));
}

void ZPHelper::QuitGame() {
    if (DeviceServices* device = DeviceServices::Instance()) device->Quit();
}
