#pragma once

// A base stat of the run: a flat count scaled by global and local percentages. Every total is rebuilt
// from zero at each recomputation, so nothing here is ever clamped or saved.
class UnitBaseAttribute {
public:
    float ValueCount() const { return valueCount_; }
    float ValuePercentGlobal() const { return valuePercentGlobal_; }
    float ValuePercentLocal() const { return valuePercentLocal_; }
    float ValuePercentLocalBase() const { return valuePercentLocalBase_; }
    float ValuePercent() const;
    float Value() const { return valueCount_ * ValuePercent(); }

    void AddValueCount(float v) { valueCount_ += v; }
    void SetValueCount(float v) { valueCount_ = v; }
    void SetValuePercentGlobal(float v) { valuePercentGlobal_ = v; }
    void AddValuePercentGlobal(float v) { valuePercentGlobal_ += v; }
    // Setting the local percentage replaces its base part; additions stack on top of that base.
    void SetValuePercentLocal(float v) { valuePercentLocalBase_ = v; }
    void AddValuePercentLocal(float v) { valuePercentLocal_ += v; }

private:
    float valueCount_ = 0.0f;
    float valuePercentGlobal_ = 0.0f;
    float valuePercentLocal_ = 0.0f;
    float valuePercentLocalBase_ = 0.0f;
};
