/*
 * Forwards typed reads and writes to the engine's adsPrefs store, flushing after each write.
 * Booleans are kept as integers and floats as text, so a key must be read with the type that wrote
 * it.
 */
#include "profile/ZPPlayerPrefs.h"

#include <algorithm>
#include <charconv>

#include "platform/Engine.h"
#include "platform/PrefStore.h"
#include "services/ZPHelper.h"

namespace {

PrefStore& Store() {
    return Engine::Instance()->adsPrefs();
}

}  // namespace

int ZPPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

void ZPPlayerPrefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
    Store().Flush();
}

bool ZPPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    // Any stored number other than 0 reads as true.
    return GetInt(key, defaultValue ? 1 : 0) != 0;
}

void ZPPlayerPrefs::SetBool(const std::string& key, bool value) {
    SetInt(key, value ? 1 : 0);
}

std::string ZPPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}

void ZPPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
    Store().Flush();
}

// A missing key reads as "0".
float ZPPlayerPrefs::GetFloat(const std::string& key) {
    std::string text = GetString(key, "0");
    std::replace(text.begin(), text.end(), ',', '.');
    return ZPHelper::ParseFloat(text);
}

void ZPPlayerPrefs::SetFloat(const std::string& key, float val) {
    // to_chars picks the shortest text that reads back as the same float, which fits in 32
    // characters. It adds no terminating null, so the end pointer gives the length.
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, val);
    SetString(key, std::string(text, written.ptr));
}
