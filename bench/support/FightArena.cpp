#include "FightArena.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "arena/IngameObject.h"
#include "data/AssetPaths.h"
#include "data/EItemInGame.h"
#include "data/WeaponConfig.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyPool.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyZoneDamage.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/TimerSystem.h"
#include "platform/Localization.h"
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

namespace {
constexpr const char* ENEMY_KINDS[] = {"Slime", "Bat", "Zombie"};
// Every fourth enemy of an armed fight carries an attack skill: shooters, a charger, a runner and a
// teleporter. The zones are the standing ones alone.
constexpr const char* ARMED_KINDS[] = {"Spitter", "Archer", "Sorcerer", "Boar", "Hornet", "Phantom"};
constexpr int ARMED_EVERY = 4;
// Standing enemy bullets crawl, so that most of them are in the air for the whole measurement.
constexpr float ENEMY_BULLET_SPEED = 0.5f;
// Standing zones warn for longer than any measurement and are placed again once they strike.
constexpr float ZONE_WARNING = 30.0f;
constexpr float DRIFT_SPEED = 0.3f;
constexpr float DRIFT_DISTANCE = 1e4f;
constexpr int32_t DAY_SECONDS = 60;
// Spots on the spiral for what the measurement places among the crowd.
constexpr int SPOTS = 2000;

template <class T>
int Live(const std::vector<T*>& list) {
    int live = 0;
    for (const T* b : list) live += b->IsInitilize ? 1 : 0;
    return live;
}
}  // namespace

FightArena::FightArena(int enemies, int bullets, EnemyAttacks attacks, PlayerAttacks player)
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

void FightArena::Frame() {
    for (size_t i = 0; i < volley_.size(); ++i) {
        if (!volley_[i]->IsInitilize) Relaunch(i);
    }
    KeepEnemyAttacks();
    KeepPlayerAttacks();
    // The day never ends under measurement, or later frames would time an empty arena.
    GameManager::Instance()->timeLeft = DAY_SECONDS;
    engine_.Frame(FRAME);
}

void FightArena::Draw() {
    Frame();
    engine_.renderer().Render();
}

int FightArena::enemyCount() const {
    return EnemySpawner::Instance()->CurrentEnemy();
}

size_t FightArena::pickupCount() const {
    return ObjectPooler::Instance()->lstCoin.size() + ObjectPooler::Instance()->listItemInGames.size();
}

size_t FightArena::enemyBulletCount() const {
    return EnemySpawner::Instance()->listEnemyBullet.size();
}

size_t FightArena::zoneCount() const {
    return EnemySpawner::Instance()->listZoneDamage.size();
}

int FightArena::burningFires() const {
    return Live(fires_);
}

int FightArena::tickingBombs() const {
    return Live(bombs_);
}

