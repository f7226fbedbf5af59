/*
 * Parses the seed and character lists of the balance report. Both parsers clear their output,
 * split the text at commas and take the parts in order, refusing duplicates. They stop at the
 * first bad part, describe it in problem and return false; out may then hold the parts before it,
 * so callers should use it only on true.
 */
#include "app/BalanceReportOptions.h"

#include <algorithm>

#include "data/EIdChar.h"
#include "data/EnumInfo.h"
#include "platform/DecimalText.h"

namespace {
// Keeps empty parts: "1,,2" gives three and an empty text gives one, so a stray comma reaches the
// part parser. The parts are views into text, which must outlive them.
std::vector<std::string_view> SplitCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        parts.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

bool ParseSeed(std::string_view text, uint64_t& seed, std::string& problem) {
    std::string why;
    if (DecimalText::Parse(text, seed, why)) return true;
    problem = std::string("\"").append(text).append("\": ").append(why);
    return false;
}

bool AddSeed(uint64_t seed, std::vector<uint64_t>& out, std::string& problem) {
    // Also catches overlaps: "1-5,3" fails at the second 3. The search is linear, and the cap
    // below bounds its cost.
    if (std::find(out.begin(), out.end(), seed) != out.end()) {
        problem = std::string("seed ").append(std::to_string(seed)).append(" is given twice");
        return false;
    }
    if (out.size() >= BalanceReportOptions::MAX_SEEDS) {
        problem = std::string("more than ")
                      .append(std::to_string(BalanceReportOptions::MAX_SEEDS))
                      .append(" seeds");
        return false;
    }
    out.push_back(seed);
    return true;
}

bool ParseSeedPart(std::string_view part, std::vector<uint64_t>& out, std::string& problem) {
    const size_t dash = part.find('-');
    uint64_t first = 0;
    uint64_t last = 0;
    if (dash == std::string_view::npos) {
        return ParseSeed(part, first, problem) && AddSeed(first, out, problem);
    }
    if (!ParseSeed(part.substr(0, dash), first, problem) ||
        !ParseSeed(part.substr(dash + 1), last, problem)) {
        return false;
    }
    if (first > last) {
        problem = std::string("\"").append(part).append("\": the range runs backwards");
        return false;
    }
    // Compares the difference because last - first + 1 would wrap to 0 for the full 64-bit range.
    // "1-10000" differs by 9999 and passes; "1-10001" differs by 10000 and is refused before the
    // loop adds a seed.
    if (last - first >= BalanceReportOptions::MAX_SEEDS) {
        problem = std::string("\"")
                      .append(part)
                      .append("\": more than ")
                      .append(std::to_string(BalanceReportOptions::MAX_SEEDS))
                      .append(" seeds");
        return false;
    }
    // Ends on equality after adding, since seed <= last would hold forever if last were the
    // largest 64-bit value.
    for (uint64_t seed = first;; ++seed) {
        if (!AddSeed(seed, out, problem)) return false;
        if (seed == last) return true;
    }
}
}  // namespace

bool BalanceReportOptions::ParseSeeds(std::string_view text, std::vector<uint64_t>& out,
                                      std::string& problem) {
    out.clear();
    for (std::string_view part : SplitCommas(text)) {
        if (!ParseSeedPart(part, out, problem)) return false;
    }
    return true;
}

bool BalanceReportOptions::ParseCharacters(std::string_view text, std::vector<std::string>& out,
                                           std::string& problem) {
    out.clear();
    // Leaves out empty, which BalanceReport takes as every character. The word counts only when it
    // is the whole text; inside a list it is parsed as a character name.
    if (text == "all") return true;
    for (std::string_view part : SplitCommas(text)) {
        EIdChar id;
        if (!TryParseEnum(part, id)) {
            problem =
                std::string("unknown character \"").append(part).append("\" (all, or Char_1 ... Char_23)");
            return false;
        }
        if (std::find(out.begin(), out.end(), part) != out.end()) {
            problem = std::string("character ").append(part).append(" is given twice");
            return false;
        }
        out.emplace_back(part);
    }
    return true;
}
