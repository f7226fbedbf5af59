#include "app/Application.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "app/GameValues.h"
#include "app/ReplaySession.h"
#include "app/RunJournal.h"
#include "app/RunSummary.h"
#include "app/StoreWatch.h"
#include "bridge/SDKZPManager.h"
#include "core/Constant.h"
#include "data/AssetPaths.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "platform/DataDirectory.h"
#include "platform/DebugCustom.h"
#include "platform/DecimalText.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/FaultPoint.h"
#include "platform/Localization.h"
#include "platform/Renderer.h"
#include "platform/SecretKeyFile.h"
#include "platform/SpriteCache.h"
#include "platform/SqlitePrefStore.h"
#include "platform/Time.h"
#include "player/Player.h"
#include "profile/CharacterController.h"
#include "services/SoundManager.h"
#include "stats/StatsController.h"

namespace {
// The only addresses the game ever opens: its own pages.
const std::vector<std::string> ALLOWED_HOSTS = {"morvane.zeph.games"};
// A tester's fast-forward, bounded so that a slip of the keyboard cannot ask for an absurd speed.
constexpr float MAX_TIME_SCALE = 100.0f;

}  // namespace

Application::Application(const LaunchOptions& options)
    : options_(options), replay_(std::make_unique<ReplaySession>()) {}

Application::~Application() {
    // The recording ends with the session, while the world it records still stands.
    replay_.reset();
    // The scene goes before the services its objects may still call while shutting down; the advert
    // services hold timers of the engine, so they go first of all.
    sdk_.reset();
    engine_.reset();
}

int Application::Start() {
    // PLAY is refused offline, so the bot could only idle on the home screen.
    if (options_.autoplay && options_.offline) {
        std::fprintf(stderr, "morvane: --autoplay cannot play --offline: PLAY needs the network to start a run\n");
        return CommandLine::BAD_OPTION_EXIT;
    }
    std::string error;
    if (!options_.replayPath.empty() && !replay_->Load(options_, error)) {
        std::fprintf(stderr, "morvane: %s\n", error.c_str());
        return CommandLine::BAD_OPTION_EXIT;
    }
    SpriteCache sprites;
    if (!LoadAssets(sprites, error)) {
        std::fprintf(stderr, "morvane: %s\n", error.c_str());
        return 1;
    }
    if (options_.validateData) {
        std::printf("%s\n%s\nsprites ok: %zu sprites\n", gameData_.Summary().c_str(), music_.Summary().c_str(),
                    sprites.size());
        return 0;
    }
    if (!options_.startWeapon.empty() && gameData_.dataWeapon.Find(options_.startWeapon) == nullptr) {
        std::fprintf(stderr, "morvane: --start-weapon: weapons.json has no weapon \"%s\"\n",
                     options_.startWeapon.c_str());
        return CommandLine::BAD_OPTION_EXIT;
    }
    engine_ = std::make_unique<Engine>();
    engine_->renderer().sprites() = std::move(sprites);
    DeviceServices::Settings settings;
    settings.allowedHosts = ALLOWED_HOSTS;
    settings.launchBrowser = !options_.headless;
    device_ = std::make_unique<DeviceServices>(settings);
    device_->SetOffline(options_.offline);
    // A headless run never depends on the machine's network.
    if (options_.headless) device_->SetReachableOverride(true);
    Constant::SetTesterTovik(options_.tester);
    SeedRandom();
    const std::filesystem::path dataDirectory = DataDirectory::Resolve(options_.dataDir, error);
    if (!replay_->Begin(*engine_, *device_, values_, options_, dataDirectory, error)) {
        std::fprintf(stderr, "morvane: %s\n", error.c_str());
        return CommandLine::BAD_OPTION_EXIT;
    }
    if (replay_->playing()) {
        replay_->UsePlaybackStores(*engine_);
    } else if (!OpenStores(error)) {
        std::fprintf(stderr, "morvane: %s\n", error.c_str());
        return 1;
    }
    SDKZPManager::Settings sdkSettings;
    sdkSettings.dataDirectory = replay_->BridgeDirectory(dataDirectory, error);
    if (sdkSettings.dataDirectory.empty()) {
        std::fprintf(stderr, "morvane: %s\n", error.c_str());
        return 1;
    }
    sdk_ = std::make_unique<SDKZPManager>(sdkSettings);
    GameScene::Parts parts;
    if (!GameScene::Build(engine_->scene(), gameData_, engine_->renderer().sprites(), parts, error)) {
        std::fprintf(stderr, "morvane: %s\n", error.c_str());
        return 1;
    }
    replay_->RegisterShelf(*engine_);
    RegisterValues();
    GameValues::Register(values_);
    StatsController::Instance()->startWeaponOverride = options_.startWeapon;
    SoundManager::Instance()->UseMusic(music_);
    if (options_.autoplay) StartBot();
    return 0;
}

