/*
 * Runs real child processes through the pool and checks how each end is reported, how many run
 * side by side and what an interrupt does. Each job is a command line with a log file in a folder
 * made for the test and removed after it. The pool calls back with the job's index when its
 * outcome is known, and a second callback ticks while it works. The tests gather these calls in
 * lists indexed like the jobs.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/WorkerPool.h"

namespace {

namespace fs = std::filesystem;

class WorkerPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("morvane-pool-test-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    WorkerPool::Job Job(std::vector<std::string> argv, const std::string& log) {
        return {std::move(argv), (folder / log).string()};
    }
    std::string Log(const std::string& log) {
        std::ifstream in(folder / log);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path folder;
};

TEST_F(WorkerPoolTest, EveryEndIsToldWithItsJobsIndex) {
    using End = WorkerPool::Outcome::End;
    // There is one job for each way to end: success, a failing exit code, a shell that kills
    // itself with a signal, a sleep far beyond the time limit, and a program that does not exist.
    // The shell writes to its error stream, so its log shows that this stream is captured too.
    const std::vector<WorkerPool::Job> jobs = {
        Job({"/bin/echo", "hello", "there"}, "echo.log"),
        Job({"/bin/false"}, "false.log"),
        Job({"/bin/sh", "-c", "echo dying >&2; kill -SEGV $$"}, "crash.log"),
        Job({"/bin/sleep", "30"}, "sleep.log"),
        Job({"/no/such/program"}, "none.log"),
    };
    std::vector<WorkerPool::Outcome> outcomes(jobs.size());
    // Counting the calls for each job catches an outcome told twice as well as one never told.
    std::vector<int> told(jobs.size(), 0);
    WorkerPool pool(2, std::chrono::milliseconds(500));
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(pool.Run(jobs,
                         [&](size_t index, const WorkerPool::Outcome& outcome) {
                             outcomes[index] = outcome;
                             ++told[index];
                         },
                         {}));
    // The sleeping job alone would take 30 seconds, so finishing within 10 shows that it was cut
    // off at its limit of half a second.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(told, std::vector<int>(jobs.size(), 1));
    EXPECT_EQ(outcomes[0].end, End::Exited);
    EXPECT_EQ(outcomes[0].code, 0);
    EXPECT_EQ(Log("echo.log"), "hello there\n");
    EXPECT_EQ(outcomes[1].end, End::Exited);
    EXPECT_EQ(outcomes[1].code, 1);
    EXPECT_EQ(outcomes[2].end, End::Signalled);
    EXPECT_EQ(outcomes[2].code, SIGSEGV);
    EXPECT_EQ(Log("crash.log"), "dying\n");
    EXPECT_EQ(outcomes[3].end, End::TimedOut);
    EXPECT_EQ(outcomes[4].end, End::NotStarted);
    EXPECT_NE(outcomes[4].problem.find("/no/such/program"), std::string::npos) << outcomes[4].problem;
}

TEST_F(WorkerPoolTest, NoMoreThanTheGivenNumberRunAtOnce) {
    std::vector<WorkerPool::Job> jobs;
    for (int i = 0; i < 6; ++i) {
        // Each job notes its start and end in the shared file, so overlaps can be counted.
        jobs.push_back(Job({"/bin/sh", "-c",
                            "echo + >> " + (folder / "trace").string() + "; sleep 0.2; echo - >> " +
                                (folder / "trace").string()},
                           "job" + std::to_string(i) + ".log"));
    }
    WorkerPool pool(2, std::chrono::seconds(20));
    ASSERT_TRUE(pool.Run(jobs, [](size_t, const WorkerPool::Outcome&) {}, {}));
    std::ifstream trace(folder / "trace");
    int running = 0;
    int most = 0;
    for (std::string line; std::getline(trace, line);) {
        // A plus raises the running count and a minus lowers it: the trace + + - + - - gives 1, 2,
        // 1, 2, 1, 0, so the peak is 2.
        running += line == "+" ? 1 : -1;
        most = std::max(most, running);
    }
    EXPECT_EQ(running, 0);
    // The peak must be exactly 2: a 3 would break the limit, and a 1 would mean that the second
    // place was never used.
    EXPECT_EQ(most, 2);
}

// Ctrl-C reaches the pool as SIGINT: the running children are ended, the rest never start.
TEST_F(WorkerPoolTest, AnInterruptEndsTheRunningChildrenAndStartsNoMore) {
    const std::vector<WorkerPool::Job> jobs = {Job({"/bin/sleep", "30"}, "a.log"),
                                               Job({"/bin/sleep", "30"}, "b.log"),
                                               Job({"/bin/echo", "late"}, "c.log")};
    // The list starts with an end that is not expected, so a job whose outcome is never told fails
    // the comparison below.
    std::vector<WorkerPool::Outcome::End> ends(jobs.size(), WorkerPool::Outcome::End::Exited);
    int ticks = 0;
    WorkerPool pool(2, std::chrono::seconds(60));
    const auto started = std::chrono::steady_clock::now();
    const bool finished = pool.Run(
        jobs, [&](size_t index, const WorkerPool::Outcome& outcome) { ends[index] = outcome.end; },
        [&] {
            // The signal is raised from inside the run, while the pool is handling it. By default
            // SIGINT would end the test program itself.
            if (++ticks == 2) std::raise(SIGINT);
        });
    EXPECT_FALSE(finished);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    // The third job is reported as stopped too, although it never started; its missing log file
    // shows that.
    EXPECT_EQ(ends, std::vector<WorkerPool::Outcome::End>(jobs.size(), WorkerPool::Outcome::End::Stopped));
    EXPECT_FALSE(fs::exists(folder / "c.log"));
}

}  // namespace
