#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/LaunchOptions.h"
#include "app/NamedValues.h"
#include "data/GameData.h"
#include "data/MusicLibrary.h"

class AutoplayBot;
class RunJournal;
class RunResult;
class SDKZPManager;
class DeviceServices;
class Engine;
class Localization;
class ReplaySession;
class SpriteCache;
class StoreWatch;

// Everything both hosts share: the seed, the data directory and its stores, the assets, the device
// services and the scene. A failure is reported to the person and the game does not start.
class Application {
public:
    explicit Application(const LaunchOptions& options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Returns the process exit code to use when it fails (nonzero), 0 when ready.
    int Start();
    // Called by the hosts before every frame: tells the player about the stores, applies --character once
    // the profile is read and lets the bot act.
    void BeforeFrame();
    AutoplayBot* bot() { return bot_.get(); }

    Engine& engine() { return *engine_; }
    DeviceServices& device() { return *device_; }
    const LaunchOptions& options() const { return options_; }
    const GameData& gameData() const { return gameData_; }
    const MusicLibrary& music() const { return music_; }
    const std::string& assetDir() const { return assetDir_; }
    NamedValues& values() { return values_; }
    ReplaySession& replay() { return *replay_; }

private:
    bool OpenStores(std::string& error);
    // Everything the game reads and checks before it builds anything; --validate-data stops after it,
    // so "data ok" means the game starts.
    bool LoadAssets(SpriteCache& sprites, std::string& error);
    void SeedRandom();
    void RegisterValues();
    void StartBot();
    void RecordRun(const char* result, bool tutorial, double wallSeconds);
    void ApplyCharacter();

    LaunchOptions options_;
    std::unique_ptr<ReplaySession> replay_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<DeviceServices> device_;
    std::unique_ptr<Localization> localization_;
    GameData gameData_;
    MusicLibrary music_;
    std::string assetDir_;
    NamedValues values_;
    std::unique_ptr<SDKZPManager> sdk_;
    std::unique_ptr<AutoplayBot> bot_;
    std::unique_ptr<StoreWatch> storeWatch_;
    std::chrono::steady_clock::time_point runClock_;
    bool characterApplied_ = false;
    // With --summary-json: the runs played so far and the one being played.
    std::unique_ptr<RunJournal> journal_;
    std::vector<RunResult> journalRuns_;
};
