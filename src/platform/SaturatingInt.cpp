/*
 * Adds in 64 bits, where two int32_t values cannot overflow, then clamps: INT32_MAX plus 1 stays
 * INT32_MAX.
 */
#include "platform/SaturatingInt.h"

#include <algorithm>

int32_t SaturatingInt::Add(int32_t value, int32_t amount) {
    const int64_t sum = static_cast<int64_t>(value) + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}
