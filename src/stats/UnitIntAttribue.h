#pragma once

#include <cstdint>

// A whole-number stat of the run (weapon slots, free rerolls, extra arrows...).
class UnitIntAttribue {
public:
    int32_t Value() const { return value_; }
    void AddValue(int32_t v) { value_ += v; }
    void SetValue(int32_t v) { value_ = v; }

private:
    int32_t value_ = 0;
};
