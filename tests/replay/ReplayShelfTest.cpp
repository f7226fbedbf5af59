/*
 * Exercises saving replays from a running session into a folder of the data directory. A recorder
 * attached to the engine collects the frames, and the shelf writes what has been recorded so far
 * to a new file at each save, deleting its oldest files beyond a fixed number. Without a recorder
 * a save is turned down and leaves the disk alone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ReplayFormat.h"
#include "app/ReplayReader.h"
#include "app/ReplayShelf.h"
#include "app/SessionRecorder.h"
#include "platform/Engine.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty data directory of its own, named after the process and removed
// afterwards.
class ReplayShelfTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("morvane-shelf-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

// Twelve saves in quick succession, one frame apart: the oldest two go, the rest each play up to
// the frame they were saved at, and a replay a person put there under a name of their own stays.
TEST_F(ReplayShelfTest, KeepsTheNewestTenEachPlayableToItsOwnEnd) {
    fs::create_directories(dir_ / ReplayShelf::FOLDER);
    // The content is not a valid replay, so it stays only if the shelf never needs to read it and
    // leaves names it did not make alone.
    std::ofstream(dir_ / ReplayShelf::FOLDER / "mine.mrvreplay") << "kept";
    Engine engine;
    ReplayHeader header;
    header.gameVersion = std::string(ReplayFormat::GAME_VERSION);
    header.seed = 3;
    SessionRecorder recorder(engine, header);
    // Attached before the first frame, so the recording misses none of them.
    engine.SetSessionTap(&recorder);
    ReplayShelf shelf(&recorder, dir_, header.seed);
    std::vector<std::string> saved;
    for (int i = 0; i < 12; ++i) {
        engine.Frame(1.0f / 60.0f);
        IReplayShelf::Saved result = shelf.SaveReplay();
        ASSERT_TRUE(result.ok) << result.text;
        // On success the text is the path of the saved file, and on failure it is a message for
        // the user.
        saved.push_back(result.text);
    }
    // Twelve saves with ten kept means that indexes 0 and 1 are gone.
    EXPECT_FALSE(fs::exists(saved[0]));
    EXPECT_FALSE(fs::exists(saved[1]));
    EXPECT_TRUE(fs::exists(dir_ / ReplayShelf::FOLDER / "mine.mrvreplay"));
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir_ / ReplayShelf::FOLDER))
        kept += entry.path().filename() != "mine.mrvreplay";
    EXPECT_EQ(kept, static_cast<int>(ReplayShelf::KEPT_REPLAYS));
    for (size_t i = 2; i < saved.size(); ++i) {
        ReplayLog log;
        std::string error;
        ASSERT_TRUE(ReplayReader::ReadFile(saved[i], log, error)) << error;
        EXPECT_TRUE(log.ended) << saved[i] << ": " << log.stoppedAt;
        // Save i came after i + 1 frames, so saved[2] holds 3 frames and saved[11] holds 12. Each
        // has its own end record although the session was still running.
        EXPECT_EQ(log.frameCount, static_cast<int64_t>(i + 1)) << saved[i];
        EXPECT_NE(saved[i].find("-seed3.mrvreplay"), std::string::npos) << saved[i];
    }
}

TEST_F(ReplayShelfTest, PlaybackSavesNothingIntoTheDataDirectory) {
    // A null recorder stands for a session that is itself a playback. Not even the folder may be
    // created.
    ReplayShelf shelf(nullptr, dir_, 0);
    IReplayShelf::Saved result = shelf.SaveReplay();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.text.empty());
    EXPECT_FALSE(fs::exists(dir_ / ReplayShelf::FOLDER));
}

}  // namespace
