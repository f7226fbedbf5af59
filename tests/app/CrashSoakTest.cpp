/*
 * Launches the real game binary repeatedly on one data folder, has it killed at chosen fault
 * points and checks the saved profile after each launch. RunGame forks and waits for one headless
 * launch, ReadProfile opens the store it left behind, and the fixture's Step compares that profile
 * with the one from the step before. Step carries the last profile, the sum of banked kills and
 * the list of faults that killed from one launch to the next, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/Constant.h"
#include "platform/SqlitePrefStore.h"
#include "profile/DataPlayer.h"

namespace {

namespace fs = std::filesystem;

// Feeds both the game's --seed option and the draw of the kill frames, so with the same standard
// library the same frames are chosen each time.
constexpr uint64_t SEED = 5;
constexpr auto LAUNCH_DEADLINE = std::chrono::seconds(90);

// killed stands for SIGKILL alone. A child ended by another signal leaves killed false and
// exitCode at -1, which Step reports as a failure.
struct Launch {
    bool killed = false;
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The environment of this test with the fault point armed (or none) and the development log on stderr.
std::vector<std::string> ChildEnvironment(const std::string& fault) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        std::string_view text(*variable);
        // Inherited settings of these two names are dropped, so the values added below are the
        // ones in force and an empty fault really means none.
        if (!text.starts_with("MORVANE_FAULT=") && !text.starts_with("MORVANE_DEVLOG_STDERR=")) {
            variables.emplace_back(text);
        }
    }
    if (!fault.empty()) variables.push_back(fmt::format("MORVANE_FAULT={}", fault));
    variables.emplace_back("MORVANE_DEVLOG_STDERR=1");
    return variables;
}

// The real program, headless, one autoplay run of at most two days; `fault` arms a fault point.
Launch RunGame(const fs::path& dataDir, const std::string& fault) {
    // The output files lie beside the data folder, not in it. They are truncated at each launch,
    // so the text read back belongs to that launch.
    const fs::path outPath = dataDir.parent_path() / "out.txt";
    const fs::path errPath = dataDir.parent_path() / "err.txt";
    std::vector<std::string> arguments = {
        "morvane", "--headless", "--autoplay", "--seed",     std::to_string(SEED), "--days",
        "2",       "--runs",     "1",          "--data-dir", dataDir.string()};
    std::vector<std::string> variables = ChildEnvironment(fault);
    // argv and envp hold pointers into the strings above, which must stay alive and unchanged
    // until execve. Both arrays are finished before the fork, so the child needs no memory
    // allocation before it becomes the game.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        int out = open(outPath.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        int err = open(errPath.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execve(MORVANE_BINARY, argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and stdio buffers
        // inherited from the test process, and 127 then appears as the exit code.
        _exit(127);
    }
    Launch launch;
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return launch;
    }
    const auto deadline = std::chrono::steady_clock::now() + LAUNCH_DEADLINE;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is running. Polling every 20 ms, rather than
    // blocking, lets a stuck launch be killed once the 90 seconds are over.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Reaps the child and fills status. That status shows SIGKILL just as a reached fault
            // point does, so the failure recorded next is what tells a timeout apart.
            waitpid(child, &status, 0);
            ADD_FAILURE() << "the launch with MORVANE_FAULT=" << fault << " did not end in time";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    launch.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    launch.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    launch.out = ReadFile(outPath);
    launch.err = ReadFile(errPath);
    return launch;
}

struct Profile {
    DataPlayer data;
    bool savedRun = false;
    std::vector<std::string> problems;
};

Profile ReadProfile(const fs::path& dataDir) {
    Profile profile;
    std::string error;
    StoreOptions options{
        dataDir, "game", {}, [&profile](const std::string& message) { profile.problems.push_back(message); }};
    auto store = SqlitePrefStore::Open(options, error);
    // Without a store, data keeps its defaults; the error goes into problems, which Step turns
    // into test failures.
    if (!store) {
        profile.problems.push_back(error);
        return profile;
    }
    // A store without the key reads as an empty object. The false passed to parse turns off
    // exceptions, so broken text reaches FromJson as a discarded value.
    const std::string text = store->GetString(Constant::PLAYER_DATA(), "{}");
    FromJson(nlohmann::json::parse(text, nullptr, false), profile.data,
             [&profile](const std::string& message) {
                 profile.problems.push_back(fmt::format("profile: {}", message));
             });
    profile.savedRun = store->HasKey(Constant::DATA_INGAME());
    return profile;
}

// Offers the second login day's gift at the next launch, as a new calendar day would.
void MakeGiftDue(const fs::path& dataDir) {
    std::string error;
    auto store = SqlitePrefStore::Open(StoreOptions{dataDir, "game", {}, {}}, error);
    ASSERT_TRUE(store) << error;
    DataPlayer profile;
    FromJson(nlohmann::json::parse(store->GetString(Constant::PLAYER_DATA(), "{}")), profile, {});
    // The array counts from 0 while IsReceivedDailyLogin counts from 1: index 1 is the day that
    // the test asks for as 2.
    profile.dailyLoginReceived[0] = true;
    profile.dailyLoginReceived[1] = false;
    profile.nextDay = DateTime();
    ASSERT_TRUE(store->SetString(Constant::PLAYER_DATA(), ToJson(profile).dump()));
}

// Returns nothing when no run-summary was printed, which is how Step tells a finished run from an
// interrupted one. A summary line containing " kills=37 " gives 37.
std::optional<int> SummaryKills(const std::string& out) {
    std::smatch match;
    if (!std::regex_search(out, match, std::regex("run-summary .* kills=([0-9]+) "))) return std::nullopt;
    return std::stoi(match[1]);
}

// Tells Step which promises to check after the launch. None and Other add no checks of their own.
enum class Point {
    None,
    // Killed inside a run's end before its commit: nothing banked, the run still offered.
    BeforeRunCommit,
    // Killed right after the run's commit: banked, never offered again.
    AfterRunCommit,
    Other,
};

// Every launch but the first is a relaunch after the one before; the profile on disk after each one
// must only ever move forward, and hold each finished run's kills exactly once.
class CrashSoakTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart.
        root_ = fs::temp_directory_path() / fmt::format("morvane-soak-{}", ::getpid());
        fs::remove_all(root_);
        fs::create_directories(DataDir());
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path DataDir() const { return root_ / "data"; }

    // Returns the launch; `expectKill` says the fault point must be reached.
    Launch Step(const std::string& fault, Point point, bool expectKill = true) {
        SCOPED_TRACE(fmt::format("MORVANE_FAULT={}", fault));
        Launch launch = RunGame(DataDir(), fault);
        // A reached fault point shows as SIGKILL. With expectKill false the launch may end either
        // way, but one that was not killed must exit with 0.
        if (expectKill) {
            EXPECT_TRUE(launch.killed) << "exit " << launch.exitCode << "\n" << launch.out << launch.err;
        } else if (!launch.killed) {
            EXPECT_EQ(launch.exitCode, 0) << launch.out << launch.err;
        }
        if (launch.killed) killedAt_.push_back(fault);
        Profile now = ReadProfile(DataDir());
        for (const std::string& problem : now.problems) ADD_FAILURE() << problem;
        for (const char* damage : {"cannot be continued", "profile cannot be read", "preference store"}) {
            EXPECT_EQ(launch.err.find(damage), std::string::npos) << launch.err;
        }
        const DataPlayer& was = before_.data;
        const DataPlayer& is = now.data;
        // Equal values pass, since a killed launch may bank nothing. At the first step the
        // comparison is with a default profile.
        EXPECT_GE(is.totalEnemyKill, was.totalEnemyKill);
        EXPECT_GE(is.heroPieces, was.heroPieces);
        EXPECT_GE(is.totalDie, was.totalDie);
        for (const auto& [character, days] : was.dicRecord) EXPECT_GE(is.GetRecord(character), days);
        const int gained = is.totalEnemyKill - was.totalEnemyKill;
        // A printed summary must match the gain exactly. A gain without a summary is accepted
        // after the run's commit or at a drawn frame, where the kill can fall between the commit
        // and the printing. With neither, the sum stays as it was.
        if (std::optional<int> kills = SummaryKills(launch.out)) {
            EXPECT_EQ(gained, *kills) << launch.out;
            EXPECT_FALSE(now.savedRun);
            summedKills_ += *kills;
        } else if (gained > 0) {
            EXPECT_TRUE(point == Point::AfterRunCommit || fault.starts_with("frame"))
                << "kills were banked by a run that never ended";
            EXPECT_FALSE(now.savedRun) << "a banked run is still offered";
            summedKills_ += gained;
        }
        if (point == Point::BeforeRunCommit) {
            EXPECT_EQ(gained, 0);
            EXPECT_TRUE(now.savedRun) << "the run whose credit did not commit is lost";
        }
        if (point == Point::AfterRunCommit) {
            EXPECT_FALSE(now.savedRun);
        }
        // If 40 kills were banked and a run adds 12, both sides must be 52; a run banked again
        // without being reported breaks the match.
        EXPECT_EQ(is.totalEnemyKill, summedKills_);
        // was and is refer into before_ and now, so neither may be used for a comparison after
        // this move.
        before_ = std::move(now);
        return launch;
    }

    fs::path root_;
    Profile before_;
    int summedKills_ = 0;
    std::vector<std::string> killedAt_;
};

TEST_F(CrashSoakTest, ProfileNeverGoesBackNorCountsARunTwice) {
    Step("", Point::None, false);
    // The free spin of the wheel comes first at the next launch.
    Step("wheel-reward", Point::Other);
    // The kill during the reward must leave the free spin still on offer.
    EXPECT_TRUE(before_.data.IsFreeLuckyWheel());
    // Three kills around a run's end: the first two must leave the run saved and its kills
    // unbanked, the third must leave them banked and the run gone.
    Step("run-end-kills", Point::BeforeRunCommit);
    Step("run-end-credit", Point::BeforeRunCommit);
    Step("run-end-banked", Point::AfterRunCommit);
    Step("day-start:2", Point::Other);
    EXPECT_FALSE(before_.savedRun);
    // Edits the store between launches; Step has waited for its child, so the game is not running
    // on it.
    MakeGiftDue(DataDir());
    const int pieces = before_.data.heroPieces;
    Step("daily-gift", Point::Other);
    // A gift cut short must be neither paid out nor marked as received.
    EXPECT_EQ(before_.data.heroPieces, pieces);
    EXPECT_FALSE(before_.data.IsReceivedDailyLogin(2));
    // One kill in each stretch of a launch: start-up and home, the fight, the later days.
    std::minstd_rand draw(SEED);
    for (int first : {200, 2000, 4000}) {
        // The draws cover frames 200 to 2000, 2000 to 3800 and 4000 to 5800. The step does not
        // insist on a kill, because a launch may end before its frame comes.
        const int frame = std::uniform_int_distribution<int>(first, first + 1800)(draw);
        Step(fmt::format("frame:{}", frame), Point::Other, false);
    }
    // A launch without a fault has to finish a run, which shows that the profile can still be
    // played after the kills.
    Launch last = Step("", Point::None, false);
    EXPECT_TRUE(SummaryKills(last.out).has_value()) << last.out;
    std::string points;
    for (const std::string& point : killedAt_) points.append(" ").append(point);
    RecordProperty("kills_survived", static_cast<int>(killedAt_.size()));
    std::printf("crash soak: %zu kills survived at%s; %d enemy kills banked\n", killedAt_.size(),
                points.c_str(), summedKills_);
}

}  // namespace
