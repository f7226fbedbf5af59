#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "arena/IngameObject.h"
#include "arena/WeatherController.h"
#include "core/Constant.h"
#include "core/PhysicsLayers.h"
#include "data/AssetPaths.h"
#include "data/EItemInGame.h"
#include "data/GameData.h"
#include "data/WeaponConfig.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyPool.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyZoneDamage.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/PlayerBuilder.h"
#include "game/TimerSystem.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Physics2D.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteCache.h"
#include "platform/Transform.h"
#include "player/Player.h"
#include "progression/ItemController.h"
#include "services/Helper.h"
#include "services/ObjectPooler.h"
#include "stats/ItemIngame.h"
#include "weapons/MolotovBullet.h"
#include "weapons/RangeWeapon.h"
#include "weapons/TimerBomb.h"
#include "weapons/TimerBombBullet.h"
#include "weapons/WeaponArm.h"
#include "weapons/WeaponBullet.h"
#include "weapons/WeaponFactory.h"

// Counts the process's allocations, so the player-side frame can show what it allocates.
namespace {
long allocationCount = 0;

void* Allocate(std::size_t size) {
    ++allocationCount;
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t /*size*/) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t /*size*/) noexcept {
    std::free(block);
}

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr const char* ENEMY_KINDS[] = {"Slime", "Bat", "Zombie"};
// Every fourth enemy of an armed fight carries an attack skill: shooters, a charger, a runner and a
// teleporter. The zones are the standing ones alone.
constexpr const char* ARMED_KINDS[] = {"Spitter", "Archer", "Sorcerer", "Boar", "Hornet", "Phantom"};
constexpr int ARMED_EVERY = 4;
// Standing enemy bullets crawl, so that most of them are in the air for the whole measurement.
constexpr float ENEMY_BULLET_SPEED = 0.5f;
// Standing zones warn for longer than any measurement and are placed again once they strike.
constexpr float ZONE_WARNING = 30.0f;
constexpr const char* WEAPONS[] = {"Wooden_Sword", "Spear", "Pistol", "SMG", "Short_Bow", "Throwing_Knife"};
// Six weapons whose every attack chains lightning through the crowd.
constexpr const char* CHAINING_WEAPONS[] = {"Thunder_Staff", "Thunder_Staff", "Taser", "Taser", "Storm_Hammer",
                                            "Storm_Hammer"};
// Slow enough that a volley stays in the air for the whole measurement, crossing the crowd.
constexpr float DRIFT_SPEED = 0.3f;
constexpr float DRIFT_DISTANCE = 1e4f;
// Long enough for every pool and list of the frame to grow to what the fight needs, so the measured
// frames are steady ones.
constexpr int WARM_UP_FRAMES = 600;
constexpr int32_t DAY_SECONDS = 60;

// The asset folder; throws when the data cannot be read.
std::string LoadData(GameData& data) {
    std::string assets;
    std::string error;
    static Localization texts;
    if (!AssetPaths::Resolve("", assets, error) ||
        !texts.LoadFile(assets + "/" + Localization::DEFAULT_FILE, error) ||
        !GameData::Load(AssetPaths::DataDir(assets), texts, data, error)) {
        throw std::runtime_error(error);
    }
    return assets;
}

// Enemies start on a sunflower spiral around the player, the crowd thickening outward.
Vector3 SpiralPosition(int i) {
    const float a = static_cast<float>(i) * 2.39996f;
    const float r = 2.0f + std::sqrt(static_cast<float>(i)) * 0.3f;
    return {std::cos(a) * r, std::sin(a) * r, 0.0f};
}

RangeWeapon* FindLauncher(const Player& player) {
    RangeWeapon* launcher = nullptr;
    for (WeaponMount* mount : player.lstArm) {
        auto* arm = static_cast<WeaponArm*>(mount);
        if (auto* ranged = dynamic_cast<RangeWeapon*>(arm->EquipedWeapon())) launcher = ranged;
    }
    if (launcher == nullptr) throw std::runtime_error("no ranged weapon mounted");
    return launcher;
}

