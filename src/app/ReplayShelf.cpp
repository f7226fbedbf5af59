#include "app/ReplayShelf.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "app/SessionRecorder.h"

IReplayShelf::Saved ReplayShelf::SaveReplay() {
    if (recorder_ == nullptr) return {false, "a replay is playing"};
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return {false, fmt::format("{} cannot be made: {}", folder_.string(), ec.message())};
    const std::filesystem::path path = FreshName();
    std::string error;
    if (!recorder_->SaveCopy(path, error)) return {false, error};
    Prune();
    return {true, path.string()};
}

// The machine's clock, not the world's: naming a file is no input to the game.
std::filesystem::path ReplayShelf::FreshName() const {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    const std::string stem = fmt::format("run-{:%Y%m%d-%H%M%S}-seed{}", local, seed_);
    std::filesystem::path path = folder_ / (stem + EXTENSION);
    for (int n = 2; std::filesystem::exists(path); ++n) path = folder_ / fmt::format("{}-{}{}", stem, n, EXTENSION);
    return path;
}

// Oldest first by the time each was written; names made within one second follow in their order.
void ReplayShelf::Prune() const {
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> saved;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == EXTENSION) {
            saved.emplace_back(entry.last_write_time(ec), entry.path());
        }
    }
    if (saved.size() <= KEPT_REPLAYS) return;
    std::sort(saved.begin(), saved.end());
    for (size_t i = 0; i + KEPT_REPLAYS < saved.size(); ++i) std::filesystem::remove(saved[i].second, ec);
}
