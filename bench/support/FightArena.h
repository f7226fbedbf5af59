#pragma once

#include <span>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "platform/Engine.h"
#include "platform/Vector3.h"

class Enemy;
class MolotovBullet;
class Player;
class RangeWeapon;
class Template;
class TimerBomb;
class TimerBombBullet;
class WeaponBullet;

// The six weapons of a fight: they cut, thrust, shoot and throw.
inline constexpr const char* FIGHT_WEAPONS[] = {"Wooden_Sword", "Spear",     "Pistol",
                                                "SMG",          "Short_Bow", "Throwing_Knife"};
// Six weapons whose every attack chains lightning through the crowd.
inline constexpr const char* CHAINING_WEAPONS[] = {"Thunder_Staff", "Thunder_Staff", "Taser",
                                                   "Taser",         "Storm_Hammer",  "Storm_Hammer"};

// The enemies' side: a quarter of the enemies carry attack skills, and standing counts of enemy
// bullets in flight and of hazard zones warning.
struct EnemyAttacks {
    bool armed = false;
    int bullets = 0;
    int zones = 0;
};

// The player's side: the six weapons mounted, and standing counts of molotov fires burning and timer
// bombs ticking on enemies.
struct PlayerAttacks {
    std::span<const char* const> weapons = FIGHT_WEAPONS;
    int fires = 0;
    int bombs = 0;
};

// The whole game's side of a busy day: the given number of enemies chasing an immortal player whose six
// weapons keep attacking, a standing count of bullets in flight that pierce everything they cross, and
// 200 pickups on the ground. The day's timer is held, so every measured frame is a frame of the fight.
class FightArena {
public:
    static constexpr float FRAME = 1.0f / 60.0f;
    // Long enough for every pool and list of the frame to grow to what the fight needs, and for the crowd
    // to close in on the player, so the measured frames are steady ones.
    static constexpr int WARM_UP_FRAMES = 600;
    static constexpr int PICKUPS = 200;

    FightArena(int enemies, int bullets, EnemyAttacks attacks = {}, PlayerAttacks player = {});

    void Frame();
    void Draw();

    int enemyCount() const;
    size_t pickupCount() const;
    size_t bulletCount() const { return volley_.size(); }
    size_t enemyBulletCount() const;
    size_t zoneCount() const;
    int burningFires() const;
    int tickingBombs() const;

    // The asset folder; throws when the data cannot be read.
    static std::string LoadData(GameData& data);
    // Enemies start on a sunflower spiral around the player, the crowd thickening outward.
    static Vector3 SpiralPosition(int i);
    static RangeWeapon* FindLauncher(const Player& player);
    // A bullet slowed to a crawl that pierces everything, so a volley stays in the air, crossing the crowd.
    static WeaponBullet* Drift(WeaponBullet* bullet);

private:
    const char* Kind(int i) const;
    void KeepEnemyAttacks();
    void KeepPlayerAttacks();
    template <class W>
    W* LooseWeapon(const char* id);
    void SpawnEnemies(int count);
    static void SpawnPickups();
    void Launch(float angle);
    void Relaunch(size_t i);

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
