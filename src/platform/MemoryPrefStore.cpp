/*
 * Keeps typed values in a map, with a second map in front of it that collects writes and deletions
 * while a batch is open. Reads consult the pending map first, so a batch sees its own changes
 * before the outermost commit moves them over.
 */
#include "platform/MemoryPrefStore.h"

const MemoryPrefStore::Value* MemoryPrefStore::Find(const std::string& key) const {
    if (auto pending = pending_.find(key); pending != pending_.end()) {
        // A pending deletion answers null here and so hides a value still stored in values_.
        return pending->second ? &*pending->second : nullptr;
    }
    auto found = values_.find(key);
    return found != values_.end() ? &found->second : nullptr;
}

template <typename T>
T MemoryPrefStore::Get(const std::string& key, const T& defaultValue) const {
    const Value* found = Find(key);
    // Types must match exactly: an int read as a bool or a string gives the default, with no
    // conversion.
    const T* value = found != nullptr ? std::get_if<T>(found) : nullptr;
    return value ? *value : defaultValue;
}

template <typename T>
bool MemoryPrefStore::Set(const std::string& key, const T& value) {
    if (batchDepth_ > 0) {
        pending_[key].emplace(std::in_place_type<T>, value);
    } else {
        values_[key].emplace<T>(value);
    }
    return true;
}

std::string MemoryPrefStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

bool MemoryPrefStore::SetString(const std::string& key, const std::string& value) {
    return Set(key, value);
}

int MemoryPrefStore::GetInt(const std::string& key, int defaultValue) {
    return Get(key, defaultValue);
}

bool MemoryPrefStore::SetInt(const std::string& key, int value) {
    return Set(key, value);
}

bool MemoryPrefStore::GetBool(const std::string& key, bool defaultValue) {
    return Get(key, defaultValue);
}

bool MemoryPrefStore::SetBool(const std::string& key, bool value) {
    return Set(key, value);
}

void MemoryPrefStore::DeleteKey(const std::string& key) {
    if (batchDepth_ > 0) {
        // Leaves an entry without a value, which the commit turns into an erase; dropping the
        // entry would let the stored value show again.
        pending_[key].reset();
    } else {
        values_.erase(key);
    }
}

bool MemoryPrefStore::CommitBatch() {
    // Batches nest: at depth 2 this only drops to 1, and the next call reaches 0 and applies the
    // changes. Without an open batch it does nothing and still succeeds.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return true;
    for (auto& [key, value] : pending_) {
        if (value) {
            values_.insert_or_assign(key, std::move(*value));
        } else {
            values_.erase(key);
        }
    }
    pending_.clear();
    return true;
}
