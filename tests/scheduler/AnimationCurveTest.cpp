/*
 * Checks a curve made of keyframes with a time, a value and a tangent on either side, both built
 * directly and read from JSON. Evaluation interpolates between the two keys around a time and
 * holds the end values beyond them. The two ways in differ in strictness: the constructor sorts
 * its keys, while the JSON reader reports keys whose times do not increase.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/AnimationCurve.h"

namespace {

using Key = AnimationCurve::Keyframe;

TEST(AnimationCurveTest, HoldsTheEndValuesOutsideItsKeys) {
    AnimationCurve curve({{1, 5, 0, 0}, {2, 7, 0, 0}});
    EXPECT_EQ(curve.Evaluate(-3.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(curve.Evaluate(9.0f), 7.0f);
    // A curve without keys evaluates to 0 and does not fail.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurveTest, HermiteSegmentsFollowTheirTangents) {
    // Tangents of 1 on a rise of 1 over 1 make the cubic a straight line. At t = 0.5 the terms are
    // 0.125 + 0.5 - 0.125 = 0.5.
    AnimationCurve straight({{0, 0, 1, 1}, {1, 1, 1, 1}});
    AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
    AnimationCurve wide({{0, 0, 0, 0}, {2, 4, 0, 0}});
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(straight.Evaluate(t), t, 1e-6f);
        // With both tangents 0 the cubic reduces to this: t = 0.25 gives 0.0625 * 2.5 = 0.15625.
        // The wide curve is the same shape over twice the time and four times the value, so its
        // midpoint at time 1 is 2.
        float smooth = t * t * (3.0f - 2.0f * t);
        EXPECT_NEAR(flat.Evaluate(t), smooth, 1e-6f);
        EXPECT_NEAR(wide.Evaluate(2.0f * t), 4.0f * smooth, 1e-5f) << "tangents scale with the segment";
    }
}

TEST(AnimationCurveTest, KeysAreSortedAndInfiniteTangentsStep) {
    constexpr float STEP = std::numeric_limits<float>::infinity();
    // Sorted, the keys lie at 0, 1 and 2. The infinite tangent leaving the first holds its value 0
    // until the next key, where the cubic would give no finite number. From 1 to 2 the value falls
    // from 2 to 0, so 1.5 gives 1.
    AnimationCurve curve({{1, 2, 0, 0}, {0, 0, 0, STEP}, {2, 0, 0, 0}});
    EXPECT_EQ(curve.startTime(), 0.0f);
    EXPECT_EQ(curve.endTime(), 2.0f);
    EXPECT_EQ(curve.Evaluate(0.9f), 0.0f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 1.0f, 1e-6f);
}

TEST(AnimationCurveTest, ReadsArraysAndObjects) {
    std::string error;
    auto json =
        nlohmann::json::parse(R"([[0, 0], [0.5, 1, 2, 3], {"time": 1, "value": 0, "inTangent": -1}])");
    std::optional<AnimationCurve> curve = AnimationCurve::FromJson(json, error);
    ASSERT_TRUE(curve.has_value()) << error;
    ASSERT_EQ(curve->keys().size(), 3u);
    const Key& middle = curve->keys()[1];
    EXPECT_EQ(middle.time, 0.5f);
    EXPECT_EQ(middle.value, 1.0f);
    EXPECT_EQ(middle.inTangent, 2.0f);
    EXPECT_EQ(middle.outTangent, 3.0f);
    EXPECT_EQ(curve->keys()[2].inTangent, -1.0f);
    EXPECT_EQ(curve->keys()[2].outTangent, 0.0f);
}

TEST(AnimationCurveTest, ReportsWhereAKeyframeIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"time": 0})", "a curve is a non-empty array of keyframes"},
        {R"([])", "a curve is a non-empty array of keyframes"},
        {R"([[0, 0], [1]])", "[1]: expected"},
        {R"([[0, 0], [1, 2, 3]])", "[1]: expected"},
        {R"([[0, 0], {"time": 1}])", "[1]: expected"},
        {R"([[0, 0], ["1", 2]])", "[1]: expected"},
        {R"([[0, 0], [1, 1], [1, 2]])", "[2]: keyframe times must increase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(c.text), error).has_value());
        // Searching backwards from position 0 can only match at the start, so the message has to
        // begin with the expected text. The index in it counts keys from 0.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
