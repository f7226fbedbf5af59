/*
 * Holds the game's texts by key: a default set replaces everything held, and a second locale is
 * then laid over it. Both loads parse into a separate table first and touch the held texts only
 * once the whole document has passed, so a failed load leaves them as they were. The default texts
 * must be loaded before an overlay, since an overlay may only use keys that are already held.
 * Lookups fall back to the key itself, which makes a lacking text visible on screen.
 */
#include "platform/Localization.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/JsonHelpers.h"

Localization* Localization::instance_ = nullptr;

namespace {
// The parser's message starts with "[json.exception.parse_error.101] "; the location after it is
// what the person needs.
std::string ParseProblem(const std::string& what) {
    // The prefix spells it "parse_error" with an underscore, so this search skips the prefix and
    // finds the message proper. A message without the phrase is passed on whole.
    const size_t at = what.find("parse error");
    return at == std::string::npos ? what : what.substr(at);
}

constexpr const char* PLAIN_VOWELS = "aeiouAEIOU";
// Same order as PLAIN_VOWELS, because PseudoText uses the position found there as the index here:
// 'e' is at 1 and gives "é". These are strings, not chars, because each accented vowel takes more
// than one byte in UTF-8.
constexpr const char* ACCENTED_VOWELS[] = {"á", "é", "í", "ó", "ú", "Á", "É", "Í", "Ó", "Ú"};
}  // namespace

// Instances stack: each remembers the one it displaced and hands the role back when destroyed.
// They must therefore be destroyed in reverse order of creation, or a later one would restore a
// pointer to a dead object.
Localization::Localization() : previous_(instance_) {
    instance_ = this;
}

Localization::~Localization() {
    if (instance_ == this) instance_ = previous_;
}

bool Localization::ReadFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the file";
        return false;
    }
    std::ostringstream read;
    read << in.rdbuf();
    text = read.str();
    return true;
}

bool Localization::LoadFile(const std::filesystem::path& file, std::string& error) {
    std::string text;
    return ReadFile(file, text, error) && LoadText(text, file.string(), error);
}

bool Localization::LoadText(std::string_view text, const std::string& sourceName, std::string& error) {
    Texts texts;
    if (!ParseTexts(text, sourceName, texts, error)) return false;
    texts_ = std::move(texts);
    return true;
}

// Fills `texts` as it goes, so after a failure it may hold part of the document; callers pass a
// local table and drop it.
bool Localization::ParseTexts(std::string_view text, const std::string& sourceName, Texts& texts,
                              std::string& error) {
    std::string parseError;
    std::optional<nlohmann::json> document = JsonParse(text, &parseError);
    if (!document) {
        error = sourceName + ": " + ParseProblem(parseError);
        return false;
    }
    if (!document->is_object()) {
        error = sourceName + ": expected an object of key to text";
        return false;
    }
    texts.reserve(document->size());
    for (const auto& [key, value] : document->items()) {
        if (!value.is_string()) {
            error = sourceName + ": " + key + ": expected a text, found " + value.type_name();
            return false;
        }
        texts.emplace(key, value.get<std::string>());
    }
    return true;
}

// Works on whatever is held now and never reloads the default texts. Asking for the default locale
// does not undo an earlier overlay, and asking for the pseudo-locale twice marks each text twice.
bool Localization::LoadLocale(const std::filesystem::path& folder, std::string_view locale, std::string& error) {
    if (locale.empty() || locale == DEFAULT_LOCALE) return true;
    if (locale == PSEUDO_LOCALE) {
        Pseudolocalise();
        return true;
    }
    const std::filesystem::path file = folder / std::string(locale).append(".json");
    std::string text;
    return ReadFile(file, text, error) && OverlayText(text, file.string(), error);
}

// A key the default texts lack is a misspelt one: nothing would ever ask for it.
bool Localization::OverlayText(std::string_view text, const std::string& sourceName, std::string& error) {
    Texts texts;
    if (!ParseTexts(text, sourceName, texts, error)) return false;
    // Every key is checked before any text is written, so one unknown key rejects the whole
    // overlay instead of leaving a mix of two languages.
    for (const auto& entry : texts) {
        if (!texts_.contains(entry.first)) {
            error = sourceName + ": " + entry.first + ": not a key of the default texts";
            return false;
        }
    }
    for (auto& [key, value] : texts) {
        // An empty translation counts as not yet translated and keeps the default text.
        if (!value.empty()) texts_[key] = std::move(value);
    }
    return true;
}

void Localization::Pseudolocalise() {
    for (auto& entry : texts_) entry.second = PseudoText(entry.second);
}

std::string Localization::PseudoText(std::string_view text) {
    std::string out("[!");
    size_t letters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{') {
            const size_t close = text.find('}', i);
            const size_t end = close == std::string_view::npos ? text.size() : close + 1;
            out.append(text.substr(i, end - i));
            // The loop's own ++i then lands just past the placeholder. With no closing brace,
            // `end` is the text's size, so the rest is copied unchanged and the loop ends.
            i = end - 1;
            continue;
        }
        // Counts each byte outside placeholders, spaces and punctuation included.
        ++letters;
        const size_t vowel = std::string_view(PLAIN_VOWELS).find(c);
        if (vowel == std::string_view::npos) {
            out += c;
        } else {
            out.append(ACCENTED_VOWELS[vowel]);
        }
    }
    // Three tenths of the count, rounded up, in integer arithmetic: "Play" has 4, (12 + 9) / 10 =
    // 2, giving "[!Pláy~~!]".
    out.append((letters * 3 + 9) / 10, '~');
    out.append("!]");
    return out;
}

std::string Localization::Get(std::string_view key) const {
    auto found = texts_.find(key);
    return found == texts_.end() || found->second.empty() ? std::string(key) : found->second;
}

// True for a key whose text is empty too, although Get then returns the key.
bool Localization::Has(std::string_view key) const {
    return texts_.contains(key);
}
