#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "data/EnumInfo.h"

// Keys of the language file for texts that the catalogues show, and their current text for records
// that compose a text from a catalogue entry.
class TextKey {
public:
    // "rarity_common", "weapon_class_blade": the label of an enumeration member, keyed by the kind's
    // prefix and the member's name in lower_snake case.
    static std::string OfMember(std::string_view prefix, std::string_view member);
    template <typename E>
    requires std::is_enum_v<E>
    static std::string OfMember(std::string_view prefix, E value) {
        return OfMember(prefix, EnumName(value));
    }
    // The key's text in the current language; the key itself while no language file is loaded.
    static std::string Text(std::string_view key);
};