WeaponBullet* Drift(WeaponBullet* bullet) {
    if (bullet == nullptr) throw std::runtime_error("no bullet");
    bullet->piercingAll = true;
    bullet->bulletSpeed = DRIFT_SPEED;
    bullet->maxDistance = DRIFT_DISTANCE;
    bullet->ShotBullet();
    return bullet;
}

// The whole game's side of a busy day: the given number of enemies chasing an immortal player whose six
// weapons keep attacking, and a standing count of bullets in flight that pierce everything they cross.
// An armed fight adds the enemies' side: a quarter of the enemies carry attack skills, and standing counts
// of enemy bullets in flight and of hazard zones warning.
struct EnemyAttacks {
    bool armed = false;
    int bullets = 0;
    int zones = 0;
};

// The player's side: the six weapons mounted, and standing counts of molotov fires burning and timer
// bombs ticking on enemies.
struct PlayerAttacks {
    std::span<const char* const> weapons = WEAPONS;
    int fires = 0;
    int bombs = 0;
};

class FightArena {
public:
    FightArena(int enemies, int bullets, EnemyAttacks attacks = {}, PlayerAttacks player = {})
        : attacks_(attacks), playerAttacks_(player) {
        const std::string assets = LoadData(data_);
        std::string error;
        std::ifstream sprites(AssetPaths::DataDir(assets) + "/sprites.json");
        if (!engine_.renderer().sprites().LoadJson(nlohmann::json::parse(sprites), error)) {
            throw std::runtime_error(error);
        }
        engine_.random().Seed(7);
        GameScene::Parts parts;
        if (!GameScene::Build(engine_.scene(), data_, engine_.renderer().sprites(), parts, error)) {
            throw std::runtime_error(error);
        }
        while (!TimerSystem::Instance()->StartupDone()) engine_.Frame(FRAME);
        GameManager::Instance()->StartGame(false);
        // The crowd keeps the size asked for: the day's own packs and food cans stay away.
        EnemySpawner::Instance()->EndWave();
        player_ = Player::Instance();
        ItemIngame& inventory = *ItemController::Instance()->itemIngames;
        inventory.lstOwnedWeapon.clear();
        for (const char* weapon : playerAttacks_.weapons) ItemController::Instance()->AddWeapon(weapon);
        player_->InitWeapon();
        player_->SetImortal(1e9f);
        SpawnEnemies(enemies);
        SpawnPickups();
        enemyBullet_ = engine_.scene().FindTemplate("EBullet_Acid");
        zone_ = engine_.scene().FindTemplate("Zone_Storm");
        if (enemyBullet_ == nullptr || zone_ == nullptr) throw std::runtime_error("no enemy bullet or zone template");
        launcher_ = FindLauncher(*player_);
        for (int i = 0; i < bullets; ++i) Launch(static_cast<float>(i) * 137.508f);
        if (playerAttacks_.fires > 0) molotov_ = LooseWeapon<RangeWeapon>("Molotov");
        if (playerAttacks_.bombs > 0) bombWeapon_ = LooseWeapon<TimerBomb>("Time_Bomb");
        for (int i = 0; i < WARM_UP_FRAMES; ++i) Frame();
    }

    void Frame() {
        for (size_t i = 0; i < volley_.size(); ++i) {
            if (!volley_[i]->IsInitilize) Relaunch(i);
        }
        KeepEnemyAttacks();
        KeepPlayerAttacks();
        // The day never ends under measurement, or later frames would time an empty arena.
        GameManager::Instance()->timeLeft = DAY_SECONDS;
        engine_.Frame(FRAME);
    }

    void Draw() {
        Frame();
        engine_.renderer().Render();
    }

    static constexpr int PICKUPS = 200;
    int enemyCount() const { return EnemySpawner::Instance()->CurrentEnemy(); }
    size_t pickupCount() const {
        return ObjectPooler::Instance()->lstCoin.size() + ObjectPooler::Instance()->listItemInGames.size();
    }
    size_t bulletCount() const { return volley_.size(); }
    size_t enemyBulletCount() const { return EnemySpawner::Instance()->listEnemyBullet.size(); }
    size_t zoneCount() const { return EnemySpawner::Instance()->listZoneDamage.size(); }
    int burningFires() const { return Live(fires_); }
    int tickingBombs() const { return Live(bombs_); }

private:
    const char* Kind(int i) const {
        if (attacks_.armed && i % ARMED_EVERY == 0) return ARMED_KINDS[(i / ARMED_EVERY) % std::size(ARMED_KINDS)];
        return ENEMY_KINDS[i % 3];
    }

