#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// An authored curve: keyframes joined by cubic Hermite segments shaped by their tangents. Outside its
// keys the curve holds the first or last value; an infinite tangent makes a step.
class AnimationCurve {
public:
    struct Keyframe {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    // Keys are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Reads an array of keyframes, each [time, value], [time, value, inTangent, outTangent] or
    // {"time", "value", "inTangent", "outTangent"} with the tangents optional; times must increase.
    // On failure returns nothing and sets error to "[index]: problem".
    static std::optional<AnimationCurve> FromJson(const nlohmann::json& json, std::string& error);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};
