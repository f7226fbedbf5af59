#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include "arena/WeatherController.h"
#include "core/Constant.h"
#include "core/PhysicsLayers.h"
#include "data/GameData.h"
#include "data/WeaponConfig.h"
#include "enemies/Enemy.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/PlayerBuilder.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "player/Player.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"
#include "support/FightArena.h"
#include "support/FrameTimer.h"
#include "weapons/RangeWeapon.h"

namespace {

constexpr float FRAME = FightArena::FRAME;

// A stand-in for an enemy that walks straight at the player and only counts what hits it, so that the
// frame measures the player's side: targeting, attacks, bullets and the physics they need.
class Dummy : public Enemy {
public:
    bool IsAlive() const override { return true; }
    void TakeDamage(float /*value*/, float /*pushBack*/, Transform* /*target*/, bool /*shock*/, bool /*crit*/,
                    DamageSource /*source*/ = {}) override {
        ++hits;
    }
    void Update() override {
        const Vector3 to = Player::Instance()->transform().position() - transform().position();
        const float d = to.Magnitude();
        if (d > 0.5f) transform().SetPosition(transform().position() + to * (CHASE_SPEED * FRAME / d));
    }

    static constexpr float CHASE_SPEED = 1.5f;
    int hits = 0;
};

// The player's side alone: its weapons and bullets against stand-in enemies, for the given numbers.
class PlayerSideArena {
public:
    PlayerSideArena(int enemies, int bullets) {
        FightArena::LoadData(data_);
        Scene& scene = engine_.scene();
        PhysicsLayers::Configure(engine_.physics().collisionMatrix());
        scene.CreateGameObject("pooler")->AddComponent<ObjectPooler>();
        scene.CreateGameObject("game")->AddComponent<GameManager>()->SetState(GameState::Gameplay);
        GameScene::RegisterTemplates(scene, data_, engine_.renderer().sprites());
        Player* player = PlayerBuilder::Build(scene, data_, engine_.renderer().sprites());
        for (const char* id : FIGHT_WEAPONS) player->AddWeapon(WeaponConfig(*data_.dataWeapon.Find(id), 0));
        for (int i = 0; i < enemies; ++i) {
            GameObject* go = scene.CreateGameObject("dummy");
            go->SetLayer(Constant::CollisionLayerIndex("Enemy"));
            go->transform().SetPosition(FightArena::SpiralPosition(i));
            go->AddComponent<CircleCollider2D>(0.28f);
            dummies_.push_back(go->AddComponent<Dummy>());
        }
        RangeWeapon* launcher = FightArena::FindLauncher(*player);
        for (int i = 0; i < bullets; ++i) {
            FightArena::Drift(
                launcher->ShotBullet(false, Helper::GetDirectionFromAngle(static_cast<float>(i) * 137.508f)));
        }
        for (int i = 0; i < FightArena::WARM_UP_FRAMES; ++i) engine_.Frame(FRAME);
    }

    void Frame() { engine_.Frame(FRAME); }
    int hits() const {
        int total = 0;
        for (const Dummy* d : dummies_) total += d->hits;
        return total;
    }

private:
    Engine engine_;
    GameData data_;
    std::vector<Dummy*> dummies_;
};

void BM_PlayerSideFrame(benchmark::State& state) {
    PlayerSideArena arena(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const int before = arena.hits();
    TimeFrames(state, [&arena] { arena.Frame(); });
    state.counters["hitsPerFrame"] =
        static_cast<double>(arena.hits() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayerSideFrame)->Args({2000, 0})->Args({2000, 500})->Unit(benchmark::kMillisecond);

void BM_FightFrame(benchmark::State& state) {
    FightArena arena(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TimeFrames(state, [&arena] { arena.Frame(); });
    state.counters["enemies"] = arena.enemyCount();
    state.counters["bullets"] = static_cast<double>(arena.bulletCount());
    state.counters["pickups"] = static_cast<double>(arena.pickupCount());
}
BENCHMARK(BM_FightFrame)->Args({2000, 0})->Args({2000, 500})->Args({10000, 500})->Unit(benchmark::kMillisecond);

// The fight with the enemies' attacks: a quarter of 2,000 enemies armed, 500 player bullets, and the
// given standing counts of enemy bullets and warning zones.
void BM_ArmedFightFrame(benchmark::State& state) {
    FightArena arena(2000, 500, {true, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    TimeFrames(state, [&arena] { arena.Frame(); });
    state.counters["enemyBullets"] = static_cast<double>(arena.enemyBulletCount());
    state.counters["zones"] = static_cast<double>(arena.zoneCount());
}
BENCHMARK(BM_ArmedFightFrame)->Args({1000, 50})->Unit(benchmark::kMillisecond);

// Lightning through the crowd: 2,000 enemies, six chaining weapons attacking, and the given standing
// counts of molotov fires burning and timer bombs ticking.
void BM_ChainFightFrame(benchmark::State& state) {
    FightArena arena(2000, 0, {},
                     {CHAINING_WEAPONS, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    TimeFrames(state, [&arena] { arena.Frame(); });
    state.counters["enemies"] = arena.enemyCount();
    state.counters["fires"] = arena.burningFires();
    state.counters["bombs"] = arena.tickingBombs();
}
BENCHMARK(BM_ChainFightFrame)->Args({20, 50})->Unit(benchmark::kMillisecond);

// What the game thread spends on a drawn frame of the fight (simulation, then collecting, animating
// and sorting what is visible; the pixels are the backend's), with and without a weather showing.
void BM_DrawnFightFrame(benchmark::State& state) {
    FightArena arena(static_cast<int>(state.range(0)), 0);
    const char* weather = state.range(1) == 0 ? nullptr : state.range(1) == 1 ? "rain" : "sandstorm";
    if (weather != nullptr && !WeatherController::Instance()->ShowWeather(weather)) {
        throw std::runtime_error("no weather");
    }
    for (int i = 0; i < FightArena::WARM_UP_FRAMES; ++i) arena.Draw();
    TimeFrames(state, [&arena] { arena.Draw(); });
    state.SetLabel(weather != nullptr ? weather : "clear");
}
BENCHMARK(BM_DrawnFightFrame)->Args({2000, 0})->Args({2000, 1})->Args({2000, 2})->Unit(benchmark::kMillisecond);

}  // namespace
