/*
 * Reads keyframes from JSON and evaluates the curve through them. FromJson refuses times that do
 * not increase, while the constructor sorts whatever it is given; either way the keys end up in
 * time order, which the binary search in Evaluate depends on.
 */
#include "platform/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

bool ReadNumber(const nlohmann::json& json, float& out) {
    if (!json.is_number()) return false;
    out = json.get<float>();
    return true;
}

bool ReadKeyFromArray(const nlohmann::json& json, AnimationCurve::Keyframe& key) {
    // The two-number form leaves the tangents at their default 0, so the curve is flat at that
    // key.
    if (json.size() != 2 && json.size() != 4) return false;
    if (!ReadNumber(json[0], key.time) || !ReadNumber(json[1], key.value)) return false;
    return json.size() == 2 || (ReadNumber(json[2], key.inTangent) && ReadNumber(json[3], key.outTangent));
}

// A missing member succeeds and leaves the default in place; one that is present but not a number
// fails.
bool ReadOptional(const nlohmann::json& object, const char* name, float& out) {
    auto member = object.find(name);
    return member == object.end() || ReadNumber(*member, out);
}

bool ReadKeyFromObject(const nlohmann::json& json, AnimationCurve::Keyframe& key) {
    if (!json.contains("time") || !json.contains("value")) return false;
    return ReadNumber(json["time"], key.time) && ReadNumber(json["value"], key.value) &&
           ReadOptional(json, "inTangent", key.inTangent) && ReadOptional(json, "outTangent", key.outTangent);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // The stable sort keeps keys with equal times in the order they were given.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_array() || json.empty()) {
        error = "a curve is a non-empty array of keyframes";
        return std::nullopt;
    }
    std::vector<Keyframe> keys(json.size());
    auto fail = [&error](size_t index, const char* problem) {
        error = fmt::format("[{}]: {}", index, problem);
        return std::nullopt;
    };
    for (size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& item = json[i];
        bool read = item.is_array() ? ReadKeyFromArray(item, keys[i])
                                    : item.is_object() && ReadKeyFromObject(item, keys[i]);
        if (!read) {
            return fail(i,
                        "expected [time, value], [time, value, inTangent, outTangent] or an object with time "
                        "and value");
        }
        // Tangents are left out of this check because Evaluate gives a non-finite one a meaning: a
        // step.
        if (!std::isfinite(keys[i].time) || !std::isfinite(keys[i].value)) {
            return fail(i, "time and value must be finite");
        }
        if (i > 0 && keys[i].time <= keys[i - 1].time) return fail(i, "keyframe times must increase");
    }
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // For a time strictly between the end keys this finds the first key later than it, so a key
    // always precedes it. A time exactly on a key starts that key's segment.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float span = k1.time - k0.time;
    if (span <= 0.0f) return k1.value;
    // A step holds the earlier value right up to the next key's time, where the value jumps.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    float s = (time - k0.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so they are scaled by the span to fit s, which runs
    // from 0 to 1. Keys (0, 0) and (2, 10) with flat tangents at time 0.5 give s = 0.25, h01 =
    // 0.15625 and a result of 1.5625.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}
