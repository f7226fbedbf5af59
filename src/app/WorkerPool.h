#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Runs child processes, a given number at once, each from an argument list (no shell) with its output
// sent to a log file, and ends any that overruns its time. Ctrl-C (or SIGTERM) to this process ends
// every running child and starts no more. The children get their own process group, so that a Ctrl-C
// on the terminal reaches this process alone and the children are ended in an orderly way.
class WorkerPool {
public:
    struct Job {
        std::vector<std::string> argv;
        // Receives the child's standard output and error.
        std::string logPath;
    };

    struct Outcome {
        enum class End { Exited, Signalled, TimedOut, NotStarted, Stopped };
        End end = End::NotStarted;
        // The exit code, or the signal that ended it.
        int code = 0;
        // Why a child could not be started.
        std::string problem;
    };

    // Told of every job as it ends, with its index in the list.
    using JobEnded = std::function<void(size_t index, const Outcome& outcome)>;
    // Told about every poll (a few times a second) so that a progress display can refresh.
    using Tick = std::function<void()>;

    WorkerPool(int jobs, std::chrono::milliseconds timeout) : jobs_(jobs), timeout_(timeout) {}

    // Runs every job and returns true, or false when stopped by a signal; jobs never started are
    // reported Stopped then.
    bool Run(const std::vector<Job>& jobs, const JobEnded& onEnded, const Tick& onTick);

private:
    static constexpr std::chrono::milliseconds POLL{200};
    // How long a stopped child has to leave after SIGTERM before it is killed.
    static constexpr std::chrono::milliseconds GRACE{2000};

    struct Running {
        int pid = 0;
        size_t index = 0;
        std::chrono::steady_clock::time_point started;
    };

    static Outcome Spawn(const Job& job, int& pid);
    void StopAll(std::vector<Running>& running, const JobEnded& onEnded) const;

    int jobs_;
    std::chrono::milliseconds timeout_;
};
