/*
 * Times one engine frame of 1/60 s in a crowded arena, once with 2,000 enemies and once with
 * 10,000. Building the arena does all the slow work: it loads data and sprites, builds the scene,
 * steps frames until the startup timers are done, and only then starts a game and fills it. The
 * timed loop then does nothing but step the engine. A failed data load or scene build throws, so
 * no half-built arena is timed.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "arena/EnemySpawner.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/TimerSystem.h"
#include "data/AssetPaths.h"
#include "data/GameData.h"
#include "enemies/Enemy.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteCache.h"
#include "platform/Time.h"
#include "player/Player.h"
#include "progression/ItemController.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"
#include "data/EItemInGame.h"

#include <fstream>
#include <sstream>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
const char* ENEMY_KINDS[] = {"Slime", "Bat", "Zombie"};

// A run in the middle of a busy day: the given number of enemies chasing a player who cannot die,
// six weapons firing, and pickups lying around. Enemies are made too tough to die so the count
// holds for the whole measurement.
class BusyArena {
public:
    explicit BusyArena(int enemies) {
        std::string assets;
        std::string error;
        if (!AssetPaths::Resolve("", assets, error) || !GameData::Load(AssetPaths::DataDir(assets), data_, error)) {
            throw std::runtime_error(error);
        }
        std::ifstream in(AssetPaths::DataDir(assets) + "/sprites.json");
        std::stringstream text;
        text << in.rdbuf();
        engine_.renderer().sprites().LoadJsonText(text.str(), error);
        // Seeded before the scene is built, so draws from this generator start from the same state
        // for each arena.
        engine_.random().Seed(1);
        GameScene::Parts parts;
        if (!GameScene::Build(engine_.scene(), data_, engine_.renderer().sprites(), parts, error)) {
            throw std::runtime_error(error);
        }
        while (!TimerSystem::Instance()->StartupDone()) engine_.Frame(FRAME);
        GameManager::Instance()->StartGame(false);
        Player& player = *Player::Instance();
        for (const char* weapon : {"Wooden_Sword", "Short_Bow", "Pistol", "Spear", "Throwing_Knife", "Hand_Axe"}) {
            ItemController::Instance()->AddWeapon(weapon);
        }
        player.ClearWeapon();
        player.InitWeapon();
        player.SetImortal(1e9f);
        SpawnEnemies(enemies);
        for (int i = 0; i < 150; ++i) {
            // Steps of 0.7 rad nearly close the circle after nine pickups: number 9 lands at 6.3
            // rad, about 0.017 past number 0, so later turns land beside earlier ones.
            float a = static_cast<float>(i) * 0.7f;
            Helper::SpawnItemIngame({std::cos(a) * 9.0f, std::sin(a) * 9.0f, 0}, 1, EItemInGame::Heal);
        }
        for (int i = 0; i < 50; ++i) Helper::SpawnCoin({std::sin(i * 1.3f) * 10.0f, std::cos(i * 1.3f) * 10.0f, 0}, 1);
        // Two simulated seconds run untimed, so the spawning burst stays out of the measurement.
        for (int i = 0; i < 120; ++i) engine_.Frame(FRAME);
    }

    void Frame() { engine_.Frame(FRAME); }
    int enemyCount() const { return EnemySpawner::Instance()->CurrentEnemy(); }

private:
    void SpawnEnemies(int count) {
        for (int i = 0; i < count; ++i) {
            const Template* t = engine_.scene().FindTemplate(ENEMY_KINDS[i % 3]);
            float a = static_cast<float>(i) * 2.39996f;
            // The square root keeps the crowd's density roughly even as it grows: enemy 0 stands
            // at radius 3, enemy 10,000 would stand at 38.
            float r = 3.0f + std::sqrt(static_cast<float>(i)) * 0.35f;
            Enemy* e = Helper::SpawnEnemy(*t, {std::cos(a) * r, std::sin(a) * r, 0});
            e->maxHp = 1e12f;
            e->currentHp = 1e12f;
        }
    }

    Engine engine_;
    GameData data_;
};

void BM_BusyFrame(benchmark::State& state) {
    BusyArena arena(static_cast<int>(state.range(0)));
    for (auto _ : state) arena.Frame();
    state.counters["enemies"] = arena.enemyCount();
}
BENCHMARK(BM_BusyFrame)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