// Every run's summary is printed as it ends; the wall time is that run's own.
void Application::StartBot() {
    AutoplayBot::Settings settings{options_.days, options_.runs};
    runClock_ = std::chrono::steady_clock::now();
    bot_ = std::make_unique<AutoplayBot>(*engine_, settings, [this](AutoplayBot::Outcome outcome) {
        auto now = std::chrono::steady_clock::now();
        double wall = std::chrono::duration<double>(now - runClock_).count();
        runClock_ = now;
        std::printf("%s\n", RunSummary::Line(outcome, *options_.seed, wall).c_str());
        std::fflush(stdout);
        RecordRun(RunSummary::ResultName(outcome), outcome == AutoplayBot::Outcome::Tutorial, wall);
    });
    if (!options_.summaryJsonPath.empty()) journal_ = std::make_unique<RunJournal>();
}

// The guided first run of a new profile is not a run of the chosen character: it is left out.
void Application::RecordRun(const char* result, bool tutorial, double wallSeconds) {
    if (!journal_) return;
    RunResult run = journal_->Finish(result, *options_.seed, wallSeconds);
    if (tutorial) return;
    journalRuns_.push_back(std::move(run));
    std::string error;
    if (!RunJournal::Write(journalRuns_, options_.summaryJsonPath, error)) {
        std::fprintf(stderr, "morvane: %s\n", error.c_str());
    }
}

// --character is applied once the profile has been read and before the screens show it (the home
// screen, or the first run of a new profile, comes a few frames later in the start-up sequence).
void Application::BeforeFrame() {
    FaultPoint::Hit("frame");
    if (storeWatch_) storeWatch_->Update(Time::realtimeSinceStartup());
    if (!characterApplied_) {
        Player* player = Player::Instance();
        if (player == nullptr || !player->Inited()) return;
        characterApplied_ = true;
        ApplyCharacter();
    } else if (bot_) {
        ApplyCharacter();
    }
    if (journal_) journal_->Watch();
    if (bot_) bot_->BeforeFrame();
}

// The bot cannot earn a character, and the home screen offers no PLAY for a locked one: a character it
// is asked to play is given to the profile first. A lucky-wheel prize selects the character it unlocks,
// so the bot goes back to its own between runs.
void Application::ApplyCharacter() {
    EIdChar id;
    if (options_.character.empty() || !TryParseEnum(options_.character, id)) return;
    CharacterController* characters = CharacterController::Instance();
    if (!bot_) {
        characters->SelectCharacter(id);
        return;
    }
    const GameManager* run = GameManager::Instance();
    if (run == nullptr || run->State != GameState::MainUi || characters->CurrentConfig().charID == id) return;
    if (characters->CharacterUnlocked(id)) {
        characters->SelectCharacter(id);
    } else {
        characters->UnlockCharacter(id);
    }
}

void Application::RegisterValues() {
    values_.AddValue(
        "Time.timeScale", [] { return fmt::format("{}", Time::timeScale()); },
        [](std::string_view text) -> std::string {
            float scale = 0.0f;
            std::string problem;
            if (!DecimalText::Parse(text, 0.0f, MAX_TIME_SCALE, scale, problem))
                return "Time.timeScale: " + problem;
            Time::SetTimeScale(scale);
            return {};
        });
    values_.AddValue("Time.frameCount", [] { return std::to_string(Time::frameCount()); });
    values_.AddValue("Time.time", [] { return fmt::format("{}", Time::time()); });
}

bool Application::LoadAssets(SpriteCache& sprites, std::string& error) {
    if (!AssetPaths::Resolve(options_.assetsDir, assetDir_, error)) return false;
    const std::string dataDir = AssetPaths::DataDir(assetDir_);
    localization_ = std::make_unique<Localization>();
    // The catalogues name their texts by key, checked against the English texts before any locale.
    return localization_->LoadFile(assetDir_ + "/" + Localization::DEFAULT_FILE, error) &&
           GameData::Load(dataDir, *localization_, gameData_, error) &&
           MusicLibrary::Load(assetDir_, music_, error) &&
           localization_->LoadLocale(assetDir_ + "/i18n", options_.locale, error) &&
           GameScene::LoadSprites(dataDir, sprites, error) && GameScene::CheckSprites(gameData_, sprites, error);
}

void Application::SeedRandom() {
    uint64_t seed = options_.seed ? *options_.seed : Random::FreshSeed();
    if (!options_.seed) std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
    engine_->random().Seed(seed);
    options_.seed = seed;
}

bool Application::OpenStores(std::string& error) {
    std::filesystem::path dir = DataDirectory::Resolve(options_.dataDir, error);
    if (dir.empty() || !DataDirectory::Ensure(dir, error)) return false;
    // Both stores are judged by the key file as it was before either opened: the first one creates it.
    bool dataExpected = SecretKeyFile(dir / SecretKeyFile::DEFAULT_FILE_NAME).Exists();
    StoreOptions game{dir, "game", {}, {}, dataExpected};
    auto gameStore = SqlitePrefStore::Open(game, error);
    if (!gameStore) return false;
    StoreOptions ads{dir, "ads", {}, {}, dataExpected};
    auto adsStore = SqlitePrefStore::Open(ads, error);
    if (!adsStore) return false;
    storeWatch_ = std::make_unique<StoreWatch>(std::vector<SqlitePrefStore*>{gameStore.get(), adsStore.get()});
    std::string loss = storeWatch_->LossText();
    if (!loss.empty()) DebugCustom::LogError(loss);
    engine_->SetPrefStores(replay_->Watch(std::move(gameStore), 0), replay_->Watch(std::move(adsStore), 1));
    return true;
}
