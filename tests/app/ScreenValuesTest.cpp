/*
 * Reads the game's state through named values and calls, as a tester at the console would, and
 * compares the answers with the world itself. The first test follows the screens through a pause;
 * the rest share a fixture with a run in progress and exercise the spawner. Values are registered
 * by name first and looked up at the moment of asking, so each count reflects the world as it
 * stands then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameValues.h"
#include "app/NamedValues.h"
#include "enemies/Boss.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyPool.h"
#include "enemies/EnemyZoneDamage.h"
#include "screens/UIBase.h"
#include "screens/UIManager.h"
#include "services/Helper.h"
#include "support/TestWorld.h"

namespace {

// A name that cannot be read is reported as a failure under that name, but the test carries on.
std::string Value(const NamedValues& values, const std::string& name) {
    std::string out;
    EXPECT_TRUE(values.Get(name, out)) << name;
    return out;
}

// What a tester reads to know where the game is: every screen shown, and the gameplay screens in the
// order they opened.
TEST(ScreenValuesTest, NameTheShownScreensAndTheGameplayStack) {
    TestWorld world;
    NamedValues values;
    GameValues::Register(values);
    world.StartRun();
    world.Step(30);
    EXPECT_EQ(Value(values, "UIManager.shown"), R"(["UIInGame"])");
    EXPECT_EQ(Value(values, "UIManager.currentGameUI"), "[]");

    UIManager::Instance()->PauseGame();
    world.Step(30);
    EXPECT_EQ(Value(values, "UIManager.shown"), R"(["UIInGame","UIPauseInGame"])");
    EXPECT_EQ(Value(values, "UIManager.currentGameUI"), R"(["UIPauseInGame"])");
}

// The spawner's values and calls, on a run in its first day.
class SpawnValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameValues::Register(values);
        world.StartRun();
    }
    std::string Call(const std::string& name, const std::string& id) {
        const std::vector<std::string> args{id};
        return values.Invoke(name, args);
    }
    int Count(const std::string& name) { return std::stoi(Value(values, name)); }
    Vector3 PlayerAt() { return world.player().transform().position(); }

    TestWorld world;
    NamedValues values;
};

TEST_F(SpawnValuesTest, SpawnCallsPutTheKindThreeUnitsRightOfThePlayerAtOnce) {
    struct Case {
        const char* call;
        const char* id;
        bool boss;
    };
    // One ordinary enemy and one boss go through the same checks. A boss raises both counts, while
    // an ordinary enemy raises only the enemy count.
    for (const Case& c : {Case{"EnemySpawner.SpawnEnemy", "Spitter", false},
                          Case{"EnemySpawner.SpawnBoss", "Boss_Predator", true}}) {
        SCOPED_TRACE(c.id);
        // The run may already have enemies of its own, so the counts are taken before the call and
        // only the difference is checked.
        const int enemies = Count("EnemySpawner.CurrentEnemy");
        const int bosses = Count("EnemySpawner.CurrentBoss");
        ASSERT_EQ(Call(c.call, c.id), "ok");
        EXPECT_EQ(Count("EnemySpawner.CurrentEnemy"), enemies + 1);
        EXPECT_EQ(Count("EnemySpawner.CurrentBoss"), bosses + (c.boss ? 1 : 0));
        // A new enemy is appended to the active list, so the last entry is the one just spawned.
        const Enemy* spawned = world.spawner().listActiveEnemy.back();
        EXPECT_EQ(spawned->EnemyId(), c.id);
        EXPECT_EQ(dynamic_cast<const Boss*>(spawned) != nullptr, c.boss);
        EXPECT_TRUE(spawned->IsAlive()) << "initialised, not announced by a mark";
        EXPECT_GT(spawned->CurrentHp(), 0.0f);
        EXPECT_FLOAT_EQ(spawned->transform().position().x, PlayerAt().x + 3.0f);
        EXPECT_FLOAT_EQ(spawned->transform().position().y, PlayerAt().y);
    }
}

TEST_F(SpawnValuesTest, ASpawnBesideThePlayerAtTheMapsEdgeStaysInTheMap) {
    // Clamping a point far outside gives the map's far corner. Three units to the right of it
    // would lie beyond the edge, so the spawn is expected to keep the corner's x.
    const Vector2 corner = world.map().ClampInMap({1000.0f, 1000.0f});
    world.player().transform().SetPosition({corner.x, corner.y, 0.0f});
    ASSERT_EQ(Call("EnemySpawner.SpawnEnemy", "Boar"), "ok");
    EXPECT_FLOAT_EQ(world.spawner().listActiveEnemy.back()->transform().position().x, corner.x);
}

TEST_F(SpawnValuesTest, SpawnCallsNameTheIdTheyRefuse) {
    const int enemies = Count("EnemySpawner.CurrentEnemy");
    struct Case {
        const char* call;
        const char* id;
    };
    // The cases cover an id that does not exist, a boss asked for as an enemy, an enemy asked for
    // as a boss, and a template that is a bullet and no enemy at all.
    for (const Case& c :
         {Case{"EnemySpawner.SpawnEnemy", "Nobody"}, Case{"EnemySpawner.SpawnBoss", "Nobody"},
          Case{"EnemySpawner.SpawnEnemy", "Boss_Rhino"}, Case{"EnemySpawner.SpawnBoss", "Boar"},
          Case{"EnemySpawner.SpawnEnemy", "EBullet_Acid"}}) {
        const std::string answer = Call(c.call, c.id);
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(answer.rfind("error: ", 0), 0u) << c.call << " " << c.id << " -> " << answer;
        EXPECT_NE(answer.find(c.id), std::string::npos) << answer;
    }
    EXPECT_EQ(values.Invoke("EnemySpawner.SpawnBoss", {}).rfind("error: usage: ", 0), 0u);
    // A refused call must leave nothing behind in the world.
    EXPECT_EQ(Count("EnemySpawner.CurrentEnemy"), enemies);
}

TEST_F(SpawnValuesTest, BulletAndZoneValuesCountTheLiveOnes) {
    EXPECT_EQ(Count("EnemySpawner.EnemyBullets"), 0);
    EXPECT_EQ(Count("EnemySpawner.Zones"), 0);
    // Both objects are placed six units above the player, and the bullet is sent further up, away
    // from the player.
    const Vector3 away = PlayerAt() + Vector3{0.0f, 6.0f, 0.0f};
    EnemyPool::SpawnEnemyBullet(*world.scene().FindTemplate("EBullet_Acid"), away)
        ->InitBullet(1.0f, 1.0f, nullptr, {0.0f, 1.0f});
    Helper::Spawn<EnemyZoneDamage>(*world.scene().FindTemplate("Zone_Slam"), away, nullptr)
        ->InitKillZone(nullptr, 1.0f, 0.5f, 1.0f, 0.0f, false);
    EXPECT_EQ(Count("EnemySpawner.EnemyBullets"), 1);
    EXPECT_EQ(Count("EnemySpawner.Zones"), 1);
    // Sixty steps are long enough for the zone to strike and drop out of the count, while the
    // bullet is still in flight.
    world.Step(60);
    EXPECT_EQ(Count("EnemySpawner.Zones"), 0) << "a zone that has struck is no longer counted";
    EXPECT_EQ(Count("EnemySpawner.EnemyBullets"), 1);
}

}  // namespace
