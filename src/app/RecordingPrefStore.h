#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/ReplayLog.h"
#include "platform/PrefStore.h"

// Passes everything to the real store and, the first time the session touches a key, reports the
// value it held then: a replay starts its in-memory stores from exactly what the session read. The
// store's interface has no type query, so the value's type is told apart by reading it with two
// different defaults per type.
class RecordingPrefStore : public PrefStore {
public:
    using Report = std::function<void(const ReplayLog::StoreValue&)>;

    RecordingPrefStore(std::unique_ptr<PrefStore> inner, uint8_t storeIndex, Report report)
        : inner_(std::move(inner)), storeIndex_(storeIndex), report_(std::move(report)) {}

    bool HasKey(const std::string& key) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key, int defaultValue) override;
    bool SetInt(const std::string& key, int value) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    bool SetBool(const std::string& key, bool value) override;
    void DeleteKey(const std::string& key) override;
    void Flush() override { inner_->Flush(); }
    void BeginBatch() override { inner_->BeginBatch(); }
    bool CommitBatch() override { return inner_->CommitBatch(); }

private:
    void Touch(const std::string& key);
    ReplayLog::StoreValue Probe(const std::string& key);

    std::unique_ptr<PrefStore> inner_;
    uint8_t storeIndex_ = 0;
    Report report_;
    std::set<std::string, std::less<>> touched_;
};
