/*
 * Checks the easing functions, which map progress from 0 to 1 onto an eased value, and the lookup
 * between them and their names. One test runs the general rules over the full list of names, and
 * the others compare single values worked out by hand and make sure the overshooting curves do
 * leave the range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "platform/Easing.h"

namespace {

// Linear and ten families in three forms each, 31 names. The list is kept by hand, so an easing
// missing here is not covered by the test below.
constexpr std::string_view ALL_NAMES[] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
};

TEST(EasingTest, EveryNamedEasingStartsAtZeroEndsAtOneAndKeepsItsName) {
    for (std::string_view name : ALL_NAMES) {
        SCOPED_TRACE(name);
        std::optional<Ease> ease = Easing::FromName(name);
        ASSERT_TRUE(ease.has_value());
        EXPECT_EQ(Easing::Name(*ease), name);
        // The ends are compared exactly. An exponential such as 2^(10(t - 1)) gives about 0.001 at
        // 0, so a formula alone does not meet this.
        EXPECT_EQ(Easing::Evaluate(*ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(*ease, 1.0f), 1.0f);
        // The tolerance allows for the steepest start: OutCirc at 0.0001 is already sqrt(0.0002),
        // about 0.014.
        EXPECT_NEAR(Easing::Evaluate(*ease, 1e-4f), 0.0f, 0.02f) << "no jump at the start";
        EXPECT_NEAR(Easing::Evaluate(*ease, 1.0f - 1e-4f), 1.0f, 0.02f) << "no jump at the end";
        if (name.starts_with("InOut")) {
            // The two halves of these curves have to meet in the middle.
            EXPECT_NEAR(Easing::Evaluate(*ease, 0.5f), 0.5f, 1e-5f);
        }
    }
}

TEST(EasingTest, UnknownNamesAreRejected) {
    EXPECT_FALSE(Easing::FromName("").has_value());
    EXPECT_FALSE(Easing::FromName("inquad").has_value());
    // It begins with a valid name, so this shows that the whole name must match. The line before
    // does the same for upper and lower case.
    EXPECT_FALSE(Easing::FromName("OutQuadratic").has_value());
}

TEST(EasingTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and InBounce at 0.5 is 1 - 0.765625 = 0.234375,
    // the mirror of OutBounce. InBack is negative there because it first pulls back.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},    {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 0.29289322f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InCirc, 0.6f, 0.2f},        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Easing::Name(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EasingTest, BackAndElasticOvershoot) {
    // Both extremes start at 0, inside the normal range, so the bounds are met only if a sample
    // really goes beyond 1 or below 0.
    float maxOutBack = 0.0f;
    float minInElastic = 0.0f;
    for (int i = 1; i < 100; ++i) {
        float t = static_cast<float>(i) / 100.0f;
        maxOutBack = std::max(maxOutBack, Easing::Evaluate(Ease::OutBack, t));
        minInElastic = std::min(minInElastic, Easing::Evaluate(Ease::InElastic, t));
    }
    EXPECT_GT(maxOutBack, 1.05f);
    EXPECT_LT(minInElastic, -0.05f);
}

}  // namespace