    // Tops the enemy bullets and zones up to their standing counts; the skills' own shots count too.
    void KeepEnemyAttacks() {
        for (int n = static_cast<int>(enemyBulletCount()); n < attacks_.bullets; ++n) {
            const float angle = static_cast<float>(shot_++) * 137.508f;
            const Vector3 from = SpiralPosition(shot_ % 2000);
            if (EnemyBullet* b = EnemyPool::SpawnEnemyBullet(*enemyBullet_, from)) {
                const Vector3 d = Helper::GetDirectionFromAngle(angle);
                b->InitBullet(1.0f, ENEMY_BULLET_SPEED, nullptr, {d.x, d.y});
            }
        }
        for (int n = static_cast<int>(zoneCount()); n < attacks_.zones; ++n) {
            if (auto* z = Helper::Spawn<EnemyZoneDamage>(*zone_, SpiralPosition(shot_++ % 2000), nullptr))
                z->InitKillZone(nullptr, 1.0f, ZONE_WARNING, 1.0f, 0.0f, false);
        }
    }

    template <class T>
    static int Live(const std::vector<T*>& list) {
        int live = 0;
        for (const T* b : list) live += b->IsInitilize ? 1 : 0;
        return live;
    }

    // A weapon of the catalogue standing by itself, off the player's arms, whose projectiles the
    // measurement places where it wants them.
    template <class W>
    W* LooseWeapon(const char* id) {
        GameObject* go = engine_.scene().Instantiate(WeaponFactory::TemplateName(id));
        W* weapon = go != nullptr ? go->GetComponent<W>() : nullptr;
        if (weapon == nullptr) throw std::runtime_error(std::string("no weapon ") + id);
        weapon->InitWeapon(WeaponConfig(*data_.dataWeapon.Find(id), 0), nullptr);
        weapon->attackCooling = true;
        bulletTemplates_.push_back(engine_.scene().FindTemplate(WeaponFactory::BulletTemplateName(id)));
        if (bulletTemplates_.back() == nullptr) throw std::runtime_error(std::string("no projectile of ") + id);
        return weapon;
    }

    // Fires burn out after five seconds and bombs blow as their fuse ends or a neighbour touches them;
    // each is replaced at once, a fire where the crowd is, a bomb on the next enemy in turn.
    void KeepPlayerAttacks() {
        for (size_t i = 0; i < static_cast<size_t>(playerAttacks_.fires); ++i) {
            if (i < fires_.size() && fires_[i]->IsInitilize) continue;
            auto* fire = Helper::Spawn<MolotovBullet>(*bulletTemplates_.front(), SpiralPosition(shot_++ % 2000), nullptr);
            if (fire == nullptr) throw std::runtime_error("no molotov");
            fire->InitBullet(molotov_, false);
            fire->OnMaxDistance();
            if (i < fires_.size()) fires_[i] = fire; else fires_.push_back(fire);
        }
        for (size_t i = 0; i < static_cast<size_t>(playerAttacks_.bombs); ++i) {
            if (i < bombs_.size() && bombs_[i]->IsInitilize) continue;
            Enemy& host = *enemies_[static_cast<size_t>(shot_++) % enemies_.size()];
            auto* bomb = Helper::Spawn<TimerBombBullet>(*bulletTemplates_.back(), host.transform().position(), nullptr);
            if (bomb == nullptr) throw std::runtime_error("no bomb");
            bomb->InitBullet(bombWeapon_, false);
            bomb->SetBom(host);
            if (i < bombs_.size()) bombs_[i] = bomb; else bombs_.push_back(bomb);
        }
    }

    void SpawnEnemies(int count) {
        for (int i = 0; i < count; ++i) {
            const Template* t = engine_.scene().FindTemplate(Kind(i));
            if (t == nullptr) throw std::runtime_error("no enemy template");
            Enemy* e = EnemyPool::SpawnEnemy(*t, SpiralPosition(i));
            e->maxHp = 1e12f;
            e->currentHp = 1e12f;
            enemies_.push_back(e);
        }
    }

