#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What --balance-report plays: every seed with every character, in worker processes, and where the
// report goes.
struct BalanceReportOptions {
    static constexpr uint64_t DEFAULT_FIRST_SEED = 1;
    static constexpr uint64_t DEFAULT_LAST_SEED = 20;
    // Far more runs than a report needs, and few enough that a slip such as 1-100000000 is refused
    // before it fills the memory.
    static constexpr size_t MAX_SEEDS = 10000;
    static constexpr int MAX_JOBS = 1024;

    // Empty when no report is asked for.
    std::string dir;
    // Empty means DEFAULT_FIRST_SEED … DEFAULT_LAST_SEED.
    std::vector<uint64_t> seeds;
    // Character names ("Char_3"); empty means all of them.
    std::vector<std::string> characters;
    // Worker processes at once; 0 means one per core.
    int jobs = 0;

    // "A-B" ranges and single seeds, separated by commas ("1-20", "3,7,9", "1-5,40"). A problem names
    // the part of the text that is wrong.
    static bool ParseSeeds(std::string_view text, std::vector<uint64_t>& out, std::string& problem);
    // "all" (out left empty) or a comma list of Char_1 … Char_23.
    static bool ParseCharacters(std::string_view text, std::vector<std::string>& out, std::string& problem);
};
