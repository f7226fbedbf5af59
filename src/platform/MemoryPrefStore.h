#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/PrefStore.h"

// Keeps values in memory only; for tests and for runs that must leave nothing behind.
class MemoryPrefStore : public PrefStore {
public:
    bool HasKey(const std::string& key) override { return values_.contains(key); }
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key, int defaultValue) override;
    bool SetInt(const std::string& key, int value) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    bool SetBool(const std::string& key, bool value) override;
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void Flush() override {}

private:
    using Value = std::variant<std::string, int, bool>;

    template <typename T>
    T Get(const std::string& key, const T& defaultValue) const;

    std::map<std::string, Value, std::less<>> values_;
};
