#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/CharacterDataConfig.h"
#include "data/EIdChar.h"
#include "data/JsonValue.h"

class DataWeapon;

// characters.json: every character's authored entry, its in-world and home-screen visual template
// names, and the order in which the home screen browses them. Loading guarantees all 23 characters.
class DataCharacter {
public:
    std::map<EIdChar, CharacterDataConfig> dicCharacter;
    std::map<EIdChar, std::string> dicCharVisual;
    std::map<EIdChar, std::string> dicCharUIVisual;
    std::vector<EIdChar> lstCharID;

    const std::string& GetCharVisual(EIdChar idChar) const;
    const CharacterDataConfig* Find(EIdChar idChar) const;

    // Start weapons are checked against `weapons`.
    static void Read(const JsonValue& root, const DataWeapon& weapons, DataCharacter& out);
};
