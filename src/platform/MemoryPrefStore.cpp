#include "platform/MemoryPrefStore.h"

template <typename T>
T MemoryPrefStore::Get(const std::string& key, const T& defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

std::string MemoryPrefStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

bool MemoryPrefStore::SetString(const std::string& key, const std::string& value) {
    values_[key].emplace<std::string>(value);
    return true;
}

int MemoryPrefStore::GetInt(const std::string& key, int defaultValue) {
    return Get(key, defaultValue);
}

bool MemoryPrefStore::SetInt(const std::string& key, int value) {
    values_[key].emplace<int>(value);
    return true;
}

bool MemoryPrefStore::GetBool(const std::string& key, bool defaultValue) {
    return Get(key, defaultValue);
}

bool MemoryPrefStore::SetBool(const std::string& key, bool value) {
    values_[key].emplace<bool>(value);
    return true;
}
