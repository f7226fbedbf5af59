/*
 * Lets a test check which keys were stored together. Reads and writes go to a wrapped
 * MemoryPrefStore, and each write or delete also passes through Touch, which files the key under
 * the open batch or as a commit of its own. Tests read the outcome from commits, in the order the
 * commits ended.
 */
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/MemoryPrefStore.h"
#include "platform/PrefStore.h"

// An in-memory store that records every commit as the keys it changed: a write outside a batch is a
// commit of its own, a batch is one commit when its outermost level ends.
class CommitRecorder : public PrefStore {
public:
    using Commit = std::set<std::string>;

    bool HasKey(const std::string& key) override { return values_.HasKey(key); }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        return values_.GetString(key, defaultValue);
    }
    bool SetString(const std::string& key, const std::string& value) override {
        return Touch(key, values_.SetString(key, value));
    }
    int GetInt(const std::string& key, int defaultValue) override {
        return values_.GetInt(key, defaultValue);
    }
    bool SetInt(const std::string& key, int value) override { return Touch(key, values_.SetInt(key, value)); }
    bool GetBool(const std::string& key, bool defaultValue) override {
        return values_.GetBool(key, defaultValue);
    }
    bool SetBool(const std::string& key, bool value) override {
        return Touch(key, values_.SetBool(key, value));
    }
    void DeleteKey(const std::string& key) override {
        values_.DeleteKey(key);
        // Recorded even if the key was not there, because DeleteKey gives no result to tell the
        // cases apart.
        Touch(key, true);
    }
    void Flush() override {}
    void BeginBatch() override {
        ++depth_;
        values_.BeginBatch();
    }
    bool CommitBatch() override {
        const bool stored = values_.CommitBatch();
        // With two nested batches depth_ goes 2, 1, 0, and only the step to 0 records the keys. A
        // batch without writes adds no commit, and a surplus CommitBatch leaves depth_ at 0.
        if (depth_ > 0 && --depth_ == 0 && !pending_.empty()) commits.push_back(std::exchange(pending_, {}));
        return stored;
    }

    std::vector<Commit> commits;

private:
    // Notes the key whatever stored says, and hands stored back to the caller.
    bool Touch(const std::string& key, bool stored) {
        if (depth_ > 0) {
            pending_.insert(key);
        } else {
            commits.push_back({key});
        }
        return stored;
    }

    MemoryPrefStore values_;
    Commit pending_;
    int depth_ = 0;
};