std::string FightArena::LoadData(GameData& data) {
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

Vector3 FightArena::SpiralPosition(int i) {
    const float a = static_cast<float>(i) * 2.39996f;
    const float r = 2.0f + std::sqrt(static_cast<float>(i)) * 0.3f;
    return {std::cos(a) * r, std::sin(a) * r, 0.0f};
}

RangeWeapon* FightArena::FindLauncher(const Player& player) {
    RangeWeapon* launcher = nullptr;
    for (WeaponMount* mount : player.lstArm) {
        auto* arm = static_cast<WeaponArm*>(mount);
        if (auto* ranged = dynamic_cast<RangeWeapon*>(arm->EquipedWeapon())) launcher = ranged;
    }
    if (launcher == nullptr) throw std::runtime_error("no ranged weapon mounted");
    return launcher;
}

WeaponBullet* FightArena::Drift(WeaponBullet* bullet) {
    if (bullet == nullptr) throw std::runtime_error("no bullet");
    bullet->piercingAll = true;
    bullet->bulletSpeed = DRIFT_SPEED;
    bullet->maxDistance = DRIFT_DISTANCE;
    bullet->ShotBullet();
    return bullet;
}

const char* FightArena::Kind(int i) const {
    if (attacks_.armed && i % ARMED_EVERY == 0) return ARMED_KINDS[(i / ARMED_EVERY) % std::size(ARMED_KINDS)];
    return ENEMY_KINDS[i % 3];
}

// Tops the enemy bullets and zones up to their standing counts; the skills' own shots count too.
void FightArena::KeepEnemyAttacks() {
    for (int n = static_cast<int>(enemyBulletCount()); n < attacks_.bullets; ++n) {
        const float angle = static_cast<float>(shot_++) * 137.508f;
        const Vector3 from = SpiralPosition(shot_ % SPOTS);
        if (EnemyBullet* b = EnemyPool::SpawnEnemyBullet(*enemyBullet_, from)) {
            const Vector3 d = Helper::GetDirectionFromAngle(angle);
            b->InitBullet(1.0f, ENEMY_BULLET_SPEED, nullptr, {d.x, d.y});
        }
    }
    for (int n = static_cast<int>(zoneCount()); n < attacks_.zones; ++n) {
        if (auto* z = Helper::Spawn<EnemyZoneDamage>(*zone_, SpiralPosition(shot_++ % SPOTS), nullptr))
            z->InitKillZone(nullptr, 1.0f, ZONE_WARNING, 1.0f, 0.0f, false);
    }
}

// A weapon of the catalogue standing by itself, off the player's arms, whose projectiles the measurement
// places where it wants them.
template <class W>
W* FightArena::LooseWeapon(const char* id) {
    GameObject* go = engine_.scene().Instantiate(WeaponFactory::TemplateName(id));
    W* weapon = go != nullptr ? go->GetComponent<W>() : nullptr;
    if (weapon == nullptr) throw std::runtime_error(std::string("no weapon ") + id);
    weapon->InitWeapon(WeaponConfig(*data_.dataWeapon.Find(id), 0), nullptr);
    weapon->attackCooling = true;
    bulletTemplates_.push_back(engine_.scene().FindTemplate(WeaponFactory::BulletTemplateName(id)));
    if (bulletTemplates_.back() == nullptr) throw std::runtime_error(std::string("no projectile of ") + id);
    return weapon;
}

// Fires burn out after five seconds and bombs blow as their fuse ends or a neighbour touches them; each
// is replaced at once, a fire where the crowd is, a bomb on the next enemy in turn.
void FightArena::KeepPlayerAttacks() {
    for (size_t i = 0; i < static_cast<size_t>(playerAttacks_.fires); ++i) {
        if (i < fires_.size() && fires_[i]->IsInitilize) continue;
        auto* fire = Helper::Spawn<MolotovBullet>(*bulletTemplates_.front(), SpiralPosition(shot_++ % SPOTS), nullptr);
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

void FightArena::SpawnEnemies(int count) {
    for (int i = 0; i < count; ++i) {
        const Template* t = engine_.scene().FindTemplate(Kind(i));
        if (t == nullptr) throw std::runtime_error("no enemy template");
        Enemy* e = EnemyPool::SpawnEnemy(*t, SpiralPosition(i));
        e->maxHp = 1e12f;
        e->currentHp = 1e12f;
        enemies_.push_back(e);
    }
}

// 200 on the ground: the coin cap's 50 and heals for the rest, spread where the player does not walk.
void FightArena::SpawnPickups() {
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

void FightArena::Launch(float angle) {
    volley_.push_back(Drift(launcher_->ShotBullet(false, Helper::GetDirectionFromAngle(angle))));
    angles_.push_back(angle);
}

// A bullet that met its end (a day's end clears the pool) is fired again along its old line.
void FightArena::Relaunch(size_t i) {
    volley_[i] = Drift(launcher_->ShotBullet(false, Helper::GetDirectionFromAngle(angles_[i])));
}
