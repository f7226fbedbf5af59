/*
 * Runs a list of commands as child processes with a limit on how many run together. Run fills the
 * free slots through Spawn, waits for a signal or a short timeout, then sweeps the running
 * children for those that ended or overran. A stop signal hands the remaining children to StopAll.
 * The pool's signals stay blocked throughout Run, which is what lets it collect them by waiting.
 * Each job is reported once through the callback, on the calling thread.
 */
#include "app/WorkerPool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <thread>

extern char** environ;

namespace {
// The signals the pool waits for instead of being interrupted by them.
sigset_t PoolSignals() {
    sigset_t set;
    sigemptyset(&set);
    // Included so that a child's end wakes the wait at once, not at the next timeout.
    sigaddset(&set, SIGCHLD);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// Blocks the pool's signals for its lifetime and restores the caller's mask after.
class BlockedSignals {
public:
    BlockedSignals() {
        sigset_t set = PoolSignals();
        // A blocked signal stays pending until it is waited for, so one that arrives during a
        // sweep is picked up by the next wait.
        pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~BlockedSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    BlockedSignals(const BlockedSignals&) = delete;
    BlockedSignals& operator=(const BlockedSignals&) = delete;

private:
    sigset_t previous_;
};

// The exit code may be read only when the child exited by itself, so death by signal is tested
// first.
WorkerPool::Outcome Ended(int status) {
    WorkerPool::Outcome outcome;
    if (WIFSIGNALED(status)) {
        outcome.end = WorkerPool::Outcome::End::Signalled;
        outcome.code = WTERMSIG(status);
    } else {
        outcome.end = WorkerPool::Outcome::End::Exited;
        outcome.code = WEXITSTATUS(status);
    }
    return outcome;
}
}  // namespace

// On success the returned outcome keeps its default NotStarted and means nothing; the caller tells
// the cases apart by pid, which is 0 only on failure.
WorkerPool::Outcome WorkerPool::Spawn(const Job& job, int& pid) {
    Outcome outcome;
    std::vector<char*> argv;
    // The pointers borrow the job's strings, which must stay unchanged until the spawn call. The
    // list needs at least the program, whose path is used as given, with no search of PATH.
    for (const std::string& arg : job.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, job.logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Has to follow the opening of the log: error output then shares its file offset, and the two
    // streams don't overwrite each other.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults = PoolSignals();
    // A child inherits the caller's signal mask. Without an empty one it would start with SIGTERM
    // blocked and could not be asked to leave.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Zero puts the child in a new group numbered by its own pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    const int failed = posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) {
        outcome.end = Outcome::End::NotStarted;
        outcome.problem =
            std::string("cannot start ").append(job.argv[0]).append(": ").append(std::strerror(failed));
        // The pid is unspecified after a failed spawn, so it is set to the value the caller tests
        // for.
        pid = 0;
    }
    return outcome;
}

bool WorkerPool::Run(const std::vector<Job>& jobs, const JobEnded& onEnded, const Tick& onTick) {
    BlockedSignals blocked;
    const sigset_t waitFor = PoolSignals();
    std::vector<Running> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        // Needs a limit of at least one, or no job would ever start.
        while (next < jobs.size() && running.size() < static_cast<size_t>(jobs_)) {
            int pid = 0;
            Outcome started = Spawn(jobs[next], pid);
            if (pid == 0) {
                // A failed start takes no slot, so the next job is tried straight away.
                onEnded(next, started);
            } else {
                running.push_back({pid, next, std::chrono::steady_clock::now()});
            }
            ++next;
        }
        timespec wait{0, static_cast<long>(std::chrono::nanoseconds(POLL).count())};
        // A timeout and SIGCHLD both lead to the sweep below. Several children ending together may
        // leave a single pending SIGCHLD, so the sweep asks after each running child.
        const int signal = sigtimedwait(&waitFor, nullptr, &wait);
        if (signal == SIGINT || signal == SIGTERM) {
            StopAll(running, onEnded);
            Outcome stopped;
            stopped.end = Outcome::End::Stopped;
            for (; next < jobs.size(); ++next) onEnded(next, stopped);
            return false;
        }
        const auto now = std::chrono::steady_clock::now();
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            Outcome outcome;
            // Asked before the time limit is looked at, so a child that has already ended keeps
            // its real result even if it ran over.
            if (waitpid(it->pid, &status, WNOHANG) == it->pid) {
                outcome = Ended(status);
            } else if (now - it->started > timeout_) {
                kill(it->pid, SIGKILL);
                // Waits for the kill to take effect and collects the child, which would otherwise
                // remain as a zombie.
                waitpid(it->pid, &status, 0);
                outcome.end = Outcome::End::TimedOut;
            } else {
                ++it;
                continue;
            }
            // Copied first because the erase invalidates the element.
            const size_t index = it->index;
            it = running.erase(it);
            onEnded(index, outcome);
        }
        if (onTick) onTick();
    }
    return true;
}

// Asked to leave first; whoever is still there after the grace time is killed.
void WorkerPool::StopAll(std::vector<Running>& running, const JobEnded& onEnded) const {
    for (const Running& child : running) kill(child.pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + GRACE;
    Outcome stopped;
    stopped.end = Outcome::End::Stopped;
    while (!running.empty()) {
        // Fixed for a whole sweep, so the kill and the blocking wait below go together.
        const bool late = std::chrono::steady_clock::now() > deadline;
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            if (late) kill(it->pid, SIGKILL);
            // Before the deadline this only looks. After it the child has just been sent SIGKILL,
            // so waiting for it is short.
            if (waitpid(it->pid, &status, late ? 0 : WNOHANG) != it->pid) {
                ++it;
                continue;
            }
            onEnded(it->index, stopped);
            it = running.erase(it);
        }
        // Looks again every 50 ms, so a child that leaves promptly doesn't cost the full grace
        // time.
        if (!running.empty()) std::this_thread::sleep_for(POLL / 4);
    }
}
