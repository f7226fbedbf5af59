/*
 * Parse walks the text one brace pair at a time; ParsePair splits the pair at its colon and looks
 * up the name, and the upgrade found decides whether ParseInt or ParseFloat reads the amount. The
 * first fault ends the walk and is described in error. The pairs read before it stay in out, so a
 * caller must go by the returned bool and not by the list.
 */
#include "data/WeaponUpgradeString.h"

#include <charconv>
#include <cmath>

#include "data/EnumInfo.h"

namespace {

// Works on a copy because from_chars takes only the point, whatever the locale: "0,5" becomes
// "0.5". "1,2,3" becomes "1.2.3", stops at the second point and is refused, since the whole text
// must be consumed.
bool ParseFloat(std::string_view text, float& out) {
    std::string normalised(text);
    for (char& c : normalised) {
        if (c == ',') c = '.';
    }
    const char* end = normalised.data() + normalised.size();
    const auto result = std::from_chars(normalised.data(), end, out);
    // from_chars also reads "inf" and "nan" as numbers, hence the isfinite test.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

// For "2.5" reading stops at the point, short of the end, so a fraction is refused; empty or
// overflowing text sets ec.
bool ParseInt(std::string_view text, int32_t& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

bool ParsePair(std::string_view pair, WeaponUpgradeStep& step, std::string& error) {
    const size_t colon = pair.find(':');
    if (colon == std::string_view::npos || pair.find(':', colon + 1) != std::string_view::npos) {
        error = "\"{" + std::string(pair) + "}\" is not a Name:amount pair";
        return false;
    }
    const std::string_view name = pair.substr(0, colon);
    const std::string_view amount = pair.substr(colon + 1);
    if (!TryParseEnum(name, step.upgrade)) {
        error = "unknown upgrade \"" + std::string(name) + "\"";
        return false;
    }
    const bool parsed = WeaponUpgradeStep::IsIntegerUpgrade(step.upgrade) ? ParseInt(amount, step.intAmount)
                                                                          : ParseFloat(amount, step.amount);
    if (!parsed) {
        error = "bad amount \"" + std::string(amount) + "\" for " + std::string(name) +
                (WeaponUpgradeStep::IsIntegerUpgrade(step.upgrade) ? " (a whole number)" : " (a number)");
    }
    return parsed;
}

}  // namespace

bool WeaponUpgradeString::Parse(std::string_view text, std::vector<WeaponUpgradeStep>& out,
                                std::string& error) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '{') {
            error = "expected '{' at offset " + std::to_string(i);
            return false;
        }
        const size_t close = text.find('}', i);
        if (close == std::string_view::npos) {
            error = "unclosed '{' at offset " + std::to_string(i);
            return false;
        }
        WeaponUpgradeStep step;
        if (!ParsePair(text.substr(i + 1, close - i - 1), step, error)) return false;
        out.push_back(step);
        // The next pair must begin right here; even a space between pairs fails the '{' test.
        i = close + 1;
    }
    return true;
}
