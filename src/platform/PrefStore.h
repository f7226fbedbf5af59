#pragma once

#include <string>

// A persistent key-value store of strings, integers and booleans. A key holds one value of one type: a
// getter of another type, like a missing key, returns the given default. Setters return whether the value
// is stored; a store reports its own failures to the person.
//
// Writes and deletions made between BeginBatch and the matching CommitBatch are stored together or not
// at all, so one event that changes several keys never leaves half of its change behind; reads in
// between see them. Batches nest: an inner commit only closes its level, the outermost one stores.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual bool HasKey(const std::string& key) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual bool SetBool(const std::string& key, bool value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void Flush() = 0;
    virtual void BeginBatch() = 0;
    // Returns whether the batch is stored (an inner level: whether nothing has failed so far). A batch
    // that fails leaves every key as it was before the batch began, and is reported.
    virtual bool CommitBatch() = 0;
};
