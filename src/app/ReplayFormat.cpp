/*
 * Lays out replay bytes: a preamble, then records that each end in a check over type, length and
 * payload. EncodeHeader only fills a payload; its bytes still have to go through AppendRecord to
 * gain the framing. ReplayReader recomputes the same Check when reading.
 */
#include "app/ReplayFormat.h"

#include "app/ReplayHeader.h"
#include "app/ReplayPayload.h"

namespace {
constexpr uint32_t FNV_OFFSET = 2166136261u;
constexpr uint32_t FNV_PRIME = 16777619u;

uint32_t Mix(uint32_t hash, uint8_t byte) {
    return (hash ^ byte) * FNV_PRIME;
}
}  // namespace

void ReplayFormat::AppendPreamble(std::vector<uint8_t>& out) {
    out.insert(out.end(), MAGIC.begin(), MAGIC.end());
    out.push_back(static_cast<uint8_t>(FORMAT_VERSION & 0xff));
    out.push_back(static_cast<uint8_t>(FORMAT_VERSION >> 8));
}

uint32_t ReplayFormat::Check(uint8_t type, uint64_t length, std::span<const uint8_t> payload) {
    uint32_t hash = Mix(FNV_OFFSET, type);
    // The length is hashed as eight bytes, low byte first, not as the varint AppendRecord writes,
    // so a reader can check it from the decoded number.
    for (int shift = 0; shift < 64; shift += 8) hash = Mix(hash, static_cast<uint8_t>(length >> shift));
    for (uint8_t byte : payload) hash = Mix(hash, byte);
    return hash;
}

void ReplayFormat::AppendRecord(std::vector<uint8_t>& out, Record type, std::span<const uint8_t> payload) {
    const auto typeByte = static_cast<uint8_t>(type);
    out.push_back(typeByte);
    ReplayPayload::AppendVarint(out, payload.size());
    out.insert(out.end(), payload.begin(), payload.end());
    uint32_t check = Check(typeByte, payload.size(), payload);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(check >> shift));
}

void ReplayFormat::EncodeHeader(const ReplayHeader& header, ReplayPayload& out) {
    uint8_t flags = (header.offline ? HEADER_OFFLINE : 0) | (header.tester ? HEADER_TESTER : 0) |
                    (header.reachable ? HEADER_REACHABLE : 0) | (header.autoplay ? HEADER_AUTOPLAY : 0) |
                    (header.remoteConfig ? HEADER_REMOTE_CONFIG : 0);
    // ReplayReader::ReadHeader takes the fields in this same order. The remote configuration comes
    // last, and only its flag bit tells whether it is there.
    out.Text(header.gameVersion).U64(header.seed).Text(header.character).Text(header.startWeapon);
    out.Text(header.locale).U8(flags).Signed(header.launchMicros);
    if (header.remoteConfig) out.Text(*header.remoteConfig);
}
