/*
 * Plays a batch of autoplayed runs in worker processes and writes the report from what they leave
 * behind. Run() holds the order: load the start weapons, plan the runs, give each a scratch folder
 * and a job, let the pool work, then sort the results into character and weapon runs for
 * BalanceModel and the writers. An index ties it together: planned_[i], jobs[i], weaponStudy[i],
 * results[i] and folder w{i} belong to the same run. A failed worker becomes a failed result and
 * does not end the batch.
 */
#include "app/BalanceReport.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/BalanceModel.h"
#include "app/ProgressLine.h"
#include "app/ReportCsv.h"
#include "app/ReportPage.h"
#include "data/AssetPaths.h"
#include "data/EIdChar.h"
#include "data/EnumInfo.h"
#include "data/GameData.h"
#include "platform/Localization.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* RESULT_FILE = "run.json";
constexpr const char* LOG_FILE = "worker.log";
constexpr size_t MAX_LOG_LINE = 200;

// The last line a worker wrote, which names what went wrong when it failed.
std::string LastLogLine(const fs::path& log) {
    // A log that cannot be opened simply yields no lines, and the empty result tells Failure to
    // add nothing.
    std::ifstream in(log);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (!line.empty()) last = line;
    }
    if (last.size() > MAX_LOG_LINE) last.resize(MAX_LOG_LINE);
    return last;
}

// Turns the way a worker ended into one sentence. The first three cases go on to append the last
// log line, as in "the worker exited with code 3: " and then that line; a worker that never
// started or was stopped returns its reason at once, without the log.
std::string Failure(const WorkerPool::Outcome& outcome, const fs::path& folder) {
    using End = WorkerPool::Outcome::End;
    std::string why;
    switch (outcome.end) {
        case End::Exited:
            why = fmt::format("the worker exited with code {}", outcome.code);
            break;
        case End::Signalled:
            why =
                fmt::format("the worker was ended by signal {} ({})", outcome.code, strsignal(outcome.code));
            break;
        case End::TimedOut:
            why = fmt::format("the worker did not end within {} minutes",
                              BalanceReport::WORKER_TIMEOUT.count());
            break;
        case End::NotStarted:
            return outcome.problem;
        case End::Stopped:
            return "stopped";
    }
    const std::string last = LastLogLine(folder / LOG_FILE);
    if (!last.empty()) why.append(": ").append(last);
    return why;
}

// Picks one side of the batch and keeps the plan's order. Both vectors must be equally long, as
// they are read with the same index.
std::vector<RunResult> Results(const std::vector<RunResult>& results, const std::vector<bool>& weaponStudy,
                               bool want) {
    std::vector<RunResult> out;
    for (size_t i = 0; i < results.size(); ++i) {
        if (weaponStudy[i] == want) out.push_back(results[i]);
    }
    return out;
}
}  // namespace

// Settles the defaults once, so that the other methods can rely on characters_ and seeds_ being
// filled. An empty list in the options stands for all characters or for the default seeds 1 to 20,
// and days of 0 leaves the cap at DEFAULT_DAY_CAP.
BalanceReport::BalanceReport(const LaunchOptions& options) : options_(options) {
    const BalanceReportOptions& report = options_.balanceReport;
    characters_ = report.characters;
    if (characters_.empty()) {
        for (std::string_view name : EnumInfo<EIdChar>::NAMES) characters_.emplace_back(name);
    }
    seeds_ = report.seeds;
    if (seeds_.empty()) {
        for (uint64_t s = BalanceReportOptions::DEFAULT_FIRST_SEED;
             s <= BalanceReportOptions::DEFAULT_LAST_SEED; ++s) {
            seeds_.push_back(s);
        }
    }
    if (options_.days > 0) dayCap_ = options_.days;
}

