/*
 * A preference store backed by two maps, where writes go straight to the stored values unless a
 * batch is open, and each BeginBatch needs its own CommitBatch before they are applied.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/PrefStore.h"

// Keeps values in memory only; for tests and for runs that must leave nothing behind.
class MemoryPrefStore : public PrefStore {
public:
    // Sees the open batch too: a key deleted in it is already gone. A value of any type counts.
    bool HasKey(const std::string& key) override { return Find(key) != nullptr; }
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key, int defaultValue) override;
    bool SetInt(const std::string& key, int value) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    bool SetBool(const std::string& key, bool value) override;
    void DeleteKey(const std::string& key) override;
    void Flush() override {}
    void BeginBatch() override { ++batchDepth_; }
    bool CommitBatch() override;

private:
    using Value = std::variant<std::string, int, bool>;

    // The pointer leads into one of the maps, so use it before the next write, deletion or commit.
    const Value* Find(const std::string& key) const;
    template <typename T>
    T Get(const std::string& key, const T& defaultValue) const;
    template <typename T>
    bool Set(const std::string& key, const T& value);

    std::map<std::string, Value, std::less<>> values_;
    // The open batch's writes; an empty value is a deletion.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    // Number of batches begun and not yet committed; above 0, writes go to pending_.
    int batchDepth_ = 0;
};
