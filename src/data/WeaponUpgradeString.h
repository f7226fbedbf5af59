#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/WeaponUpgradeStep.h"

// Star-upgrade strings such as "{Add_Damage:5}{Add_Range:0,5}": brace-enclosed name:amount pairs
// written back to back; "," is accepted as the decimal point; "" means no upgrade. Parsing is strict
// (unlike the forgiving reading the game would otherwise need) because it runs when the data loads,
// where a typo must stop the game rather than silently weaken a weapon.
class WeaponUpgradeString {
public:
    static bool Parse(std::string_view text, std::vector<WeaponUpgradeStep>& out, std::string& error);
};
