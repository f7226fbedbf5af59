#include "app/ReplayShelf.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

// The machine's clock, not the world's: naming a file is no input to the game. Names sort in the
// order they were made: the date and time, then a two-digit count for more than one in a second.
std::filesystem::path ReplayShelf::FreshName() const {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    const std::string stem = fmt::format("{}{:%Y%m%d-%H%M%S}", PREFIX, local);
    // One past the highest count of this second, so a name freed by pruning is never handed out again.
    int last = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(stem)) continue;
        const std::string rest = name.substr(stem.size());
        last = std::max(last, rest.starts_with(".") ? std::atoi(rest.c_str() + 1) : 1);
    }
    if (last == 0) return folder_ / fmt::format("{}-seed{}{}", stem, seed_, EXTENSION);
    return folder_ / fmt::format("{}.{:02}-seed{}{}", stem, last + 1, seed_, EXTENSION);
}

// Only the shelf's own files count: a replay a person put there under another name stays.
void ReplayShelf::Prune() const {
    std::vector<std::filesystem::path> saved;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.starts_with(PREFIX) && entry.path().extension() == EXTENSION) {
            saved.push_back(entry.path());
        }
    }
    if (saved.size() <= KEPT_REPLAYS) return;
    std::sort(saved.begin(), saved.end());
    for (size_t i = 0; i + KEPT_REPLAYS < saved.size(); ++i) std::filesystem::remove(saved[i], ec);
}
