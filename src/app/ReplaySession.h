#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/LaunchOptions.h"
#include "app/ReplayLog.h"

class DeviceServices;
class Engine;
class NamedValues;
class PrefStore;
class ReplayShelf;
class SessionPlayer;
class SessionRecorder;

// The application's side of replays: a replay's launch settings and stores for playback, or the
// recorder of this session (to --record's file, or in memory in the window for the result popup's
// save), and the shelf the popup saves through.
class ReplaySession {
public:
    ReplaySession();
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // --replay: reads the file and puts its launch settings in place of the command line's. False with
    // a message naming the file when it cannot be played.
    bool Load(LaunchOptions& options, std::string& error);
    bool playing() const { return log_.has_value(); }
    SessionPlayer* player() { return player_.get(); }
    const std::string& replayPath() const { return replayPath_; }
    bool damaged() const { return log_ && log_->damaged; }

    // Before the stores open: attaches the player, or the recorder when the session is to be kept.
    bool Begin(Engine& engine, DeviceServices& device, NamedValues& values, const LaunchOptions& options,
               const std::filesystem::path& dataDirectory, std::string& error);
    // Playback's stores, filled with the recorded starting values; the data directory is never opened.
    void UsePlaybackStores(Engine& engine) const;
    // A recorded session reports the first touch of every key; otherwise the store is returned as is.
    std::unique_ptr<PrefStore> Watch(std::unique_ptr<PrefStore> store, uint8_t index);
    // Where the advert bridge keeps its files: a scratch folder in playback, holding the recorded
    // remote configuration.
    std::filesystem::path BridgeDirectory(const std::filesystem::path& dataDirectory, std::string& error);
    void RegisterShelf(Engine& engine);

private:
    std::string replayPath_;
    std::optional<ReplayLog> log_;
    std::unique_ptr<SessionRecorder> recorder_;
    std::unique_ptr<SessionPlayer> player_;
    std::unique_ptr<ReplayShelf> shelf_;
    Engine* shelfWorld_ = nullptr;
    std::filesystem::path dataDirectory_;
    std::filesystem::path scratch_;
    uint64_t seed_ = 0;
};
