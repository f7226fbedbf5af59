/*
 * Fills a WeatherData from parsed JSON, one WeatherConfig per list entry and in list order. Read
 * takes the plain fields, ReadFx the optional particle block and ReadTint the particle colours.
 * Values out of range are reported through Fail on the value concerned, and FileOk then ends the
 * loop. Entries are appended, so out should start empty.
 */
#include "data/WeatherData.h"

#include <string>

#include "data/CompositeFormat.h"
#include "data/JsonObject.h"

namespace {

// The cap is tested only while the file is still good, so an earlier failure brings no second
// message about alpha. An alpha of 0.5 passes and 0.8 is refused.
Color ReadTint(const JsonValue& value, const Color& fallback) {
    const Color color = value.AsColor(fallback);
    if (value.FileOk() && color.a > WeatherData::MAX_ALPHA) {
        value.Fail("alpha must be at most " + CompositeFormat::ShortestNumber(WeatherData::MAX_ALPHA) +
                   ", or the weather hides the fight");
    }
    return color;
}

WeatherFx ReadFx(const JsonValue& value) {
    JsonObject entry = value.AsObject();
    WeatherFx fx;
    fx.sprite = entry.Optional("sprite").AsString();
    // Kept as a JsonValue because AsIntAtLeast checks the lower bound only; the upper bound is
    // reported on the same value below.
    const JsonValue maxParticles = entry.Optional("maxParticles");
    fx.maxParticles = maxParticles.AsIntAtLeast(1, fx.maxParticles);
    if (fx.maxParticles > WeatherData::MAX_PARTICLES) {
        maxParticles.Fail("must be at most " + std::to_string(WeatherData::MAX_PARTICLES) +
                          ", or the weather hides the fight");
    }
    fx.emissionRate = entry.Field("emissionRate").AsPositiveFloat(fx.emissionRate);
    fx.lifetime = entry.Field("lifetime").AsPositiveFloat(fx.lifetime);
    fx.speedMin = entry.Optional("speedMin").AsFloatAtLeast(0.0f, fx.speedMin);
    // speedMin has to be read first, as it is the floor here: with a speedMin of 3, a speedMax of
    // 2 is out of range.
    fx.speedMax = entry.Optional("speedMax").AsFloatAtLeast(fx.speedMin, fx.speedMax);
    fx.direction = entry.Optional("direction").AsFloat(fx.direction);
    fx.spread = entry.Optional("spread").AsFloatAtLeast(0.0f, fx.spread);
    fx.startSize = entry.Optional("startSize").AsFloatAtLeast(0.0f, fx.startSize);
    fx.endSize = entry.Optional("endSize").AsFloatAtLeast(0.0f, fx.endSize);
    fx.spin = entry.Optional("spin").AsFloat(fx.spin);
    fx.startColor = ReadTint(entry.Optional("startColor"), fx.startColor);
    fx.endColor = ReadTint(entry.Optional("endColor"), fx.endColor);
    // Takes no list of names, so it must come after the reads above, which are what make a field
    // known.
    entry.RejectUnknownFields();
    return fx;
}

}  // namespace

void WeatherData::Read(const JsonValue& root, WeatherData& out) {
    JsonObject file = root.AsObject();
    const JsonValue list = file.Field("lstWeatherConfig");
    const size_t count = list.ArraySize();
    if (list.FileOk() && count == 0) list.Fail("needs at least one weather");
    // A failure stops the loop before the next entry, but the entry in hand is still appended, so
    // the list counts only if the file is good at the end.
    for (size_t i = 0; i < count && list.FileOk(); ++i) {
        JsonObject entry = list.At(i).AsObject();
        WeatherConfig weather;
        weather.name = entry.Field("name").AsNonEmptyString();
        weather.isUI = entry.Optional("isUI").AsBool();
        const JsonValue fx = entry.Optional("fx");
        // Without "fx" the optional stays empty and the weather is a tint alone; an empty object
        // would go through ReadFx and its field checks.
        if (!fx.IsMissing()) weather.fx = ReadFx(fx);
        weather.bgColor = entry.Field("bgColor").AsColor(weather.bgColor);
        entry.RejectUnknownFields();
        out.lstWeatherConfig.push_back(std::move(weather));
    }
    file.RejectUnknownFields();
}
