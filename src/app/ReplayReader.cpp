/*
 * Turns replay bytes into a ReplayLog. Parse checks the preamble, then walks the records, testing
 * each one's size and check before its payload is decoded by ReadHeader for record 0 or ReadRecord
 * for the rest. Trouble up to and including the header returns false with an error; later trouble
 * ends the walk, sets stoppedAt and still returns true. The decoders read through a ReplayCursor
 * without testing each field, and ask at the end whether it is still ok and fully used.
 */
#include "app/ReplayReader.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/ReplayCursor.h"
#include "app/ReplayFormat.h"
#include "platform/PadEvent.h"
#include "platform/PadNames.h"

namespace {
constexpr size_t CHECK_BYTES = 4;
// Far beyond any session (about 2000 years at 60 frames a second), so sums of runs cannot overflow.
constexpr uint64_t MAX_FRAMES = uint64_t{1} << 42;

// Low byte first, as AppendRecord writes it. Needs four bytes; Parse calls it only once the record
// is known to fit.
uint32_t ReadCheck(std::span<const uint8_t> bytes) {
    uint32_t check = 0;
    for (size_t i = 0; i < CHECK_BYTES; ++i) check |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return check;
}

bool KnownPhase(uint8_t phase, uint8_t count) {
    return phase < count;
}

// The newest input comes no earlier than the one before it.
bool InputsInOrder(const std::vector<ReplayLog::Input>& inputs) {
    // Equal frames pass, since several inputs may fall in one frame. Looking at the last pair is
    // enough because the test runs after each input is appended.
    return inputs.size() < 2 || inputs[inputs.size() - 2].frame <= inputs.back().frame;
}
}  // namespace

bool ReplayReader::ReadFile(const std::string& path, ReplayLog& log, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("replay {}: cannot be opened (no such file, or not readable)", path);
        return false;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. The log copies its texts out, so the bytes need not outlive Parse.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(bytes, path, ReplayFormat::GAME_VERSION, log, error);
}

bool ReplayReader::Parse(std::span<const uint8_t> bytes, const std::string& name,
                         std::string_view gameVersion, ReplayLog& log, std::string& error) {
    // A reused log must not keep entries from an earlier read, as the records below only append.
    log = {};
    const std::string_view magic = ReplayFormat::MAGIC;
    // The size test comes first: it covers both the magic compared here and the two version bytes
    // read below.
    if (bytes.size() < ReplayFormat::PREAMBLE_BYTES ||
        !std::equal(magic.begin(), magic.end(), bytes.begin())) {
        error = fmt::format("replay {}: not a replay file (it does not start with {})", name, magic);
        return false;
    }
    const uint16_t format = static_cast<uint16_t>(bytes[magic.size()] | (bytes[magic.size() + 1] << 8));
    if (format != ReplayFormat::FORMAT_VERSION) {
        error = fmt::format("replay {}: written in replay format {}, this game reads format {}", name, format,
                            ReplayFormat::FORMAT_VERSION);
        return false;
    }
    ReplayCursor cursor(bytes);
    cursor.Bytes(ReplayFormat::PREAMBLE_BYTES);
    // The walk ends at a valid end record even when bytes follow it, and those bytes are not
    // looked at.
    for (int64_t index = 0; !cursor.AtEnd() && !log.ended; ++index) {
        const size_t start = cursor.offset();
        const uint8_t type = cursor.U8();
        const uint64_t length = cursor.Varint();
        // The limit is tested before the sum, so length + CHECK_BYTES cannot wrap for a huge
        // length.
        const bool fits = cursor.ok() && length <= ReplayFormat::MAX_PAYLOAD &&
                          bytes.size() - cursor.offset() >= length + CHECK_BYTES;
        // Two ways of not fitting part here. With a failed cursor, or a permitted length that runs
        // past the bytes, the record counts as cut off. A length above MAX_PAYLOAD goes on with an
        // empty payload and is handled as damage below.
        if (!fits && (!cursor.ok() || length <= ReplayFormat::MAX_PAYLOAD)) {
            log.stoppedAt = fmt::format("truncated: record {} at offset {} is cut off", index, start);
            break;
        }
        std::span<const uint8_t> payload = fits ? cursor.Bytes(length) : std::span<const uint8_t>{};
        // The payload has been taken already, so the cursor stands on the check bytes.
        const bool intact =
            fits && ReadCheck(cursor.Bytes(CHECK_BYTES)) == ReplayFormat::Check(type, length, payload);
        const bool header = type == static_cast<uint8_t>(ReplayFormat::Record::Header);
        if (index == 0) {
            // Record 0 must be the header, because the version test below decides whether the rest
            // may be played at all.
            if (!intact || !header || !ReadHeader(payload, log.header)) {
                error = fmt::format("replay {}: its header (record 0 at offset {}) is damaged", name, start);
                return false;
            }
            if (log.header.gameVersion != gameVersion) {
                error = fmt::format(
                    "replay {}: recorded by Morvane {}, this is Morvane {}; replays play only in "
                    "the version that recorded them",
                    name, log.header.gameVersion, gameVersion);
                return false;
            }
            continue;
        }
        // A second header counts as damage too, so log.header cannot change after the version
        // test.
        if (!intact || header || !ReadRecord(type, payload, log)) {
            // A damaged end record ends nothing: the file stopped here.
            log.ended = false;
            log.damaged = true;
            log.stoppedAt = fmt::format("record {} at offset {} is damaged", index, start);
            break;
        }
    }
    // ReadHeader refuses an empty version, so an empty one here means the walk ended before a
    // header was accepted.
    if (log.header.gameVersion.empty()) {
        error = fmt::format("replay {}: {}, before the end of its header", name, log.stoppedAt);
        return false;
    }
    // Running out of bytes between records is truncation. As with a cut-off record, damaged stays
    // false, so callers can tell the two apart.
    if (log.stoppedAt.empty() && !log.ended) {
        log.stoppedAt = fmt::format("truncated: ends at offset {} without its end record", bytes.size());
    }
    return true;
}

