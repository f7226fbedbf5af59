/*
 * Computes eased progress and converts easings to and from their names. Evaluate splits the enum
 * value arithmetically into a family and a variant, and EaseIn supplies the one curve from which
 * the variants are built. The order of Ease, NAMES and Family must therefore stay in step.
 */
#include "platform/Easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK_OVERSHOOT = 1.70158f;
constexpr float ELASTIC_PERIOD = 2.0f * PI / 3.0f;
constexpr int VARIANTS = 3;

constexpr std::array<std::string_view, 31> NAMES = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(NAMES.size() == static_cast<size_t>(Ease::InOutBounce) + 1);

enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };

// Four parabolas that meet at 1, when t is 1/2.75, 2/2.75 and 2.5/2.75; between those points the
// curve dips to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Each family is defined once by its In form; Out and InOut are derived from it.
float EaseIn(Family family, float t) {
    switch (family) {
        case Family::Sine:
            return 1.0f - std::cos(t * PI * 0.5f);
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Quint:
            return t * t * t * t * t;
        case Family::Expo:
            // The formula gives about 0.001 at 0, so the exact start is set by hand.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Family::Circ:
            // fmax keeps rounding from handing sqrt a negative number.
            return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
        case Family::Elastic:
            if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ELASTIC_PERIOD);
        case Family::Back:
            return (BACK_OVERSHOOT + 1.0f) * t * t * t - BACK_OVERSHOOT * t * t;
        case Family::Bounce:
            return 1.0f - OutBounce(1.0f - t);
    }
    return t;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (ease == Ease::Linear) return t;
    // OutCubic is 8, so code is 7: 7 / 3 = 2 selects Cubic and 7 % 3 = 1 selects Out.
    int code = static_cast<int>(ease) - 1;
    auto family = static_cast<Family>(code / VARIANTS);
    switch (code % VARIANTS) {
        case 0:
            return EaseIn(family, t);
        case 1:
            // Out is In turned half a circle: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
            return 1.0f - EaseIn(family, 1.0f - t);
        default:
            // Each half runs In at double speed and half height, the second one mirrored.
            // InOutQuad at 0.75 is 1 - 0.25 * 0.5 = 0.875.
            return t < 0.5f ? EaseIn(family, 2.0f * t) * 0.5f : 1.0f - EaseIn(family, 2.0f - 2.0f * t) * 0.5f;
    }
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    for (size_t i = 0; i < NAMES.size(); ++i) {
        // The match is exact and case-sensitive; the position in NAMES is the enum value.
        if (NAMES[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

std::string_view Easing::Name(Ease ease) {
    auto index = static_cast<size_t>(ease);
    // A value outside the enum reads as "Linear" instead of indexing past the table.
    return index < NAMES.size() ? NAMES[index] : std::string_view("Linear");
}
