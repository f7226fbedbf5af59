/*
 * Checks that SaturatingInt::Add gives the plain sum while it fits int32_t and otherwise stops at
 * the limit it would have passed.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/SaturatingInt.h"

namespace {

TEST(SaturatingIntTest, StopsAtTheEdgesInsteadOfWrapping) {
    struct Case {
        int32_t value;
        int32_t amount;
        int32_t expected;
    };
    // INT32_MAX plus INT32_MIN is -1, which fits, so extreme inputs alone must not saturate.
    const Case cases[] = {
        {1, 2, 3},
        {-5, 3, -2},
        {INT32_MAX, 1, INT32_MAX},
        {1, INT32_MAX, INT32_MAX},
        {INT32_MAX - 1, 1, INT32_MAX},
        {INT32_MIN, -1, INT32_MIN},
        {-2, INT32_MIN, INT32_MIN},
        {INT32_MAX, INT32_MIN, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingInt::Add(c.value, c.amount), c.expected) << c.value << " + " << c.amount;
    }
}

}  // namespace