// Fields come in the order ReplayFormat::EncodeHeader writes them. A short payload gives zeros and
// empty texts, which the last line refuses together with leftover bytes.
bool ReplayReader::ReadHeader(std::span<const uint8_t> payload, ReplayHeader& header) {
    ReplayCursor in(payload);
    header.gameVersion = in.Text();
    header.seed = in.U64();
    header.character = in.Text();
    header.startWeapon = in.Text();
    header.locale = in.Text();
    const uint8_t flags = in.U8();
    header.offline = (flags & ReplayFormat::HEADER_OFFLINE) != 0;
    header.tester = (flags & ReplayFormat::HEADER_TESTER) != 0;
    header.reachable = (flags & ReplayFormat::HEADER_REACHABLE) != 0;
    header.autoplay = (flags & ReplayFormat::HEADER_AUTOPLAY) != 0;
    header.launchMicros = in.Signed();
    if ((flags & ReplayFormat::HEADER_REMOTE_CONFIG) != 0) header.remoteConfig = in.Text();
    return in.ok() && in.AtEnd() && !header.gameVersion.empty();
}

// Reads the fields that the phase calls for: a button's name, an axis with its value, or nothing
// more. It does not ask whether the cursor ran dry; ReadRecord does that afterwards.
bool ReplayReader::ReadPad(ReplayCursor& in, ReplayLog::Input& input) {
    input.kind = ReplayLog::InputKind::Pad;
    input.frame = in.Signed();
    input.phase = in.U8();
    input.pointerId = static_cast<int32_t>(in.Signed());
    const auto phase = static_cast<PadPhase>(input.phase);
    if (phase == PadPhase::ButtonDown || phase == PadPhase::ButtonUp) {
        input.text = in.Text();
        return input.frame >= 0 && PadNames::IsButton(input.text);
    }
    if (phase == PadPhase::Axis) {
        input.axis = in.U8();
        input.value = in.F32();
        // The axis must index PadNames::AXES, and a NaN or infinite value is refused.
        return input.frame >= 0 && input.axis < PadNames::AXES.size() && std::isfinite(input.value);
    }
    // This bound relies on Axis being the highest PadPhase; a phase added after it would be
    // refused here.
    return input.frame >= 0 && KnownPhase(input.phase, static_cast<uint8_t>(PadPhase::Axis) + 1);
}

