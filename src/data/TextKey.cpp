/*
 * Builds language keys from member names and looks up their text, falling back to the key itself.
 */
#include "data/TextKey.h"

#include <cctype>

#include "platform/Localization.h"

std::string TextKey::OfMember(std::string_view prefix, std::string_view member) {
    std::string key(prefix);
    char before = '_';
    for (char c : member) {
        // A capital starts a word only after a character that isn't a capital, so "MaxHP" with
        // prefix "stat" becomes "stat_max_hp". An underscore already present is not doubled.
        const bool wordStart = std::isupper(static_cast<unsigned char>(c)) != 0 && before != '_' &&
                               std::isupper(static_cast<unsigned char>(before)) == 0;
        if (!key.empty() && key.back() != '_' && (wordStart || c == '_' || before == '_')) key += '_';
        if (c != '_') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        before = c;
    }
    return key;
}

std::string TextKey::Text(std::string_view key) {
    const Localization* texts = Localization::Instance();
    return texts != nullptr ? texts->Get(key) : std::string(key);
}
