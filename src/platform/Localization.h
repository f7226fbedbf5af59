#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

// Localised texts by key, read from a flat JSON object of key → text (assets/i18n/en.json). The app
// owns the one instance; it is reachable through Instance once made.
class Localization {
public:
    static constexpr const char* DEFAULT_FILE = "i18n/en.json";

    Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;
    ~Localization();

    static Localization* Instance() { return instance_; }

    // On failure the texts loaded before stay, and `error` reads "file: problem".
    bool LoadFile(const std::filesystem::path& file, std::string& error);
    bool LoadText(std::string_view text, const std::string& sourceName, std::string& error);

    // The text for `key`; the key itself when there is none or it is empty.
    std::string Get(std::string_view key) const;
    // For loaders that check that every text key they reference exists.
    bool Has(std::string_view key) const;
    size_t size() const { return texts_.size(); }

private:
    static Localization* instance_;
    Localization* previous_ = nullptr;
    std::unordered_map<std::string, std::string> texts_;
};