// Decodes one payload and appends it to the log. Besides the tests in each case, the payload has
// to be used up exactly, so a field added to a record makes it damaged for a reader that does not
// know it.
bool ReplayReader::ReadRecord(uint8_t type, std::span<const uint8_t> payload, ReplayLog& log) {
    using Record = ReplayFormat::Record;
    ReplayCursor in(payload);
    bool valid = true;
    switch (static_cast<Record>(type)) {
        case Record::StoreValue: {
            ReplayLog::StoreValue& value = log.stores.emplace_back();
            value.store = in.U8();
            value.key = in.Text();
            const uint8_t kind = in.U8();
            value.kind = static_cast<ReplayLog::StoreKind>(kind);
            if (value.kind == ReplayLog::StoreKind::Text) value.text = in.Text();
            if (value.kind == ReplayLog::StoreKind::Int || value.kind == ReplayLog::StoreKind::Bool) {
                value.number = in.Signed();
            }
            // Stores are 0 or 1, which ReplaySession::UsePlaybackStores relies on. The raw kind is
            // tested because the cast above accepts any byte.
            valid = value.store < 2 && kind <= static_cast<uint8_t>(ReplayLog::StoreKind::Bool);
            break;
        }
        case Record::Frames: {
            // Braces fix the order of evaluation, so the count is read before the delta;
            // parentheses would not promise that.
            ReplayLog::FrameRun run{in.Varint(), in.F32()};
            // Total and run are each at most 2^42 here, so the new total is at most 2^43. A NaN
            // delta fails the comparisons as well.
            valid = run.count > 0 && run.count <= MAX_FRAMES &&
                    static_cast<uint64_t>(log.frameCount) <= MAX_FRAMES && run.delta >= 0.0f &&
                    run.delta <= 1.0f;
            if (!valid) break;
            log.frames.push_back(run);
            log.frameCount += static_cast<int64_t>(run.count);
            break;
        }
        case Record::Pad:
            // The entry is appended before it is read, so InputsInOrder compares it with its
            // predecessor.
            valid = ReadPad(in, log.inputs.emplace_back()) && InputsInOrder(log.inputs);
            break;
        case Record::Pointer:
        case Record::Key:
        case Record::Press:
        case Record::Command: {
            ReplayLog::Input& input = log.inputs.emplace_back();
            input.frame = in.Signed();
            if (type == static_cast<uint8_t>(Record::Pointer)) {
                input.kind = ReplayLog::InputKind::Pointer;
                input.phase = in.U8();
                input.pointerId = static_cast<int32_t>(in.Signed());
                input.x = in.F32();
                input.y = in.F32();
                valid = KnownPhase(input.phase, 3) && std::isfinite(input.x) && std::isfinite(input.y);
            } else if (type == static_cast<uint8_t>(Record::Key)) {
                input.kind = ReplayLog::InputKind::Key;
                input.phase = in.U8();
                input.text = in.Text();
                valid = KnownPhase(input.phase, 2);
            } else {
                input.kind = type == static_cast<uint8_t>(Record::Press) ? ReplayLog::InputKind::Press
                                                                         : ReplayLog::InputKind::Command;
                input.text = in.Text();
            }
            valid = valid && input.frame >= 0 && InputsInOrder(log.inputs);
            break;
        }
        case Record::Clock:
            log.clocks.push_back({in.Signed(), in.Signed()});
            valid = log.clocks.back().frame >= 0;
            break;
        case Record::Network: {
            const int64_t frame = in.Signed();
            const uint8_t reachable = in.U8();
            log.network.push_back({frame, reachable != 0});
            valid = frame >= 0 && reachable <= 1;
            break;
        }
        case Record::Check: {
            ReplayLog::Check& check = log.checks.emplace_back();
            check.frame = in.Signed();
            check.day = static_cast<int32_t>(in.Signed());
            const uint8_t kind = in.U8();
            check.kind = static_cast<ReplayLog::CheckKind>(kind);
            check.hash = in.U64();
            valid = kind <= static_cast<uint8_t>(ReplayLog::CheckKind::Pulse);
            break;
        }
        case Record::End:
            log.ended = true;
            // The end record repeats the total: runs of 100 and 20 frames need 120 here. ended is
            // already set by now, so Parse clears it again on a mismatch.
            valid = static_cast<int64_t>(in.Varint()) == log.frameCount;
            break;
        default:
            valid = false;
            break;
    }
    return valid && in.ok() && in.AtEnd();
}
