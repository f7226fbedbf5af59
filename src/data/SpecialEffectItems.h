/*
 * Gives each special-effect item id one compile-time spelling and tests whether a string is one of
 * them. The constants serve code that needs a particular item, while IsKnown searches the list
 * built from them. A new id therefore has to be added twice, as a constant and in ALL, or IsKnown
 * rejects it.
 */
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

// Ids of the items of kind Special_Effect; each switches on its own mechanic, so no other id may use
// that kind.
class SpecialEffectItems {
public:
    // Ids are compared exactly, including case and underscores, so a changed spelling no longer
    // matches data that holds the old one.
    static constexpr std::string_view ALIEN_TONGUE = "Alien_Tongue";
    static constexpr std::string_view FIRE_SOUL = "Fire_Soul";
    static constexpr std::string_view GUN_POWDER = "Gun_Powder";
    static constexpr std::string_view COUPON = "Coupon";
    static constexpr std::string_view CANNING_FACTORY = "Canning_Factory";
    static constexpr std::string_view CAN_OPENER = "Can_Opener";
    static constexpr std::string_view FIRE_LIZZARD = "Fire_Lizzard";
    static constexpr std::string_view PIGGY_BANK = "Piggy_Bank";
    static constexpr std::string_view ICE_LIZZARD = "Ice_Lizzard";
    static constexpr std::string_view DICTIONARY = "Dictionary";
    static constexpr std::string_view DICE = "Dice";
    static constexpr std::string_view UNSTABLE_BLOOD = "Unstable_Blood";
    static constexpr std::string_view FROST_SOUL = "Frost_Soul";
    static constexpr std::string_view ARROW = "Arrow";
    static constexpr std::string_view EXPLOSIVE_SHELLS = "Explosive_Shells";
    static constexpr std::string_view DEATH_SCYTHE = "Death_Scythe";
    static constexpr std::string_view DIAMON_SKIN = "Diamon_Skin";
    static constexpr std::string_view BERSERKER_SPIRIT = "Berserker_Spirit";
    static constexpr std::string_view TORTOISE_SHELL = "Tortoise_Shell";
    static constexpr std::string_view MAGAZINE = "Magazine";

    // The size must follow the number of ids: too small doesn't compile, while too large pads the
    // list with empty ids that IsKnown would accept.
    static constexpr std::array<std::string_view, 20> ALL = {
        ALIEN_TONGUE, FIRE_SOUL,      GUN_POWDER,       COUPON,         CANNING_FACTORY,
        CAN_OPENER,   FIRE_LIZZARD,   PIGGY_BANK,       ICE_LIZZARD,    DICTIONARY,
        DICE,         UNSTABLE_BLOOD, FROST_SOUL,       ARROW,          EXPLOSIVE_SHELLS,
        DEATH_SCYTHE, DIAMON_SKIN,    BERSERKER_SPIRIT, TORTOISE_SHELL, MAGAZINE,
    };

    static constexpr bool IsKnown(std::string_view id) {
        return std::find(ALL.begin(), ALL.end(), id) != ALL.end();
    }
};
