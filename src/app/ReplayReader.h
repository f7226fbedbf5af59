#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "app/ReplayLog.h"

class ReplayCursor;

// Reads a replay file. A file that cannot be played at all (missing, not a replay, another format or
// game version, a broken header) is refused with a message naming it; a file that stops early, cut
// off or with a damaged record, gives what came before and says where it stopped.
class ReplayReader {
public:
    static bool ReadFile(const std::string& path, ReplayLog& log, std::string& error);
    // `name` is what the messages call the bytes; `gameVersion` is the version this game plays.
    static bool Parse(std::span<const uint8_t> bytes, const std::string& name, std::string_view gameVersion,
                      ReplayLog& log, std::string& error);

private:
    static bool ReadHeader(std::span<const uint8_t> payload, ReplayHeader& header);
    static bool ReadRecord(uint8_t type, std::span<const uint8_t> payload, ReplayLog& log);
    static bool ReadPad(ReplayCursor& in, ReplayLog::Input& input);
};
