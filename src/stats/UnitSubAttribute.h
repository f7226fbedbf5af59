#pragma once

// A plain additive stat of the run (a special effect's amount).
class UnitSubAttribute {
public:
    float Value() const { return value_; }
    void AddValue(float v) { value_ += v; }
    void Setvalue(float v) { value_ = v; }

private:
    float value_ = 0.0f;
};
