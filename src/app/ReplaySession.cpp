/*
 * Sets a game session up either to be recorded or to be played back. Load comes first for a
 * replay: it reads the log and overwrites the launch options. Begin then makes a SessionPlayer if
 * there is a log, or else a SessionRecorder if the session is one to record. The other methods
 * choose by which of these exist: Watch and RegisterShelf need Begin to have run,
 * UsePlaybackStores needs a log, and BridgeDirectory swaps in a scratch folder when there is one.
 */
#include "app/ReplaySession.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/NamedValues.h"
#include "app/RecordingPrefStore.h"
#include "app/ReplayFormat.h"
#include "app/ReplayReader.h"
#include "app/ReplayShelf.h"
#include "app/SessionPlayer.h"
#include "app/SessionRecorder.h"
#include "bridge/SDKZPManager.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"

namespace {
// No value means the file could not be opened. An empty file gives an empty text, which still sets
// the header's remote configuration flag.
std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Fill(PrefStore& store, const ReplayLog::StoreValue& value) {
    switch (value.kind) {
        case ReplayLog::StoreKind::Text:
            store.SetString(value.key, value.text);
            break;
        case ReplayLog::StoreKind::Int:
            store.SetInt(value.key, static_cast<int>(value.number));
            break;
        case ReplayLog::StoreKind::Bool:
            store.SetBool(value.key, value.number != 0);
            break;
        // Nothing is set, so the key stays absent from the store, as it was when recorded.
        case ReplayLog::StoreKind::Missing:
            break;
    }
}

int64_t MachineMicros() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
}
}  // namespace

ReplaySession::ReplaySession() = default;

ReplaySession::~ReplaySession() {
    if (recorder_) recorder_->Finish();
    // The registry holds a plain pointer to the shelf, so it is released before shelf_ is
    // destroyed. The engine given to RegisterShelf must therefore still be alive here.
    if (shelfWorld_ != nullptr) shelfWorld_->registry().Release<IReplayShelf>(shelf_.get());
    std::error_code ec;
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
}

// Options stay untouched when the reading fails. The header's reachability, launch time and remote
// configuration are not copied to them and stay in the log.
bool ReplaySession::Load(LaunchOptions& options, std::string& error) {
    ReplayLog log;
    if (!ReplayReader::ReadFile(options.replayPath, log, error)) return false;
    const ReplayHeader& header = log.header;
    options.seed = header.seed;
    options.character = header.character;
    options.startWeapon = header.startWeapon;
    options.locale = header.locale;
    options.offline = header.offline;
    options.tester = header.tester;
    options.autoplay = false;
    replayPath_ = options.replayPath;
    // Moved only now, because header refers into log.
    log_ = std::move(log);
    return true;
}

bool ReplaySession::Begin(Engine& engine, DeviceServices& device, NamedValues& values,
                          const LaunchOptions& options, const std::filesystem::path& dataDirectory,
                          std::string& error) {
    dataDirectory_ = dataDirectory;
    seed_ = options.seed.value_or(0);
    if (log_) {
        // Returning here keeps a replay from being recorded in turn, even with a record path set.
        player_ = std::make_unique<SessionPlayer>(engine, values, *log_);
        return true;
    }
    // A plain window session gets a recorder without being asked; headless, screenshot and console
    // runs get one only with a record path.
    const bool window = !options.headless && options.screenshotPath.empty() && options.consolePath.empty();
    if (options.recordPath.empty() && !window) return true;
    ReplayHeader header;
    header.gameVersion = std::string(ReplayFormat::GAME_VERSION);
    header.seed = seed_;
    header.character = options.character;
    header.startWeapon = options.startWeapon;
    header.locale = options.locale;
    header.offline = options.offline;
    header.tester = options.tester;
    header.reachable = device.IsReachable();
    header.autoplay = options.autoplay;
    header.launchMicros = MachineMicros();
    header.remoteConfig = ReadWhole(dataDirectory / SDKZPManager::REMOTE_CONFIG_FILE);
    recorder_ = std::make_unique<SessionRecorder>(engine, header);
    // The tap is set after the file opens, so a failed open leaves the engine untapped.
    if (!options.recordPath.empty() && !recorder_->OpenFile(options.recordPath, error)) return false;
    engine.SetSessionTap(recorder_.get());
    return true;
}

void ReplaySession::UsePlaybackStores(Engine& engine) const {
    auto game = std::make_unique<MemoryPrefStore>();
    auto ads = std::make_unique<MemoryPrefStore>();
    for (const ReplayLog::StoreValue& value : log_->stores) Fill(value.store == 0 ? *game : *ads, value);
    engine.SetPrefStores(std::move(game), std::move(ads));
}

std::unique_ptr<PrefStore> ReplaySession::Watch(std::unique_ptr<PrefStore> store, uint8_t index) {
    // Only a store passed in after Begin has made the recorder is wrapped. The wrapper keeps a
    // plain pointer to the recorder, so it must not report a value once this session is gone.
    if (!recorder_) return store;
    SessionRecorder* recorder = recorder_.get();
    return std::make_unique<RecordingPrefStore>(
        std::move(store), index,
        [recorder](const ReplayLog::StoreValue& value) { recorder->NoteStoreValue(value); });
}

std::filesystem::path ReplaySession::BridgeDirectory(const std::filesystem::path& dataDirectory,
                                                     std::string& error) {
    if (!log_) return dataDirectory;
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-replay-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        error = fmt::format("replay: no scratch folder could be made in {}",
                            std::filesystem::temp_directory_path().string());
        return {};
    }
    scratch_ = pattern;
    // Written only when the recorded session had the file, so its absence is played back too. The
    // temporary stream closes at the end of the statement, before the folder is handed out.
    if (log_->header.remoteConfig) {
        std::ofstream(scratch_ / SDKZPManager::REMOTE_CONFIG_FILE, std::ios::binary)
            << *log_->header.remoteConfig;
    }
    return scratch_;
}

void ReplaySession::RegisterShelf(Engine& engine) {
    if (!recorder_ && !log_) return;
    // On playback the recorder is null here. The folder and seed are those Begin stored.
    shelf_ = std::make_unique<ReplayShelf>(recorder_.get(), dataDirectory_, seed_);
    engine.registry().Set<IReplayShelf>(shelf_.get());
    shelfWorld_ = &engine;
}
