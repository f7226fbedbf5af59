/*
 * Builds the set of music tracks from a folder of JSON files, one clip per file, keyed by the file
 * name without its extension. Load lists and sorts the files, parses each into a score and wraps
 * it in an AudioClip. It collects them in a local library and moves that to the caller once every
 * file has been read. Clip, Names and Summary then only look at the finished map.
 */
#include "data/MusicLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "data/AssetReader.h"
#include "data/MusicTrackReader.h"
#include "platform/AudioClip.h"

namespace {
std::vector<std::filesystem::path> TrackFiles(const std::filesystem::path& folder, std::string& error) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // Given an error code, opening a missing folder does not throw: `ec` is set and the loop body
    // does not run.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (ec)
        error = fmt::format("{}/: cannot read the folder {}: {}", MusicLibrary::FOLDER, folder.string(),
                            ec.message());
    // Directory order is unspecified; sorting makes the first reported problem the same on each
    // run.
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

bool MusicLibrary::Load(const std::string& assetDir, MusicLibrary& out, std::string& error) {
    const std::vector<std::filesystem::path> files =
        TrackFiles(std::filesystem::path(assetDir) / FOLDER, error);
    if (!error.empty()) return false;
    MusicLibrary loaded;
    for (const std::filesystem::path& file : files) {
        AssetReader reader(std::string(FOLDER) + "/" + file.filename().string());
        std::shared_ptr<const MusicScore> score;
        if (reader.LoadFile(assetDir)) score = MusicTrackReader::Read(reader.Root());
        // A null score covers both a file that did not load and one whose content was refused.
        if (!score) {
            error = reader.Error();
            return false;
        }
        const std::string name = file.stem().string();
        loaded.clips_[name] = std::make_shared<const AudioClip>(name, std::move(score));
    }
    out = std::move(loaded);
    return true;
}

std::shared_ptr<const AudioClip> MusicLibrary::Clip(std::string_view name) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a string.
    const auto found = clips_.find(name);
    return found != clips_.end() ? found->second : nullptr;
}

std::vector<std::string> MusicLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

std::string MusicLibrary::Summary() const {
    std::string tracks;
    for (const auto& [name, clip] : clips_) {
        // Rounded before the split, so 59.6 seconds prints as 1:00 and not 0:60.
        const int seconds = static_cast<int>(std::lround(clip->length()));
        tracks += fmt::format("{}{} {}:{:02}", tracks.empty() ? "" : ", ", name, seconds / 60, seconds % 60);
    }
    return fmt::format("music ok: {} tracks ({})", clips_.size(), tracks);
}
