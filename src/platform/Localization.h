#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// Localised texts by key, read from a flat JSON object of key → text (assets/i18n/en.json). A second
// locale loads over the default one, so that a key it lacks keeps the default text. The app owns the
// one instance; it is reachable through Instance once made.
class Localization {
public:
    static constexpr const char* DEFAULT_FILE = "i18n/en.json";
    static constexpr std::string_view DEFAULT_LOCALE = "en";
    // Not a file: every default text marked, accented and lengthened, for testers to spot texts that
    // bypass the language file and texts that get clipped.
    static constexpr std::string_view PSEUDO_LOCALE = "pseudo";

    Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;
    ~Localization();

    static Localization* Instance() { return instance_; }

    // On failure the texts loaded before stay, and `error` reads "file: problem".
    bool LoadFile(const std::filesystem::path& file, std::string& error);
    bool LoadText(std::string_view text, const std::string& sourceName, std::string& error);

    // Over the loaded texts: the default locale changes nothing, the pseudo-locale marks every text,
    // any other name reads `folder/<locale>.json`, whose keys must all exist already.
    bool LoadLocale(const std::filesystem::path& folder, std::string_view locale, std::string& error);
    bool OverlayText(std::string_view text, const std::string& sourceName, std::string& error);
    void Pseudolocalise();
    // "Settings {0}" becomes "[!Séttíngs {0}~~~~!]": vowels accented, placeholders kept, about 30 %
    // longer, bracketed so that a cut end shows.
    static std::string PseudoText(std::string_view text);

    // The text for `key`; the key itself when there is none or it is empty.
    std::string Get(std::string_view key) const;
    // For loaders that check that every text key they reference exists.
    bool Has(std::string_view key) const;
    size_t size() const { return texts_.size(); }

private:
    // Looked up by string_view without making a string, so that asking for a text allocates nothing.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Texts = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;
    static bool ParseTexts(std::string_view text, const std::string& sourceName, Texts& texts, std::string& error);
    static bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& error);

    static Localization* instance_;
    Localization* previous_ = nullptr;
    Texts texts_;
};
