/*
 * Drives the enemy spawner through simulated time and checks what it puts into the arena. A
 * request to spawn places a pooled mark, and about two seconds later that mark goes and its enemy
 * appears in listActiveEnemy, so the tests step time and count marks and enemies on either side of
 * that moment. SetDay comes before StartWave, because StartWave picks the table and the bosses
 * from the day. Tests that loop over several cases call Build first where leftovers of the
 * previous case would spoil the counts.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "data/DataSpawn.h"
#include "enemies/EnemySpawnMark.h"
#include "enemies/EnemyWorld.h"

namespace {

// Counts the food-can warnings the spawner puts down; the real mark belongs to the arena.
class CanMarkProbe : public PoolingObject {
public:
    void OnSpawn() override { ++spawned; }
    // Static, so it outlives each scene and each test; SetUp has to put it back to zero or counts
    // would carry over.
    static inline int spawned = 0;
};

class EnemySpawnerTest : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        CanMarkProbe::spawned = 0;
    }

    // Null while the pooler has no pool under the mark's name, which Marks() counts as zero. The
    // pointer leads into the pooler's own list, so fetch it again after frames or a Build rather
    // than keeping it.
    const std::vector<Ref<PoolingObject>>* ActiveMarks() const {
        const auto& pools = pooler->poolingDict();
        auto it = pools.find(std::string(EnemySpawnMark::TEMPLATE_NAME));
        return it == pools.end() ? nullptr : &it->second.activeList;
    }
    size_t Marks() const { return ActiveMarks() != nullptr ? ActiveMarks()->size() : 0; }

    // Replaces the day's table by a single set, so that every pack is one mark.
    void OnePerPack() {
        // The spawner holds a pointer to the list, not a copy, so the list is a member of the
        // fixture and lives as long as the test. Call this after StartWave, which sets
        // currentWaveSets itself and would undo the change.
        single_ = {EnemySpawnSet{"Slime", 1, false}};
        spawner->currentWaveSets = &single_;
    }

    // The size of every pack sent while the frames run: a pack's marks all come down in one frame. Packs
    // are sent before the marks of the frame finish, so a mark new in a frame is one that was not there.
    std::vector<size_t> PackSizes(float seconds) {
        std::vector<size_t> sizes;
        // Starts empty, so marks that StartWave has already put down, such as a boss's, are
        // reported as a pack of the first frame.
        std::set<const PoolingObject*> before;
        for (int i = 0; i < static_cast<int>(seconds / DT); ++i) {
            Frames(1);
            std::set<const PoolingObject*> now;
            if (ActiveMarks() != nullptr)
                for (const auto& mark : *ActiveMarks()) now.insert(mark.get());
            // Marks are told apart by address. Three marks in one frame and the same three plus
            // two others in the next give a fresh count of 2, whatever the order of the active
            // list.
            const size_t fresh = static_cast<size_t>(std::count_if(
                now.begin(), now.end(), [&](const PoolingObject* m) { return !before.contains(m); }));
            if (fresh > 0) sizes.push_back(fresh);
            before = std::move(now);
        }
        return sizes;
    }

    std::vector<EnemySpawnSet> single_;
};

TEST_F(EnemySpawnerTest, AMarkBlinksForTwoSecondsBeforeItsEnemyArrives) {
    spawner->SpawnEnemy(Shipped("Slime"), {5.0f, 5.0f, 3.0f});
    EXPECT_EQ(Marks(), 1u);
    // The checks at 1.9 and 2.1 seconds bracket the two-second blink without depending on the
    // exact frame it ends in.
    Seconds(1.9f);
    EXPECT_EQ(spawner->CurrentEnemy(), 0);
    Seconds(0.2f);
    ASSERT_EQ(spawner->CurrentEnemy(), 1);
    EXPECT_EQ(Marks(), 0u);
    const Enemy* enemy = spawner->listActiveEnemy.front();
    EXPECT_EQ(enemy->EnemyId(), "Slime");
    EXPECT_TRUE(enemy->IsAlive());
    // The slime has had up to a tenth of a second to walk, hence a tolerance instead of equality.
    // Going through Vector2 leaves the z of 3 out of the comparison.
    EXPECT_LT((Vector2(enemy->transform().position()) - Vector2{5.0f, 5.0f}).Magnitude(), 0.2f);
}

TEST_F(EnemySpawnerTest, AMarkUnderThePlayerSendsItsEnemyElsewhere) {
    // This point is about 0.71 from the origin, so an enemy arriving right on its mark would fail
    // the check for more than 1.
    spawner->SpawnEnemy(Shipped("Slime"), {0.5f, 0.5f, 0.0f});
    Seconds(2.1f);
    ASSERT_EQ(spawner->CurrentEnemy(), 1);
    EXPECT_GT(Vector2(spawner->listActiveEnemy.front()->transform().position()).Magnitude(), 1.0f);
}

TEST_F(EnemySpawnerTest, AMarkThatEndsOutsideGameplayOnlyGoes) {
    spawner->SpawnEnemy(Shipped("Slime"), {5.0f, 5.0f, 0.0f});
    // The state changes after the mark is down, which shows that it is looked at when the mark
    // ends. Time still runs for the mark, so it goes as usual but leaves no enemy.
    run->State = GameState::Pause;
    Seconds(2.5f);
    EXPECT_EQ(spawner->CurrentEnemy(), 0);
    EXPECT_EQ(Marks(), 0u);
}

TEST_F(EnemySpawnerTest, AClusteredPackLandsAroundItsPointAndAScatteredOneAnywhere) {
    spawner->spawnOffset = 1.5f;
    const Template& still = Kind(Config("Still", 10.0f, 0.0f));
    spawner->SpawnPackEnemy(still, {2.0f, 2.0f, 0.0f}, 4, false);
    // A pack of zero is accepted and adds no mark, so the count stays at the 4 of the call before.
    spawner->SpawnPackEnemy(still, {2.0f, 2.0f, 0.0f}, 0, false);
    EXPECT_EQ(Marks(), 4u);
    Seconds(2.1f);
    ASSERT_EQ(spawner->CurrentEnemy(), 4);
    // The bound is twice spawnOffset. Even an offset of 1.5 along both axes at once lies only
    // about 2.12 from the point.
    for (const Enemy* e : spawner->listActiveEnemy)
        EXPECT_LE((Vector2(e->transform().position()) - Vector2{2.0f, 2.0f}).Magnitude(), 3.0f);

    // Clears the first four enemies, so the 12 counted below all belong to the scattered pack.
    spawner->EndWave();
    spawner->SpawnPackEnemy(still, {2.0f, 2.0f, 0.0f}, 12, true);
    Seconds(2.1f);
    ASSERT_EQ(spawner->CurrentEnemy(), 12);
    float farthest = 0.0f;
    for (const Enemy* e : spawner->listActiveEnemy) {
        const Vector3 p = e->transform().position();
        EXPECT_LE(std::abs(p.x), MAP_WIDTH / 2 - 1);
        EXPECT_LE(std::abs(p.y), MAP_HEIGHT / 2 - 1);
        farthest = std::max(farthest, (Vector2(p) - Vector2{2.0f, 2.0f}).Magnitude());
    }
    // Twice the distance allowed to the clustered pack, so a pack that ignored the scatter flag
    // could not pass.
    EXPECT_GT(farthest, 6.0f) << "scattered over the map, not around the point";
}

TEST_F(EnemySpawnerTest, ADayPacesItsPacksAndSharesOutItsCoins) {
    struct Case {
        int32_t coinWin;
        float enemyCountBonus;
        int coinValue;
        float interval;
    };
    // Going from 300 to 301 coins lifts the value from 3 to 4, so the share is rounded up. A bonus
    // of 50 percent turns 20 packs into 30: the interval drops from 2.1 to 1.4 seconds, as 20 ×
    // 2.1 and 30 × 1.4 both make 42 of the day's 45 seconds, and the coins are spread over more
    // enemies.
    for (const Case& c : {Case{300, 0.0f, 3, 2.1f}, Case{301, 0.0f, 4, 2.1f}, Case{300, 50.0f, 2, 1.4f}}) {
        // The sum labels each case differently: 300, 301 and 350.
        SCOPED_TRACE(c.coinWin + c.enemyCountBonus);
        Build(SEED);
        stats->configWave.waveTime = 45;
        stats->configWave.maxEnemyPack = 20;
        stats->configWave.coinWin = c.coinWin;
        stats->EnemyCount.Setvalue(c.enemyCountBonus);
        spawner->StartWave();
        OnePerPack();
        EXPECT_EQ(spawner->EnemyCoinValue(), c.coinValue);
        Seconds(c.interval - 0.05f);
        EXPECT_EQ(Marks(), 0u) << "the first pack waits one interval";
        Seconds(0.1f);
        EXPECT_EQ(Marks(), 1u);
        Seconds(c.interval * 5.0f);
        // Six intervals and a twentieth of a second have now passed, so six packs of one are out.
        // The early ones are enemies and the latest still a mark, which is why both are added up.
        EXPECT_EQ(spawner->CurrentEnemy() + static_cast<int>(Marks()), 6);
    }
}

TEST_F(EnemySpawnerTest, EachDaySendsPacksOfItsOwnTable) {
    for (int day : {1, 7, 20}) {
        SCOPED_TRACE(day);
        Build(SEED);
        SetDay(day);
        spawner->StartWave();
        // Days count from 1 and the table from 0.
        const WaveSpawnSet& table = ::Shipped().data.dataSpawn.lstWaveSpawnSet[static_cast<size_t>(day - 1)];
        std::set<size_t> packSizes;
        std::set<std::string> kinds;
        for (const EnemySpawnSet& set : table.lstSpawnSet) {
            packSizes.insert(static_cast<size_t>(set.packNumb));
            kinds.insert(set.enemy);
            // Eggs hatch one of their kind each, announced on their own.
            for (const EnemySkillConfig& skill : ::Shipped().data.dataEnemy.Find(set.enemy)->skills) {
                if (skill.type != EEnemySkill::EnemyEggSpawn) continue;
                kinds.insert(skill.enemyPrefabs);
                packSizes.insert(1);
            }
        }
        // Of the three days only 20 takes this branch. A boss is announced by a single mark, so a
        // size of 1 becomes valid as well.
        if (day % 5 == 0) {
            for (const std::string& boss : ::Shipped().data.dataSpawn.lstBoss) kinds.insert(boss);
            packSizes.insert(1);
        }
        const std::vector<size_t> sent = PackSizes(12.0f);
        EXPECT_GE(sent.size(), 2u);
        for (size_t size : sent) EXPECT_TRUE(packSizes.contains(size)) << size;
        ASSERT_GT(spawner->CurrentEnemy(), 0);
        for (const Enemy* e : spawner->listActiveEnemy)
            EXPECT_TRUE(kinds.contains(e->EnemyId())) << e->EnemyId();
    }
}

TEST_F(EnemySpawnerTest, DaysPastTheTableAreExtrapolatedAndDrawAnEndlessTable) {
    const DataSpawn& spawns = ::Shipped().data.dataSpawn;
    const WaveConfig& last = ::Shipped().data.dataWave.dicWaveConfig.at(20);
    struct Case {
        int day;
        int32_t waveTime;
        int32_t heroPieceDrop;
        int32_t packs;
    };
    // Packs grow by 10 at day 25 and by 20 at day 30, capped at 70: a last day of 55 packs would
    // give 65 and then 70, not 75. Hit points grow by 9 percent a day over the last day of the
    // table, so day 25 multiplies them by 1.09 to the fifth, about 1.54.
    for (const Case& c :
         {Case{21, 45, 2, last.maxEnemyPack}, Case{25, 60, 2, std::min(last.maxEnemyPack + 10, 70)},
          Case{30, 60, 3, std::min(last.maxEnemyPack + 20, 70)}}) {
        SCOPED_TRACE(c.day);
        SetDay(c.day);
        EXPECT_EQ(stats->configWave.waveTime, c.waveTime);
        EXPECT_EQ(stats->configWave.heroPieceDrop, c.heroPieceDrop);
        EXPECT_EQ(stats->configWave.maxEnemyPack, c.packs);
        EXPECT_FLOAT_EQ(stats->configWave.hpMul,
                        std::pow(1.09f, static_cast<float>(c.day - 20)) * last.hpMul);
        spawner->StartWave();
        const auto isEndless = [&](const std::vector<EnemySpawnSet>* sets) {
            // Compares addresses, not contents: the spawner has to point into the shipped endless
            // tables, and an equal copy elsewhere would not count.
            return std::any_of(spawns.lstEndlessSpawnSet.begin(), spawns.lstEndlessSpawnSet.end(),
                               [&](const WaveSpawnSet& t) { return &t.lstSpawnSet == sets; });
        };
        EXPECT_TRUE(isEndless(spawner->currentWaveSets));
        spawner->EndWave();
    }
}

TEST_F(EnemySpawnerTest, TheSameSeedSendsTheSameEnemiesToTheSamePlaces) {
    // Build starts a new world from the seed, so nothing of the previous run reaches the next. The
    // result keeps the order of the active list, so the order of arrival is compared along with
    // kinds and places.
    const auto play = [this](uint64_t seed) {
        Build(seed);
        SetDay(8);
        spawner->StartWave();
        Seconds(15.0f);
        std::vector<std::pair<std::string, Vector3>> seen;
        for (const Enemy* e : spawner->listActiveEnemy)
            seen.emplace_back(e->EnemyId(), e->transform().position());
        return seen;
    };
    const auto first = play(7);
    // Without this, two empty lists would pass as equal.
    EXPECT_GE(first.size(), 10u);
    EXPECT_EQ(play(7), first);
    EXPECT_NE(play(8), first);
}

TEST_F(EnemySpawnerTest, TheEndOfTheDayClearsItWithoutRewards) {
    SetDay(3);
    spawner->StartWave();
    Seconds(10.0f);
    ASSERT_GT(spawner->CurrentEnemy(), 0);
    // There must be marks still blinking here, or the check after EndWave that they bring no enemy
    // would prove nothing.
    ASSERT_GT(Marks(), 0u);
    run->State = GameState::Pause;
    const int deaths = CountEvents(Constant::ON_ENEMY_DIE, [&] { spawner->EndWave(); });
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(spawner->CurrentEnemy(), 0);
    EXPECT_EQ(stats->CurrentKill(), 0);
    Seconds(10.0f);
    EXPECT_EQ(spawner->CurrentEnemy(), 0) << "blinking marks only go, and no pack follows";
    EXPECT_EQ(Marks(), 0u);
}

TEST_F(EnemySpawnerTest, ClearedEnemiesAreReusedTheNextDay) {
    const Template& slime = Shipped("Slime");
    std::set<Enemy*> first;
    for (int i = 0; i < 3; ++i) first.insert(SpawnAt(slime, {static_cast<float>(i), 5.0f, 0.0f}));
    const size_t objects = scene().objectCount();
    spawner->EndWave();
    spawner->StartWave();
    std::set<Enemy*> second;
    for (int i = 0; i < 3; ++i) second.insert(SpawnAt(slime, {5.0f, static_cast<float>(i), 0.0f}));
    // Sets of addresses: the same three objects have to come back, in whatever order the pool
    // hands them out.
    EXPECT_EQ(second, first);
    EXPECT_LE(scene().objectCount(), objects + 1) << "only the day's food-can mark is new";
    // A reused enemy starts with full hit points, not with what its last life left it.
    for (Enemy* e : second) EXPECT_FLOAT_EQ(e->CurrentHp(), e->MaxHP());
}

TEST_F(EnemySpawnerTest, FoodCansAreAnnouncedEveryEightSecondsOrSoonerWithTheBonus) {
    scene().RegisterTemplate(Template("CanMark", [](Scene& s) {
        GameObject* go = s.CreateGameObject("CanMark");
        go->AddComponent<CanMarkProbe>();
        return go;
    }));
    // Set before StartWave, which puts down the first mark at once.
    spawner->foodCanSpawnMark = "CanMark";
    spawner->StartWave();
    EXPECT_EQ(CanMarkProbe::spawned, 1) << "the first one comes with the day";
    // Marks come at 0, 8 and 16 seconds, which makes three.
    Seconds(16.5f);
    EXPECT_EQ(CanMarkProbe::spawned, 3);
    spawner->EndWave();
    // A bonus of 100 halves the wait to 4 seconds. The second day adds marks at 0, 4 and 8
    // seconds, taking the count from 3 to 6.
    stats->FoodIncrease.Setvalue(100.0f);
    spawner->StartWave();
    Seconds(8.5f);
    EXPECT_EQ(CanMarkProbe::spawned, 6);
    spawner->EndWave();
    Seconds(20.0f);
    EXPECT_EQ(CanMarkProbe::spawned, 6) << "the chain ends with the day";
}

TEST_F(EnemySpawnerTest, BossesComeEveryFifthDayFromDayTenAndTwiceFromDayThirty) {
    // The spawner is given a pointer to this table, so it is declared outside the loop and
    // outlives each day that uses it.
    DataSpawn withBoss = ::Shipped().data.dataSpawn;
    withBoss.lstBoss = {"Golem"};
    for (const auto& [day, bosses] : std::map<int, size_t>{{5, 0}, {10, 1}, {25, 1}, {30, 2}, {31, 0}}) {
        SCOPED_TRACE(day);
        Build(SEED);
        SetDay(day);
        spawner->dataSpawn = &withBoss;
        spawner->StartWave();
        // No frame has run since StartWave and the first ordinary pack waits one interval, so the
        // marks present are the bosses' alone.
        EXPECT_EQ(Marks(), bosses);
    }
    Build(SEED);
    SetDay(10);
    spawner->StartWave();
    EXPECT_EQ(Marks(), 1u);
    Seconds(2.1f);
    ASSERT_EQ(spawner->CurrentBoss(), 1) << "the shipped boss arrives once its mark has blinked";
    spawner->EndWave();
    EXPECT_EQ(spawner->CurrentBoss(), 0) << "a boss still alive leaves with the day";
    EXPECT_TRUE(errors.empty());
}

}  // namespace
