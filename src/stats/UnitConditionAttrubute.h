#pragma once

// A switch of the run. Sources only ever turn it on; the next recomputation starts it off again.
class UnitConditionAttrubute {
public:
    bool Value() const { return value_; }
    void SetValue(bool v) { value_ = v; }

private:
    bool value_ = false;
};