    // 200 on the ground: the coin cap's 50 and heals for the rest, spread where the bot does not walk.
    static void SpawnPickups() {
        for (int i = 0; i < PICKUPS; ++i) {
            const float a = static_cast<float>(i) * 0.7f;
            const Vector3 at{std::cos(a) * 12.0f, std::sin(a) * 9.0f, 0.0f};
            if (i < 50) {
                IngameObject::SpawnCoin(at, 1);
            } else {
                IngameObject::SpawnItemIngame(at, 1, EItemInGame::Heal);
            }
        }
    }

    void Launch(float angle) {
        volley_.push_back(Drift(launcher_->ShotBullet(false, Helper::GetDirectionFromAngle(angle))));
        angles_.push_back(angle);
    }

    // A bullet that met its end (a day's end clears the pool) is fired again along its old line.
    void Relaunch(size_t i) {
        volley_[i] = Drift(launcher_->ShotBullet(false, Helper::GetDirectionFromAngle(angles_[i])));
    }

    Engine engine_;
    GameData data_;
    EnemyAttacks attacks_;
    PlayerAttacks playerAttacks_;
    std::vector<Enemy*> enemies_;
    RangeWeapon* molotov_ = nullptr;
    TimerBomb* bombWeapon_ = nullptr;
    std::vector<const Template*> bulletTemplates_;
    std::vector<MolotovBullet*> fires_;
    std::vector<TimerBombBullet*> bombs_;
    const Template* enemyBullet_ = nullptr;
    const Template* zone_ = nullptr;
    int shot_ = 0;
    Player* player_ = nullptr;
    RangeWeapon* launcher_ = nullptr;
    std::vector<WeaponBullet*> volley_;
    std::vector<float> angles_;
};

// A stand-in for an enemy that walks straight at the player and only counts what hits it, so that the
// frame measures the player's side: targeting, attacks, bullets and the physics they need.
class Dummy : public Enemy {
public:
    bool IsAlive() const override { return true; }
    void TakeDamage(float /*value*/, float /*pushBack*/, Transform* /*target*/, bool /*shock*/,
                    bool /*crit*/) override {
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
        LoadData(data_);
        Scene& scene = engine_.scene();
        PhysicsLayers::Configure(engine_.physics().collisionMatrix());
        scene.CreateGameObject("pooler")->AddComponent<ObjectPooler>();
        scene.CreateGameObject("game")->AddComponent<GameManager>()->SetState(GameState::Gameplay);
        GameScene::RegisterTemplates(scene, data_, engine_.renderer().sprites());
        Player* player = PlayerBuilder::Build(scene, data_, engine_.renderer().sprites());
        for (const char* id : WEAPONS) player->AddWeapon(WeaponConfig(*data_.dataWeapon.Find(id), 0));
        for (int i = 0; i < enemies; ++i) {
            GameObject* go = scene.CreateGameObject("dummy");
            go->SetLayer(Constant::CollisionLayerIndex("Enemy"));
            go->transform().SetPosition(SpiralPosition(i));
            go->AddComponent<CircleCollider2D>(0.28f);
            dummies_.push_back(go->AddComponent<Dummy>());
        }
        RangeWeapon* launcher = FindLauncher(*player);
        for (int i = 0; i < bullets; ++i) {
            Drift(
                launcher->ShotBullet(false, Helper::GetDirectionFromAngle(static_cast<float>(i) * 137.508f)));
        }
        for (int i = 0; i < WARM_UP_FRAMES; ++i) engine_.Frame(FRAME);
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

// Times one `frame` per iteration and records the allocations per frame. The count is taken before any
// counter is set, because the counters' map allocates.
template <class Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
    const long allocationsBefore = allocationCount;
    for (auto _ : state) frame();
    const long allocations = allocationCount - allocationsBefore;
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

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
    for (int i = 0; i < WARM_UP_FRAMES; ++i) arena.Draw();
    TimeFrames(state, [&arena] { arena.Draw(); });
    state.SetLabel(weather != nullptr ? weather : "clear");
}
BENCHMARK(BM_DrawnFightFrame)->Args({2000, 0})->Args({2000, 1})->Args({2000, 2})->Unit(benchmark::kMillisecond);

}  // namespace