int BalanceReport::Jobs() const {
    if (options_.balanceReport.jobs > 0) return options_.balanceReport.jobs;
    // hardware_concurrency() may return 0 when the number of cores is unknown, hence the floor of
    // 1.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Joins only neighbours in the given order that rise by one: 1, 2, 3, 7, 9, 10 becomes "1-3, 7,
// 9-10", while 3, 2, 1 stays "3, 2, 1".
std::string BalanceReport::DescribeSeeds(const std::vector<uint64_t>& seeds) {
    std::string text;
    for (size_t i = 0; i < seeds.size();) {
        size_t last = i;
        while (last + 1 < seeds.size() && seeds[last + 1] == seeds[last] + 1) ++last;
        if (!text.empty()) text.append(", ");
        text.append(last == i ? fmt::format("{}", seeds[i]) : fmt::format("{}-{}", seeds[i], seeds[last]));
        // Continues behind the range just written; the for statement has no step of its own.
        i = last + 1;
    }
    return text;
}

// Only the catalogues are read: enough to know each character's start weapon and to refuse broken
// data before hundreds of workers each find it broken.
bool BalanceReport::LoadStartWeapons(std::string& error) {
    std::string assetDir;
    if (!AssetPaths::Resolve(options_.assetsDir, assetDir, error)) return false;
    Localization texts;
    GameData data;
    // The texts must be loaded first, since GameData::Load is handed them; the || stops at the
    // first failure, so error tells of that one.
    if (!texts.LoadFile(assetDir + "/" + Localization::DEFAULT_FILE, error) ||
        !GameData::Load(AssetPaths::DataDir(assetDir), texts, data, error)) {
        return false;
    }
    startWeapons_.clear();
    for (const std::string& character : characters_) {
        EIdChar id = EIdChar::Char_1;
        TryParseEnum(character, id);
        const auto found = data.dataCharacter.dicCharacter.find(id);
        // Pushes an entry even when the catalogue has none for the character, because
        // startWeapons_ is read with the index of characters_.
        startWeapons_.push_back(found != data.dataCharacter.dicCharacter.end() ? found->second.startWeapon
                                                                               : "");
    }
    return true;
}

// The weapon study reuses the weapon character's own runs for its own weapon: the same seed and the
// same weapon play the same run.
void BalanceReport::Plan() {
    // Needs startWeapons_, so LoadStartWeapons must have run. With 3 characters that include
    // WEAPON_CHARACTER, 2 distinct start weapons and 20 seeds, it plans 3 * 20 = 60 character runs
    // and 20 study runs for the one weapon that is not the character's own.
    planned_.clear();
    for (size_t c = 0; c < characters_.size(); ++c) {
        for (uint64_t seed : seeds_) {
            Planned run;
            run.expected.character = characters_[c];
            run.expected.seed = seed;
            run.expected.startWeapon = startWeapons_[c];
            planned_.push_back(std::move(run));
        }
    }
    std::vector<std::string> weapons;
    for (const std::string& weapon : startWeapons_) {
        if (std::find(weapons.begin(), weapons.end(), weapon) == weapons.end()) weapons.push_back(weapon);
    }
    // When WEAPON_CHARACTER was not chosen there are no runs of its own to reuse, and the study
    // plays each weapon in full.
    const auto own = std::find(characters_.begin(), characters_.end(), WEAPON_CHARACTER);
    const std::string ownWeapon =
        own != characters_.end() ? startWeapons_[static_cast<size_t>(own - characters_.begin())] : "";
    for (const std::string& weapon : weapons) {
        for (uint64_t seed : seeds_) {
            Planned run;
            run.expected.character = WEAPON_CHARACTER;
            run.expected.seed = seed;
            run.expected.startWeapon = weapon;
            run.weaponOverride = weapon;
            run.weaponStudy = true;
            // Run() later copies the matching character runs into the weapon runs, which fills the
            // gap left here.
            if (own != characters_.end() && weapon == ownWeapon) continue;
            planned_.push_back(std::move(run));
        }
    }
}

WorkerPool::Job BalanceReport::JobFor(const Planned& run, const fs::path& folder) const {
    std::error_code ec;
    // Falls back to the link itself when it cannot be read; Linux resolves it when the program is
    // started.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = "/proc/self/exe";
    WorkerPool::Job job;
    // Two runs: a new profile's first run is the guided tutorial, which the result leaves out.
    job.argv = {self.string(),
                "--headless",
                "--autoplay",
                "--seed",
                std::to_string(run.expected.seed),
                "--character",
                run.expected.character,
                "--data-dir",
                (folder / "data").string(),
                "--runs",
                "2",
                "--days",
                std::to_string(dayCap_),
                "--summary-json",
                (folder / RESULT_FILE).string()};
    // Added only when there is a value: the command line refuses an empty --start-weapon or
    // --assets.
    if (!run.weaponOverride.empty()) job.argv.insert(job.argv.end(), {"--start-weapon", run.weaponOverride});
    if (!options_.assetsDir.empty()) job.argv.insert(job.argv.end(), {"--assets", options_.assetsDir});
    job.logPath = (folder / LOG_FILE).string();
    return job;
}

RunResult BalanceReport::ReadResult(const RunResult& expected, const WorkerPool::Outcome& outcome,
                                    const fs::path& folder) {
    // Starts from the expected run, so that a failure still carries its character, seed and start
    // weapon into the report.
    RunResult failed = expected;
    // The exit is judged before the file is opened, so a result file left by a worker that ended
    // badly is not used.
    if (outcome.end != WorkerPool::Outcome::End::Exited || outcome.code != 0) {
        failed.failure = Failure(outcome, folder);
        return failed;
    }
    std::ifstream in(folder / RESULT_FILE);
    if (!in) {
        failed.failure = "the worker wrote no result";
        return failed;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With false as the last argument the parser reports bad JSON as a discarded value and throws
    // nothing, so one broken file cannot end the whole report.
    const nlohmann::json list = nlohmann::json::parse(text.str(), nullptr, false);
    RunResult run;
    std::string problem;
    // The worker plays two runs but leaves the tutorial out, so exactly one entry is right.
    if (list.is_discarded() || !list.is_array() || list.size() != 1) {
        problem = "not a list of one run";
    } else if (FromJson(list.front(), run, problem) &&
               (run.character != expected.character || run.seed != expected.seed)) {
        problem = fmt::format("it tells of {} seed {}", run.character, run.seed);
    }
    if (!problem.empty()) {
        failed.failure = std::string("the worker's result is unusable: ").append(problem);
        return failed;
    }
    return run;
}

bool BalanceReport::WriteReport(const std::vector<RunResult>& characterRuns,
                                const std::vector<RunResult>& weaponRuns, double wallSeconds,
                                std::string& error) const {
    const std::string& dir = options_.balanceReport.dir;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = fmt::format("--balance-report: cannot create {}: {}", dir, ec.message());
        return false;
    }
    // The model is built from both lists before either writer starts, so the page and the CSV
    // files show the same numbers.
    const BalanceModel model(characterRuns, weaponRuns);
    ReportPage::About about{DescribeSeeds(seeds_), dayCap_,          Jobs(),
                            wallSeconds,           WEAPON_CHARACTER, planned_.size()};
    // The CSV files are written only after the page has succeeded, and error then belongs to the
    // writer that failed.
    return ReportPage::Write((fs::path(dir) / PAGE_FILE).string(), model, about, error) &&
           ReportCsv::Write(dir, model, characterRuns, weaponRuns, error);
}

// Returns 0 once the report is written, even if some runs failed; 1 when the data, the scratch
// folder or the report fails; STOPPED_EXIT when the pool did not finish.
int BalanceReport::Run() {
    std::string error;
    if (!LoadStartWeapons(error)) {
        std::fprintf(stderr, "morvane: %s\n", error.c_str());
        return 1;
    }
    Plan();
    // mkdtemp replaces the six X in place with a unique ending, so this must be a writable string
    // that ends with them.
    std::string scratch = (fs::temp_directory_path() / "morvane-report-XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr) {
        std::fprintf(stderr, "morvane: --balance-report: cannot make a scratch folder %s: %s\n",
                     scratch.c_str(), std::strerror(errno));
        return 1;
    }
    std::vector<WorkerPool::Job> jobs;
    std::vector<bool> weaponStudy;
    for (size_t i = 0; i < planned_.size(); ++i) {
        const fs::path folder = fs::path(scratch) / fmt::format("w{}", i);
        std::error_code ec;
        fs::create_directory(folder, ec);
        jobs.push_back(JobFor(planned_[i], folder));
        weaponStudy.push_back(planned_[i].weaponStudy);
    }
    std::printf("balance report: %zu runs of %zu characters over seeds %s, %d at once, days capped at %d\n",
                planned_.size(), characters_.size(), DescribeSeeds(seeds_).c_str(), Jobs(), dayCap_);
    // Output to a file or pipe is held in a buffer; flushing shows this line before the long wait.
    std::fflush(stdout);
    // Sized in advance because workers may end in any order and each result goes to its own index.
    std::vector<RunResult> results(planned_.size());
    size_t done = 0;
    size_t failed = 0;
    ProgressLine progress(stderr, planned_.size());
    WorkerPool pool(Jobs(), WORKER_TIMEOUT);
    // The callbacks change results, done and failed without a lock, so the pool must not call them
    // from two threads at once.
    const bool finished = pool.Run(
        jobs,
        [&](size_t index, const WorkerPool::Outcome& outcome) {
            const fs::path folder = fs::path(scratch) / fmt::format("w{}", index);
            results[index] = ReadResult(planned_[index].expected, outcome, folder);
            std::error_code ec;
            // Comes after ReadResult, which still needs the result and log. Clearing each folder
            // at once keeps the disk from holding the profiles of the entire batch.
            fs::remove_all(folder, ec);
            ++done;
            if (results[index].Failed()) ++failed;
        },
        [&] { progress.Update(done, failed); });
    // Removed before finished is looked at, so a stopped report clears its scratch folder too.
    std::error_code ec;
    fs::remove_all(scratch, ec);
    if (!finished) {
        std::fprintf(stderr, "\nbalance report stopped: no report written\n");
        return STOPPED_EXIT;
    }
    progress.Finish(done, failed);
    std::vector<RunResult> characterRuns = Results(results, weaponStudy, false);
    // The weapon character's own runs go in first and the study runs after them, which completes
    // the set that Plan() shortened. As BalanceModel keeps the order of first appearance, that
    // character's own weapon leads the weapon rows when it was chosen.
    std::vector<RunResult> weaponRuns;
    for (const RunResult& run : characterRuns) {
        if (run.character == WEAPON_CHARACTER) weaponRuns.push_back(run);
    }
    for (RunResult& run : Results(results, weaponStudy, true)) weaponRuns.push_back(std::move(run));
    if (!WriteReport(characterRuns, weaponRuns, progress.ElapsedSeconds(), error)) {
        std::fprintf(stderr, "morvane: %s\n", error.c_str());
        return 1;
    }
    std::printf("balance report: %zu runs (%zu failed) in %.1f s, written to %s\n", done, failed,
                progress.ElapsedSeconds(), (fs::path(options_.balanceReport.dir) / PAGE_FILE).c_str());
    return 0;
}
