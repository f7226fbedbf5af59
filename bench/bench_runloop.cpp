#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "arena/IngameObject.h"
#include "data/AssetPaths.h"
#include "data/GameData.h"
#include "enemies/EnemySpawner.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteCache.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"
#include "support/FightArena.h"
#include "support/FrameTimer.h"

namespace {

constexpr float DT = 1.0f / 60.0f;
// Past the seven seconds of the loading screen and the first second of damage numbers: by then the
// effect pools and the physics' lists hold what the burst needs.
constexpr int WARM_UP_FRAMES = 600;

const GameData& Data() {
    static const GameData data = [] {
        GameData loaded;
        FightArena::LoadData(loaded);
        return loaded;
    }();
    return data;
}

std::string SpritesJson() {
    std::string assetDir;
    std::string error;
    AssetPaths::Resolve("", assetDir, error);
    std::ifstream in(AssetPaths::DataDir(assetDir) + "/sprites.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A day with its spawner stopped: the ground full of pickups (the coin cap, plus heals bobbing in their
// glow), and every frame a burst of damage numbers, a miss and two hit effects.
void BM_BusyArenaFrame(benchmark::State& state) {
    const int heals = static_cast<int>(state.range(0));
    const int textsPerFrame = static_cast<int>(state.range(1));
    auto engine = std::make_unique<Engine>();
    std::string error;
    engine->renderer().sprites().LoadJsonText(SpritesJson(), error);
    GameScene::Parts parts;
    if (!GameScene::Build(engine->scene(), Data(), engine->renderer().sprites(), parts, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 4; ++i) engine->Frame(DT);
    parts.gameManager->StartGame(false);
    EnemySpawner::Instance()->EndWave();
    // The day must not end while the benchmark runs: its end calls every pickup in.
    parts.gameManager->timeLeft = 1 << 30;
    ObjectPooler& pooler = *ObjectPooler::Instance();
    for (int i = 0; i < pooler.maxCoinInGame + heals; ++i) {
        const Vector3 at{-18.0f + static_cast<float>(i % 36), 9.0f + static_cast<float>(i / 36), 0.0f};
        if (i < pooler.maxCoinInGame) {
            IngameObject::SpawnCoin(at, 1);
        } else {
            IngameObject::SpawnItemIngame(at, 1, EItemInGame::Heal);
        }
    }
    const Template& spark = *engine->scene().FindTemplate(Data().dataSprite.fxHitSpark);
    int frame = 0;
    auto busyFrame = [&] {
        for (int i = 0; i < textsPerFrame; ++i) {
            Helper::ShowTextDamage(static_cast<float>(frame + i), {static_cast<float>(i % 8), 1.0f, 0.0f},
                                   i % 3 == 0 ? ETextDamageType::Crit : ETextDamageType::Hit);
        }
        Helper::ShowTextMiss({0, 0, 0});
        Helper::SpawnEffect(spark, {1, 1, 0}, nullptr, 1.0f);
        Helper::PlayFxBlood({2, 1, 0}, 1.0f);
        engine->Frame(DT);
        ++frame;
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i) busyFrame();
    TimeFrames(state, busyFrame);
    state.counters["pickups"] = static_cast<double>(pooler.lstCoin.size() + pooler.listItemInGames.size());
    state.counters["texts/s"] = textsPerFrame * 60.0;
}
BENCHMARK(BM_BusyArenaFrame)->Args({150, 10})->Args({150, 20})->Unit(benchmark::kMicrosecond);

}  // namespace
