/*
 * Forwards preference calls to a MemoryPrefStore held by shared pointer, so the values outlive
 * whichever engine owns this wrapper. A test keeps the pointer, wraps it anew for each launch, and
 * the later launch reads what the earlier one wrote. Nothing is cached here, and Flush is the one
 * call that is not passed on.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/MemoryPrefStore.h"
#include "platform/PrefStore.h"

// One installation's storage seen by several launches in turn: each launch's engine owns one of these,
// and they all read and write the same in-memory values.
class SharedPrefStore : public PrefStore {
public:
    explicit SharedPrefStore(std::shared_ptr<MemoryPrefStore> values) : values_(std::move(values)) {}

    bool HasKey(const std::string& key) override { return values_->HasKey(key); }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        return values_->GetString(key, defaultValue);
    }
    bool SetString(const std::string& key, const std::string& value) override {
        return values_->SetString(key, value);
    }
    int GetInt(const std::string& key, int defaultValue) override {
        return values_->GetInt(key, defaultValue);
    }
    bool SetInt(const std::string& key, int value) override { return values_->SetInt(key, value); }
    bool GetBool(const std::string& key, bool defaultValue) override {
        return values_->GetBool(key, defaultValue);
    }
    bool SetBool(const std::string& key, bool value) override { return values_->SetBool(key, value); }
    void DeleteKey(const std::string& key) override { values_->DeleteKey(key); }
    void Flush() override {}
    // Batch state belongs to the shared store, so a batch opened through one wrapper is seen by
    // the others on the same values.
    void BeginBatch() override { values_->BeginBatch(); }
    bool CommitBatch() override { return values_->CommitBatch(); }

private:
    std::shared_ptr<MemoryPrefStore> values_;
};
