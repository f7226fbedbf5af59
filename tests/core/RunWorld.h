#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "enemies/EnemySpawner.h"
#include "arena/MapController.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/TimerSystem.h"
#include "data/AssetPaths.h"
#include "data/GameData.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/Localization.h"
#include "platform/PrefStore.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteCache.h"
#include "platform/Time.h"
#include "player/Player.h"
#include "services/ObjectPooler.h"
#include "services/SoundManager.h"
#include "stats/StatsController.h"

// The authored catalogues, sprite definitions and English texts, read once per test program.
struct ShippedAssets {
    GameData data;
    // Current for every world that does not make a locale of its own.
    std::unique_ptr<Localization> texts;
    // Parsed once: every world of a test program defines its sprites from the same document.
    nlohmann::json sprites;
};

inline const ShippedAssets& Shipped() {
    static const ShippedAssets assets = [] {
        ShippedAssets loaded;
        std::string assetDir;
        std::string error;
        EXPECT_TRUE(AssetPaths::Resolve("", assetDir, error)) << error;
        EXPECT_TRUE(GameData::Load(AssetPaths::DataDir(assetDir), loaded.data, error)) << error;
        std::ifstream in(AssetPaths::DataDir(assetDir) + "/sprites.json", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        loaded.sprites = nlohmann::json::parse(text.str());
        loaded.texts = std::make_unique<Localization>();
        EXPECT_TRUE(loaded.texts->LoadFile(std::string(assetDir).append("/").append(Localization::DEFAULT_FILE), error))
            << error;
        return loaded;
    }();
    return assets;
}

// The game scene as the application builds it, headless, on the in-memory store and a fixed seed.
// Frames advance exactly as the headless host does, 1/60 s each.
class RunWorld {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    explicit RunWorld(uint64_t seed = 7) : engine_(std::make_unique<Engine>()) {
        engine_->random().Seed(seed);
        std::string error;
        EXPECT_TRUE(engine_->renderer().sprites().LoadJson(Shipped().sprites, error)) << error;
        EXPECT_TRUE(
            GameScene::Build(engine_->scene(), Shipped().data, engine_->renderer().sprites(), parts, error))
            << error;
    }

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    GameManager& run() { return *parts.gameManager; }
    Player& player() { return *parts.player; }
    StatsController& stats() { return *StatsController::Instance(); }
    ObjectPooler& pooler() { return *ObjectPooler::Instance(); }
    EnemySpawner& spawner() { return *EnemySpawner::Instance(); }
    MapController& map() { return *parts.map; }

    void Step(int frames = 1, float dt = FRAME) {
        for (int i = 0; i < frames; ++i) engine_->Frame(dt);
    }
    // The four frames of the start-up sequence.
    void Launch() { Step(4); }
    // Launched and into day 1 of a new run.
    void StartRun() {
        Launch();
        run().StartGame(false);
    }

    SoundManager& sound() { return *SoundManager::Instance(); }
    // How many instances of the clip play now, as the sound manager counts them.
    int Playing(std::string_view clip) {
        const auto& counts = sound().playingSoundDic;
        const auto found = counts.find(clip);
        return found != counts.end() ? found->second : 0;
    }
    // Past the sound manager's de-duplication window, so that the next request of any clip starts it.
    void NextSoundWindow() { Step(SoundManager::DEDUP_FRAMES); }

    int Count(std::string_view event, const std::function<void()>& action) {
        int count = 0;
        auto subscription = engine_->events().Subscribe(event, [&count](const EventPayload&) { ++count; });
        action();
        engine_->events().Unsubscribe(subscription);
        return count;
    }

    GameScene::Parts parts;

private:
    std::unique_ptr<Engine> engine_;
};
