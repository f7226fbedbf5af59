#pragma once

#include <string>

// Typed access to the advertising bridge's own preference store. Every write is flushed at once, so
// a flag the bridge sets survives even an abrupt end of the process.
class ZPPlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue);
    static void SetInt(const std::string& key, int value);
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void SetString(const std::string& key, const std::string& value);
    // Reads "1,5" as 1.5: values written under a comma-decimal locale still load.
    static float GetFloat(const std::string& key);
    // Always writes "." as the decimal mark, whatever the locale.
    static void SetFloat(const std::string& key, float val);
};
