#pragma once

#include <string>
#include <vector>

#include "data/EnemySpawnSet.h"
#include "enemies/EnemyFrame.h"
#include "platform/DisposableGroup.h"
#include "platform/Signal.h"
#include "platform/Vector3.h"
#include "services/Singleton.h"

class Boss;
class DataEnemy;
class DataSpawn;
class Enemy;
class EnemyBullet;
class EnemyZoneDamage;
class SpriteCache;
class Template;

// Fills each day with enemies: bosses at the start, a pack at a steady pace, each enemy announced by a
// blinking mark, and a chain of food cans. Keeps the living enemies and updates them every frame.
class EnemySpawner : public Singleton<EnemySpawner> {
public:
    // A day sends its packs within its first waveTime - PACK_TIME_MARGIN seconds.
    static constexpr int PACK_TIME_MARGIN = 3;
    // The timer a hit starts on its enemy: the slow.
    static constexpr size_t TIMERS_PER_HIT_ENEMY = 1;
    // The pooled tween a hit holds on its enemy: the push back.
    static constexpr size_t TWEENS_PER_HIT_ENEMY = 1;
    // The enemy's own tweens a hit runs: the hp bar's band (its catch-up, then its fade) and the flash,
    // twice over for the places stopped ones hold (Scheduler::ReserveOwnedTweens).
    static constexpr size_t OWNED_TWEENS_PER_HIT_ENEMY = 4;
    // The expected number of enemies per pack, from which the day's coin value is shared out.
    static constexpr float PREDICTED_ENEMIES_PER_PACK = 5.0f;
    static constexpr float FOOD_CAN_INTERVAL = 8.0f;
    static constexpr int FIRST_BOSS_DAY = 6;
    static constexpr int BOSS_DAY_EVERY = 5;
    static constexpr int SECOND_BOSS_DAY = 30;
    // The enemy pass asks for an enemy's memory this many enemies before it steps it.
    static constexpr size_t PREFETCH_AHEAD = 8;

    // Set on the scene.
    const DataSpawn* dataSpawn = nullptr;
    // The kinds and bosses its templates were made from.
    const DataEnemy* dataEnemy = nullptr;
    std::string foodCanSpawnMark;
    std::string foodCanFrefabs;
    std::string eSpawnMark;
    float spawnOffset = 1.0f;

    // Run time.
    std::vector<Enemy*> listActiveEnemy;
    const std::vector<EnemySpawnSet>* currentWaveSets = nullptr;
    float predicEnemyNumb = 0.0f;
    int predicCoinValue = 0;
    DisposableGroup spawnDispose;
    // The next food can's timer, re-armed in place so that a long day does not grow spawnDispose.
    DisposableGroup foodCanDispose;
    // The living bosses, the enemy bullets in flight and the zones still warning, kept in step by
    // themselves.
    std::vector<Boss*> listActiveBoss;
    std::vector<EnemyBullet*> listEnemyBullet;
    std::vector<EnemyZoneDamage*> listZoneDamage;
    // A boss has stepped into the arena.
    Signal<Boss*> OnBossEnter;

    void OnAwake() override;
    void OnDestroyed() override;

    // Registers the enemy and spawn-mark templates with the scene and takes the spawn data; the food-can
    // template names stay for the arena to set.
    void Setup(const DataEnemy& enemies, const DataSpawn& spawns, const SpriteCache& sprites);

    int CurrentEnemy() const { return static_cast<int>(listActiveEnemy.size()); }
    int CurrentBoss() const { return static_cast<int>(listActiveBoss.size()); }
    int EnemyCoinValue() const { return predicCoinValue; }
    // What the enemies read about the world this frame.
    const EnemyFrame& Frame() const { return frame_; }

    void StartWave();
    void EndWave();
    void EndGame();
    void OnUpdate(float t);
    void SpawnPackEnemy(const Template& e, const Vector3& pos, int packNumb, bool randomly);
    // Announces one enemy with a mark; it arrives when the mark has finished blinking.
    void SpawnEnemy(const Template& e, const Vector3& pos);

    // Kept in step by the enemies themselves (the pool's enemy spawn and the enemy's despawn).
    void AddEnemy(Enemy* enemy);
    void RemoveEnemy(Enemy* enemy);
    void AddBullet(EnemyBullet* bullet) { listEnemyBullet.push_back(bullet); }
    void RemoveBullet(EnemyBullet* bullet);
    void AddZone(EnemyZoneDamage* zone) { listZoneDamage.push_back(zone); }
    void RemoveZone(EnemyZoneDamage* zone);

private:
    void ChooseSpawnTable(int day);
    void SpawnBoss();
    void SpawnFoodCan();
    void WaveSpawnPack();
    void ClearEnemy();
    // What the enemies left behind: nothing of theirs outlives the day.
    void ClearAttacks();
    void RefreshFrame();
    const Template* FindTemplate(const std::string& name) const;
    static Vector3 RandomMapPoint();

    EnemyFrame frame_;
};
