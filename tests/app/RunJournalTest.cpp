/*
 * Drives a journal beside a live game world and checks the run record it hands back. The journal
 * is not told of kills or bosses: it looks at the world each time it is watched, so the tests
 * change the world and then watch it. Finishing returns the record and leaves the journal ready
 * for another run. The last test takes such a record through a JSON file and back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DayWorld.h"
#include "app/RunJournal.h"
#include "enemies/Boss.h"
#include "enemies/EnemyPool.h"
#include "enemies/EnemySpawner.h"
#include "game/GameManager.h"
#include "player/Player.h"
#include "stats/IngameData.h"
#include "stats/StatsController.h"

namespace {

class RunJournalTest : public DayWorld {
protected:
    // The journal looks before the world steps, so it sees what the test has just changed before
    // the game can move on.
    void Watch(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            journal.Watch();
            world.Step();
        }
    }
    // Starting a wave moves the counter on by one, so it is first set to the day before: for day
    // 10 it is set to 9. Disposing of the spawns afterwards leaves the test in charge of which
    // enemies appear.
    void StartDay(int day) {
        world.stats().ingameData->currentWave = day - 1;
        world.run().StartWave();
        world.spawner().spawnDispose.Dispose();
    }
    Boss* SpawnBoss(const char* id) {
        const Template* t = world.scene().FindTemplate(id);
        EXPECT_NE(t, nullptr) << id;
        const Vector3 at = world.player().transform().position() + Vector3{12.0f, 9.0f, 0.0f};
        return t != nullptr ? EnemyPool::SpawnEnemy<Boss>(*t, at) : nullptr;
    }

    RunJournal journal;
};

TEST_F(RunJournalTest, CountsTheKillsOfEachDayAndTheStartWeapon) {
    Watch();
    for (int i = 0; i < 3; ++i) world.stats().AddKill();
    Watch();
    StartDay(2);
    // The journal has to see day 2 before the next kill, so that the kill is entered under the new
    // day and the list becomes 3, 1.
    Watch();
    world.stats().AddKill();
    Watch();
    const RunResult run = journal.Finish("died", 11, 1.5);
    EXPECT_EQ(run.character, "Char_1");
    EXPECT_EQ(run.startWeapon, "Wooden_Sword");
    EXPECT_EQ(run.dayKills, (std::vector<int>{3, 1}));
    EXPECT_EQ(run.kills, 4);
    EXPECT_EQ(run.seed, 11u);
    EXPECT_EQ(run.result, "died");
    EXPECT_TRUE(run.bosses.empty());
}

// A boss that falls and one that the day's end sends away both leave the spawner's list; only the
// first was killed.
TEST_F(RunJournalTest, TellsAKilledBossFromOneSentAwayWithTheDay) {
    StartDay(10);
    Boss* king = SpawnBoss("Boss_King");
    Boss* rhino = SpawnBoss("Boss_Rhino");
    ASSERT_TRUE(king != nullptr && rhino != nullptr);
    // Both bosses are watched while they are still alive, before either leaves the list.
    Watch();
    king->TakeDamage(king->MaxHP() * 2.0f, 0.0f, nullptr, false, false);
    Watch();
    world.spawner().EndWave();
    Watch();
    const RunResult run = journal.Finish("died", 1, 0.0);
    ASSERT_EQ(run.bosses.size(), 2u);
    EXPECT_EQ(run.bosses[0].boss, "Boss_King");
    EXPECT_EQ(run.bosses[0].day, 10);
    EXPECT_TRUE(run.bosses[0].killed);
    EXPECT_EQ(run.bosses[1].boss, "Boss_Rhino");
    EXPECT_FALSE(run.bosses[1].killed);
    EXPECT_EQ(world.stats().CurrentBossKill(), 1);
}

TEST_F(RunJournalTest, TheNextRunStartsAfresh) {
    Watch();
    world.stats().AddKill();
    Watch();
    journal.Finish("died", 1, 0.0);
    world.run().StartGame(false);
    world.spawner().spawnDispose.Dispose();
    Watch(2);
    const RunResult next = journal.Finish("day-limit", 2, 0.0);
    EXPECT_EQ(next.dayKills, (std::vector<int>{0}));
    EXPECT_EQ(next.kills, 0);
}

TEST_F(RunJournalTest, TheListIsWrittenWholeAndReadsBack) {
    Watch();
    world.stats().AddKill();
    // There is no watch between the kill and the finish, so the expected single kill must be
    // picked up by finishing itself.
    const std::vector<RunResult> runs = {journal.Finish("died", 3, 0.25)};
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("morvane-journal-" + std::to_string(::getpid()) + ".json");
    std::string error;
    ASSERT_TRUE(RunJournal::Write(runs, path.string(), error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".partial"));
    std::ifstream in(path);
    const nlohmann::json list = nlohmann::json::parse(in);
    ASSERT_TRUE(list.is_array() && list.size() == 1u);
    RunResult back;
    std::string problem;
    ASSERT_TRUE(FromJson(list.front(), back, problem)) << problem;
    EXPECT_EQ(back.dayKills, (std::vector<int>{1}));
    EXPECT_EQ(back.seed, 3u);
    std::filesystem::remove(path);
    // The folder does not exist, so writing must report failure and name the path in its error.
    EXPECT_FALSE(RunJournal::Write(runs, "/no/such/folder/run.json", error));
    EXPECT_NE(error.find("/no/such/folder/run.json"), std::string::npos) << error;
}

}  // namespace
