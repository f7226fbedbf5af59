/*
 * Builds replay files byte by byte in memory with the writer's own functions, reads them back
 * through the parser and checks what the log holds. A file is a preamble, a header record and then
 * a run of records, each framed as a type byte, a length, a payload and four check bytes. Two
 * outcomes are kept apart: a file whose preamble or header is unusable is refused with an error,
 * while a fault further on still gives an accepted log that ends early and says where. The tests
 * damage chosen bytes, so their offsets depend on that framing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/ReplayFormat.h"
#include "app/ReplayHeader.h"
#include "app/ReplayPayload.h"
#include "app/ReplayReader.h"
#include "platform/PadEvent.h"

namespace {

using Record = ReplayFormat::Record;

// Gives the shortest file the parser accepts when the version matches: the preamble and the header
// as record 0. The version is a parameter so that a test can ask for a file from another build,
// while the other header fields are fixed values that the read-back test compares.
std::vector<uint8_t> Header(const std::string& version) {
    std::vector<uint8_t> bytes;
    ReplayFormat::AppendPreamble(bytes);
    ReplayHeader header;
    header.gameVersion = version;
    header.seed = 99;
    header.character = "Char_3";
    header.remoteConfig = "{\"interstitial\": 3}";
    ReplayPayload payload;
    ReplayFormat::EncodeHeader(header, payload);
    ReplayFormat::AppendRecord(bytes, Record::Header, payload.bytes());
    return bytes;
}

void Append(std::vector<uint8_t>& bytes, Record type, const ReplayPayload& payload) {
    ReplayFormat::AppendRecord(bytes, type, payload.bytes());
}

// Three frames, a key press and a pointer drag between them, a clock reading and a check.
std::vector<uint8_t> SmallReplay(size_t* framesOffset = nullptr) {
    // One payload object is reused for the records, and its bytes are copied into the file by each
    // Append, so it has to be cleared in between. Without a Clear the next record would start with
    // the fields of the one before.
    std::vector<uint8_t> bytes = Header(std::string(ReplayFormat::GAME_VERSION));
    ReplayPayload p;
    Append(bytes, Record::StoreValue, p.U8(0).Text("PLAYER_DATA").U8(1).Text("{\"heroPieces\":5}"));
    p.Clear();
    // The first field of an input record is its frame. Inputs stamped 0 and 1 stand ahead of the
    // frames record that plays frames, so the file is not ordered as one record per frame.
    Append(bytes, Record::Key, p.Signed(0).U8(0).Text("escape"));
    p.Clear();
    // A negative pointer id and a negative coordinate exercise the signs. Both coordinates have an
    // exact binary form, so the read-back test can compare them with plain equality.
    Append(bytes, Record::Pointer, p.Signed(1).U8(1).Signed(-1).F32(360.5f).F32(-2.25f));
    p.Clear();
    Append(bytes, Record::Clock, p.Signed(1).Signed(1'700'000'000'000'000));
    p.Clear();
    // Taken before the append, so it is the position of the frames record's type byte and a test
    // can count on from there to a single field.
    if (framesOffset != nullptr) *framesOffset = bytes.size();
    Append(bytes, Record::Frames, p.Varint(3).F32(1.0f / 60.0f));
    p.Clear();
    Append(bytes, Record::Check, p.Signed(3).Signed(1).U8(0).U64(0xfeedfacecafebeefull));
    p.Clear();
    // The end record repeats the number of frames, 3 here, which has to agree with the frames
    // records before it or the file counts as damaged.
    Append(bytes, Record::End, p.Varint(3));
    return bytes;
}

// The file name is only a label for messages, as the bytes come from memory. The version passed is
// this build's own, so a header with another one is refused.
ReplayLog ReadBack(const std::vector<uint8_t>& bytes, std::string& error, bool& accepted) {
    ReplayLog log;
    accepted = ReplayReader::Parse(bytes, "run.mrvreplay", ReplayFormat::GAME_VERSION, log, error);
    return log;
}

TEST(ReplayFileTest, WhatIsWrittenIsReadBackExactly) {
    std::string error;
    bool accepted = false;
    ReplayLog log = ReadBack(SmallReplay(), error, accepted);
    ASSERT_TRUE(accepted) << error;
    EXPECT_TRUE(log.ended);
    EXPECT_TRUE(log.stoppedAt.empty()) << log.stoppedAt;
    EXPECT_EQ(log.header.seed, 99u);
    EXPECT_EQ(log.header.character, "Char_3");
    EXPECT_EQ(log.header.remoteConfig.value_or(""), "{\"interstitial\": 3}");
    ASSERT_EQ(log.stores.size(), 1u);
    EXPECT_EQ(log.stores[0].text, "{\"heroPieces\":5}");
    ASSERT_EQ(log.inputs.size(), 2u);
    EXPECT_EQ(log.inputs[0].text, "escape");
    EXPECT_EQ(log.inputs[1].pointerId, -1);
    EXPECT_EQ(log.inputs[1].x, 360.5f);
    EXPECT_EQ(log.inputs[1].y, -2.25f);
    ASSERT_EQ(log.clocks.size(), 1u);
    EXPECT_EQ(log.clocks[0].micros, 1'700'000'000'000'000);
    EXPECT_EQ(log.frameCount, 3);
    ASSERT_EQ(log.checks.size(), 1u);
    EXPECT_EQ(log.checks[0].hash, 0xfeedfacecafebeefull);
}

// Files that cannot be played at all are refused with a message naming the file and what is wrong.
TEST(ReplayFileTest, UnplayableFilesAreRefusedByName) {
    std::vector<uint8_t> wrongMagic = SmallReplay();
    wrongMagic[0] = 'X';
    std::vector<uint8_t> otherFormat = SmallReplay();
    // The format number stands right after the magic, so this changes it to 7 and leaves the magic
    // intact.
    otherFormat[ReplayFormat::MAGIC.size()] = 7;
    std::vector<uint8_t> damagedHeader = SmallReplay();
    // The header record starts right after the preamble, and four bytes on is past its type and
    // length, inside the payload. Flipping one bit there leaves the record's framing readable but
    // breaks its check.
    damagedHeader[ReplayFormat::PREAMBLE_BYTES + 4] ^= 0x40;
    std::vector<uint8_t> cutHeader = Header(std::string(ReplayFormat::GAME_VERSION));
    // Three of the header record's four check bytes go, so the payload is all there and the record
    // is still incomplete.
    cutHeader.resize(cutHeader.size() - 3);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"empty", {}, "not a replay file"},
        {"wrong magic", wrongMagic, "not a replay file"},
        {"other format", otherFormat, "written in replay format 7"},
        {"other version", Header("0.0.1-old"), "recorded by Morvane 0.0.1-old, this is Morvane"},
        {"damaged header", damagedHeader, "header (record 0 at offset 10) is damaged"},
        {"cut header", cutHeader, "before the end of its header"},
    };
    // Three separate expectations per case: the file is refused, the message carries the file's
    // label, and it gives the particular reason. None of them stops the loop, so one run shows
    // each failing case.
    for (const auto& c : cases) {
        std::string error;
        bool accepted = true;
        ReadBack(c.bytes, error, accepted);
        EXPECT_FALSE(accepted) << c.name;
        EXPECT_NE(error.find("replay run.mrvreplay: "), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ReplayFileTest, MissingFileIsNamed) {
    ReplayLog log;
    std::string error;
    EXPECT_FALSE(ReplayReader::ReadFile("/nonexistent/dir/run.mrvreplay", log, error));
    EXPECT_NE(error.find("/nonexistent/dir/run.mrvreplay"), std::string::npos) << error;
}

// A file that stops early keeps what came before and says where it stopped: cut off (a crash while
// recording) or damaged (a changed byte).
TEST(ReplayFileTest, EarlyEndsKeepWhatCameBeforeAndSayWhere) {
    size_t framesAt = 0;
    const std::vector<uint8_t> whole = SmallReplay(&framesAt);
    // Removing 3 of the end record's 7 bytes leaves its type, length, payload and one check byte,
    // so the parser meets record 7 but cannot finish it. Cutting all 7 instead ends the file
    // cleanly between two records, which is reported in other words.
    std::vector<uint8_t> cut(whole.begin(), whole.end() - 3);
    // The end record: type, length, one payload byte, four check bytes.
    std::vector<uint8_t> withoutEnd(whole.begin(), whole.end() - 7);
    std::vector<uint8_t> damaged = whole;
    // A bit of the frames record's delta: its check no longer matches.
    damaged[framesAt + 3] ^= 0x01;
    // An intact end record that counts a frame more than were played.
    std::vector<uint8_t> wrongEnd = withoutEnd;
    // The check bytes of this record are correct, so only comparing its count of 4 with the 3
    // frames read can find the fault.
    Append(wrongEnd, Record::End, ReplayPayload().Varint(4));
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;
        bool damaged;
        int64_t frames;
    } cases[] = {
        {"cut in the end record", cut, "truncated: record 7 at offset", false, 3},
        {"no end record", withoutEnd, "truncated: ends at offset", false, 3},
        {"damaged frames", damaged, "record 5 at offset", true, 0},
        {"end record miscounting the frames", wrongEnd, "record 7 at offset", true, 3},
    };
    // The parser accepts these files because their headers are intact. The frames expected show
    // what survives: 3 when the fault lies in or after the end record, but 0 when the frames
    // record itself is damaged, since a record that fails its check contributes nothing.
    for (const auto& c : cases) {
        std::string error;
        bool accepted = false;
        ReplayLog log = ReadBack(c.bytes, error, accepted);
        ASSERT_TRUE(accepted) << c.name << ": " << error;
        EXPECT_NE(log.stoppedAt.find(c.says), std::string::npos) << c.name << ": " << log.stoppedAt;
        EXPECT_EQ(log.damaged, c.damaged) << c.name;
        EXPECT_EQ(log.frameCount, c.frames) << c.name;
        EXPECT_FALSE(log.ended) << c.name;
    }
}

// A game pad's connection, a button press and a stick push come back as given; a pad record naming a
// button or axis that does not exist, or a value that is not a number, is a damaged record.
TEST(ReplayFileTest, PadRecordsAreReadBackAndCheckedFieldByField) {
    // Writes the fields shared by the pad records: frame 2, the phase and pad 1. The plain auto
    // return type gives each caller a payload of its own, to which it adds the button name or the
    // axis and value that the phase calls for.
    auto pad = [](PadPhase phase) {
        return ReplayPayload().Signed(2).U8(static_cast<uint8_t>(phase)).Signed(1);
    };
    std::vector<uint8_t> bytes = Header(std::string(ReplayFormat::GAME_VERSION));
    Append(bytes, Record::Pad, pad(PadPhase::Connected));
    Append(bytes, Record::Pad, pad(PadPhase::ButtonDown).Text("start"));
    Append(bytes, Record::Pad, pad(PadPhase::Axis).U8(static_cast<uint8_t>(PadAxis::LeftY)).F32(-0.75f));
    Append(bytes, Record::Frames, ReplayPayload().Varint(3).F32(1.0f / 60.0f));
    Append(bytes, Record::End, ReplayPayload().Varint(3));
    std::string error;
    bool accepted = false;
    ReplayLog log = ReadBack(bytes, error, accepted);
    ASSERT_TRUE(accepted) << error;
    EXPECT_TRUE(log.ended) << log.stoppedAt;
    ASSERT_EQ(log.inputs.size(), 3u);
    // The pad number comes back in pointerId, the same field that holds the pointer of a touch
    // record.
    for (const ReplayLog::Input& input : log.inputs) {
        EXPECT_EQ(input.kind, ReplayLog::InputKind::Pad);
        EXPECT_EQ(input.frame, 2);
        EXPECT_EQ(input.pointerId, 1);
    }
    EXPECT_EQ(log.inputs[0].phase, static_cast<uint8_t>(PadPhase::Connected));
    EXPECT_EQ(log.inputs[1].text, "start");
    EXPECT_EQ(log.inputs[2].axis, static_cast<uint8_t>(PadAxis::LeftY));
    EXPECT_EQ(log.inputs[2].value, -0.75f);

    const struct {
        const char* name;
        ReplayPayload payload;
    } bad[] = {
        {"unknown button", pad(PadPhase::ButtonUp).Text("turbo")},
        {"unknown axis", pad(PadPhase::Axis).U8(6).F32(0.5f)},
        {"value not a number", pad(PadPhase::Axis).U8(0).F32(std::numeric_limits<float>::quiet_NaN())},
        {"unknown phase", ReplayPayload().Signed(2).U8(5).Signed(1)},
        {"connection with a button", pad(PadPhase::Disconnected).Text("a")},
    };
    // Append computes a correct check for each of these payloads, so they are refused for their
    // content alone. The connection with a button shows that surplus fields count as damage too.
    // Each one directly follows the header, which makes it record 1.
    for (const auto& c : bad) {
        std::vector<uint8_t> file = Header(std::string(ReplayFormat::GAME_VERSION));
        Append(file, Record::Pad, c.payload);
        ReplayLog damaged = ReadBack(file, error, accepted);
        ASSERT_TRUE(accepted) << c.name << ": " << error;
        EXPECT_TRUE(damaged.damaged) << c.name;
        EXPECT_NE(damaged.stoppedAt.find("record 1 at offset"), std::string::npos)
            << c.name << ": " << damaged.stoppedAt;
    }
}

}  // namespace
