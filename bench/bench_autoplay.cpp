#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Application.h"
#include "app/HeadlessHost.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/Time.h"

namespace {

std::filesystem::path FreshDataDir() {
    return std::filesystem::temp_directory_path() / ("morvane-bench-" + std::to_string(::getpid()));
}

// A whole headless run played by the bot for up to 20 days: how much faster than real time it
// simulates, and the process's peak resident memory at the end. A fresh profile's first run is the
// short guided one, so the bot plays that and then the real run.
void BM_AutoplayTwentyDays(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = FreshDataDir();
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        fs::remove_all(dir);
        LaunchOptions options;
        options.headless = true;
        options.autoplay = true;
        options.days = 20;
        options.runs = 2;
        options.seed = 42;
        options.dataDir = dir.string();
        Application app(options);
        if (app.Start() != 0) {
            state.SkipWithError("the game did not start");
            return;
        }
        auto start = std::chrono::steady_clock::now();
        HeadlessHost(app).Run();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += Time::time();
    }
    fs::remove_all(dir);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["speedup"] = simulated / wall;
    state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_AutoplayTwentyDays)->Iterations(1)->Unit(benchmark::kSecond);

// A first launch without a display, up to the end of its first frame: the assets read and checked, the
// stores created on an empty data directory and the scene built. Tearing the game down is not timed.
void BM_StartupToFirstFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = FreshDataDir();
    LaunchOptions options;
    options.headless = true;
    options.seed = 42;
    options.dataDir = dir.string();
    std::optional<Application> app;
    for (auto _ : state) {
        state.PauseTiming();
        app.reset();
        fs::remove_all(dir);
        state.ResumeTiming();
        app.emplace(options);
        if (app->Start() != 0) {
            state.SkipWithError("the game did not start");
            return;
        }
        app->BeforeFrame();
        app->engine().Frame(HeadlessHost::FRAME_TIME);
        app->device().Poll();
    }
    app.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
