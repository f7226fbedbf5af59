/*
 * Runs the whole application in process, headless, to record sessions and then play the recordings
 * back. A recording carries checks of the world's state at certain frames, and a playback succeeds
 * when it computes the same ones. The fixture records one session that its tests share, and they
 * play it whole, with one input altered, or cut short. Separate tests cover refused command lines
 * and a session scripted for a game pad. Launch is the common path: it starts the application,
 * picks the host and returns the exit code with the captured output.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/HeadlessHost.h"
#include "app/ReplayCursor.h"
#include "app/ReplayFormat.h"
#include "app/ReplayHost.h"
#include "app/ReplayPayload.h"
#include "app/ReplayReader.h"
#include "app/WorldChecks.h"
#include "platform/PointerEvent.h"

namespace {

namespace fs = std::filesystem;

// The exit code starts at -1, so a result that was never filled in does not look like a success.
struct Played {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs one session from start to teardown. When Start returns something other than 0, that value
// becomes the exit code and no host runs.
Played Launch(const LaunchOptions& options) {
    Played played;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        // The application lives in an inner scope so that it is destroyed before the captures are
        // collected. What it prints while shutting down is then part of the result, and a file it
        // held open is closed before the caller reads it.
        Application app(options);
        const int started = app.Start();
        if (started != 0) {
            played.exitCode = started;
        } else {
            // A replay path selects the host that plays a recording, and without one the ordinary
            // headless host runs, both for the bot and for a console script.
            played.exitCode = options.replayPath.empty() ? HeadlessHost(app).Run() : ReplayHost(app).Run();
        }
    }
    played.out = testing::internal::GetCapturedStdout();
    played.err = testing::internal::GetCapturedStderr();
    return played;
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The braces choose the vector's iterator range constructor, as stream iterators do not
    // convert to bytes. A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every file of the data directory with its size and modification time.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Listing(const fs::path& dir) {
    // Two listings compare equal only if no file was added, removed or rewritten. The modification
    // time catches a rewrite that leaves the size as it was.
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file())
            files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
    }
    return files;
}

// One autoplayed session recorded for every case: the tutorial run, then a run given up on day 3, so
// the recording holds several day starts of two runs and the screens between them.
class ReplayPlaybackTest : public testing::Test {
protected:
    // Runs once before the first test of the suite. It asserts nothing about the launch, so tests
    // that use the recording check its exit code first.
    static void SetUpTestSuite() {
        // The process id keeps test processes running at the same time apart, and the removal
        // below clears what an earlier process with the same id may have left.
        root_ = fs::temp_directory_path() / ("morvane-replay-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        LaunchOptions options;
        options.headless = true;
        options.autoplay = true;
        options.days = 2;
        options.runs = 2;
        options.seed = 11;
        options.dataDir = (root_ / "data").string();
        // The recording lies beside the data directory and not in it, so listings of the data
        // directory hold only what the game itself keeps.
        options.recordPath = (root_ / "session.mrvreplay").string();
        recorded_ = Launch(options);
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    // Plays a file against the data directory that the recorded session has already used. Neither
    // a seed nor the bot is asked for, so the file has to supply what drives the session.
    static Played Replay(const fs::path& file) {
        LaunchOptions options;
        options.headless = true;
        options.replayPath = file.string();
        options.dataDir = (root_ / "data").string();
        return Launch(options);
    }

    static ReplayLog Log(const fs::path& file) {
        ReplayLog log;
        std::string error;
        // An EXPECT, because gtest's ASSERT macros return without a value and do not compile in a
        // function that returns one. After a failed read the caller still gets a log.
        EXPECT_TRUE(ReplayReader::ReadFile(file.string(), log, error)) << error;
        return log;
    }

    static inline fs::path root_;
    static inline Played recorded_;
};

TEST_F(ReplayPlaybackTest, AutoplayedRunPlaysBackWithoutTheBotAndEveryChecksumMatches) {
    ASSERT_EQ(recorded_.exitCode, 0) << recorded_.out << recorded_.err;
    const fs::path file = root_ / "session.mrvreplay";
    ReplayLog log = Log(file);
    EXPECT_TRUE(log.ended);
    int dayStarts = 0;
    for (const ReplayLog::Check& check : log.checks)
        dayStarts += check.kind == ReplayLog::CheckKind::DayStart;
    // A lower bound, so that the test cannot pass on a recording that hardly got anywhere.
    EXPECT_GE(dayStarts, 4);
    // Taken after the recording and just before the playback, so any difference found at the end
    // comes from the playback.
    const auto before = Listing(root_ / "data");

    Played played = Replay(file);
    EXPECT_EQ(played.exitCode, 0) << played.out << played.err;
    // The number of checks is part of the expected text, so a playback that compared only some of
    // them would not match it.
    const std::string expected =
        "frames played, all " + std::to_string(log.checks.size()) + " world checks match";
    EXPECT_NE(played.out.find(expected), std::string::npos) << played.out << played.err;
    // No bot played: it would have printed its day lines.
    EXPECT_EQ(played.out.find("day 1 start"), std::string::npos) << played.out;
    EXPECT_EQ(Listing(root_ / "data"), before);
}

// A stick move changed in the middle of a fight: the playback stops at the first check after it.
TEST_F(ReplayPlaybackTest, OneChangedInputDivergesAtTheNextCheck) {
    ASSERT_EQ(recorded_.exitCode, 0);
    const fs::path file = root_ / "session.mrvreplay";
    const ReplayLog log = Log(file);
    // Finds a frame well into day 2 of the first run: the first day 2 start plus 600 frames. The
    // value stays 0 if there is no such day, which the assertion below catches.
    int64_t firstFight = 0;
    for (const ReplayLog::Check& check : log.checks) {
        if (check.kind == ReplayLog::CheckKind::DayStart && check.day == 2) {
            firstFight = check.frame + 600;
            break;
        }
    }
    ASSERT_GT(firstFight, 0);
    std::vector<uint8_t> bytes = ReadBytes(file);
    // Walks the records in the raw bytes, because the parsed log does not give the offsets needed
    // to patch one in place. The patch keeps the record's size, so nothing after it moves.
    ReplayCursor walk(bytes);
    walk.Bytes(ReplayFormat::PREAMBLE_BYTES);
    int64_t changedFrame = -1;
    std::map<int64_t, std::pair<float, float>> pressedAt;
    while (!walk.AtEnd() && changedFrame < 0) {
        const uint8_t type = walk.U8();
        const uint64_t length = walk.Varint();
        const size_t at = walk.offset();
        // Steps over the payload and its four check bytes before the record is looked at, so each
        // continue below leaves the cursor at the start of the next record.
        walk.Bytes(length + 4);
        if (type != static_cast<uint8_t>(ReplayFormat::Record::Pointer)) continue;
        std::span<uint8_t> payload(bytes.data() + at, length);
        ReplayCursor in(payload);
        const int64_t frame = in.Signed();
        const uint8_t phase = in.U8();
        const int64_t pointer = in.Signed();
        const size_t xAt = in.offset();
        const float x = in.F32();
        const float y = in.F32();
        // Presses are noted from the start of the file, before the frame test below, since the
        // finger moved in the fight may have gone down long before it.
        if (phase == static_cast<uint8_t>(PointerPhase::Down)) pressedAt[pointer] = {x, y};
        if (frame < firstFight || phase != static_cast<uint8_t>(PointerPhase::Move)) continue;
        // Turn the stick the other way round, about where it was pressed.
        const auto [fromX, fromY] = pressedAt[pointer];
        ReplayPayload changed;
        // Mirrors the position through the point of the press. With a press at x = 100 and a move
        // to 130, the new x is 200 - 130 = 70, as far from the press on the other side.
        changed.F32(2.0f * fromX - x).F32(2.0f * fromY - y);
        std::copy(changed.bytes().begin(), changed.bytes().end(),
                  payload.begin() + static_cast<std::ptrdiff_t>(xAt));
        // The check covers the type, length and payload, so it has to be computed again. With the
        // old one the file would count as damaged at this record, and the playback would end there
        // instead of diverging.
        const uint32_t check = ReplayFormat::Check(type, length, payload);
        // The check is stored lowest byte first: 0x11223344 becomes 44 33 22 11.
        for (int i = 0; i < 4; ++i) bytes[at + length + i] = static_cast<uint8_t>(check >> (8 * i));
        changedFrame = frame;
    }
    ASSERT_GE(changedFrame, 0);
    const fs::path changedFile = root_ / "changed.mrvreplay";
    WriteBytes(changedFile, bytes);

    Played played = Replay(changedFile);
    EXPECT_EQ(played.exitCode, ReplayHost::DIVERGED_EXIT) << played.out << played.err;
    // The move is given before frame changedFrame + 1; the first pulse at or after that frame sees it.
    const int64_t pulse = WorldChecks::PULSE_FRAMES;
    // Rounds up to the first multiple of the pulse that lies after changedFrame. If the pulse were
    // 60, a change at 119 would give 179 / 60 * 60 = 120, and one at 120 would give 180.
    const int64_t expectedFrame = (changedFrame + pulse) / pulse * pulse;
    std::smatch found;
    // Asserted because the groups are converted to numbers below, and std::stoll throws on an
    // empty one.
    ASSERT_TRUE(
        std::regex_search(played.err, found, std::regex("diverges on day ([0-9]+) at frame ([0-9]+)")))
        << played.err;
    EXPECT_EQ(std::stoll(found[2]), expectedFrame) << played.err;
    // The expected day is read from the recorded check at that same frame, so the test does not
    // have to know when days begin.
    const auto recorded = std::find_if(log.checks.begin(), log.checks.end(),
                                       [&](const ReplayLog::Check& c) { return c.frame == expectedFrame; });
    ASSERT_NE(recorded, log.checks.end());
    EXPECT_EQ(std::stoi(found[1]), recorded->day) << played.err;
}

TEST_F(ReplayPlaybackTest, TruncatedFilePlaysToWhereItEndsAndSaysSo) {
    ASSERT_EQ(recorded_.exitCode, 0);
    const fs::path file = root_ / "session.mrvreplay";
    std::vector<uint8_t> bytes = ReadBytes(file);
    // Multiplying first keeps the integer division from losing more than a fraction of a byte:
    // 1001 bytes become 3003 / 5 = 600.
    bytes.resize(bytes.size() * 3 / 5);
    const fs::path cut = root_ / "cut.mrvreplay";
    WriteBytes(cut, bytes);
    const ReplayLog whole = Log(file);
    const ReplayLog part = Log(cut);
    // Makes sure the cut really removed frames, as otherwise the playback would say nothing about
    // truncation.
    ASSERT_LT(part.frameCount, whole.frameCount);

    Played played = Replay(cut);
    // A truncated file is not a failure: the exit code is 0 and the output tells how far the
    // playback went.
    EXPECT_EQ(played.exitCode, 0) << played.out << played.err;
    EXPECT_NE(played.out.find(std::to_string(part.frameCount) + " frames played"), std::string::npos)
        << played.out;
    EXPECT_NE(played.out.find("truncated"), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("so it played up to there"), std::string::npos) << played.out;
}

TEST_F(ReplayPlaybackTest, UnplayableFileIsRefusedBeforeAnythingStarts) {
    const fs::path other = root_ / "not-a-replay.mrvreplay";
    WriteBytes(other, {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
    Played played = Replay(other);
    // The same exit code as for a bad command line, since the file named there is what is at
    // fault.
    EXPECT_EQ(played.exitCode, CommandLine::BAD_OPTION_EXIT);
    EXPECT_NE(played.err.find(other.string() + ": not a replay file"), std::string::npos) << played.err;
}

TEST(ReplayCommandLineTest, ReplayRefusesOptionsItCannotHonour) {
    const std::vector<std::vector<const char*>> refused = {
        {"morvane", "--replay", "a.mrvreplay", "--autoplay"},
        {"morvane", "--replay", "a.mrvreplay", "--record", "b.mrvreplay"},
        {"morvane", "--replay", ""},
        {"morvane", "--record", "/nonexistent/dir/b.mrvreplay"},
    };
    // The expectation between starting and collecting the capture must not be an ASSERT. That
    // would return with the capture still active, and gtest allows only one capture of a stream at
    // a time.
    for (const auto& argv : refused) {
        LaunchOptions options;
        int exitCode = 0;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), options, exitCode))
            << argv[1];
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, CommandLine::BAD_OPTION_EXIT) << err;
        EXPECT_FALSE(err.empty());
    }
}

}  // namespace

namespace {

// A first launch played with a pad alone: the consent, the first tap and the tutorial's hints confirmed
// with a, the hero steered in a square with the left stick, paused with start and resumed.
std::string PadSession() {
    std::string script = "step 900\npad connect 0\n";
    // Presses and releases a button with two steps in between, so the two do not fall together.
    // tap("a", 30) writes pad down 0 a, step 2, pad up 0 a, step 30.
    auto tap = [&script](const char* button, int after) {
        script += fmt::format("pad down 0 {}\nstep 2\npad up 0 {}\nstep {}\n", button, button, after);
    };
    // Sends both axes each time, so that an axis used by the previous push goes back to 0: after
    // push(1, 0), push(0, 0.8) steers straight along y and not diagonally.
    auto push = [&script](float x, float y) {
        script += fmt::format("pad axis 0 leftx {}\npad axis 0 lefty {}\nstep 40\n", x, y);
    };
    tap("a", 30);
    tap("a", 150);
    for (int i = 0; i < 6; ++i) tap("a", 60);
    for (int round = 0; round < 3; ++round) {
        push(1.0f, 0.0f);
        push(0.0f, 0.8f);
        push(-0.6f, 0.0f);
        push(0.0f, -1.0f);
        tap("a", 5);
    }
    // Centres the stick before the pause, so the hero is not still being steered when start is
    // pressed.
    push(0.0f, 0.0f);
    tap("start", 30);
    tap("a", 5);
    tap("a", 30);
    push(0.7f, 0.7f);
    return script + "pad disconnect 0\nstep 60\nquit\n";
}

}  // namespace

TEST(ReplayPadTest, PadSessionPlaysBackWithEveryChecksumMatching) {
    const fs::path root = fs::temp_directory_path() / ("morvane-replay-pad-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(root / "pad.txt") << PadSession();
    LaunchOptions options;
    options.headless = true;
    options.seed = 5;
    options.dataDir = (root / "data").string();
    options.consolePath = (root / "pad.txt").string();
    options.recordPath = (root / "pad.mrvreplay").string();
    const Played recorded = Launch(options);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out << recorded.err;

    ReplayLog log;
    std::string error;
    ASSERT_TRUE(ReplayReader::ReadFile(options.recordPath, log, error)) << error;
    const auto pads = std::count_if(log.inputs.begin(), log.inputs.end(), [](const ReplayLog::Input& i) {
        return i.kind == ReplayLog::InputKind::Pad;
    });
    EXPECT_EQ(pads, static_cast<std::ptrdiff_t>(log.inputs.size()))
        << "the session was played with the pad alone";
    // The script gives 58 pad commands: a connect, 28 from 14 taps, 28 from 14 pushes and a
    // disconnect. The bound is set below that and still rules out a script that broke off early.
    EXPECT_GT(pads, 40);
    // With no checks recorded, the playback could match all 0 of them and prove nothing.
    ASSERT_FALSE(log.checks.empty());

    LaunchOptions replay;
    replay.headless = true;
    replay.replayPath = options.recordPath;
    // The recorded session began with this directory empty, and the playback gets it as that
    // session left it. The checks must match all the same.
    replay.dataDir = options.dataDir;
    const Played played = Launch(replay);
    EXPECT_EQ(played.exitCode, 0) << played.out << played.err;
    const std::string expected = "all " + std::to_string(log.checks.size()) + " world checks match";
    EXPECT_NE(played.out.find(expected), std::string::npos) << played.out << played.err;
    fs::remove_all(root);
}
