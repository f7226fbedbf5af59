#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct ReplayHeader;
class ReplayPayload;

// The replay file's framing (docs/replay-format.md): the magic and the format version, then records of
// a type byte, a LEB128 payload length, the payload and a 32-bit FNV-1a check over the three. The
// first record is the header; a file may end anywhere, since it is appended while the session runs.
class ReplayFormat {
public:
    static constexpr std::string_view MAGIC = "MRVREPLY";
    static constexpr uint16_t FORMAT_VERSION = 1;
    static constexpr std::string_view GAME_VERSION = MORVANE_VERSION;
    static constexpr size_t PREAMBLE_BYTES = 10;
    // The longest payload a reader accepts; the longest one written (a stored profile) is far shorter.
    static constexpr uint64_t MAX_PAYLOAD = 1u << 20;

    enum class Record : uint8_t {
        Header = 'H',
        StoreValue = 'S',
        Frames = 'F',
        Pointer = 'P',
        Key = 'K',
        Pad = 'G',
        Press = 'B',
        Command = 'T',
        Clock = 'C',
        Network = 'N',
        Check = 'D',
        End = 'E',
    };

    // Bits of the header's flags byte.
    static constexpr uint8_t HEADER_OFFLINE = 1;
    static constexpr uint8_t HEADER_TESTER = 2;
    static constexpr uint8_t HEADER_REACHABLE = 4;
    static constexpr uint8_t HEADER_AUTOPLAY = 8;
    static constexpr uint8_t HEADER_REMOTE_CONFIG = 16;

    static void EncodeHeader(const ReplayHeader& header, ReplayPayload& out);
    static void AppendPreamble(std::vector<uint8_t>& out);
    static void AppendRecord(std::vector<uint8_t>& out, Record type, std::span<const uint8_t> payload);
    static uint32_t Check(uint8_t type, uint64_t length, std::span<const uint8_t> payload);
};
