/*
 * Runs a table of game events and checks that everything each one writes reaches the preference
 * store in one commit. The fixture puts a recording store into the engine before launch; the test
 * then prepares the event, forgets the commits so far, acts, and looks at what was recorded.
 */
#include "ScreenWorld.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/Constant.h"
#include "game/GameManager.h"
#include "profile/CharacterController.h"
#include "screens/PopupLuckyWheel.h"
#include "stats/StatsController.h"
#include "support/CommitRecorder.h"

namespace {

// Declared ahead because the callbacks in GameEvent take the fixture, while the fixture needs
// GameEvent as its parameter type.
class OneCommitPerEventTest;

// One event of the game that changes the stored values: whatever it writes must reach the store as a
// single commit, so that a process dying half-way leaves either all of it or none.
struct GameEvent {
    // Also becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::function<void(OneCommitPerEventTest&)> prepare;
    std::function<void(OneCommitPerEventTest&)> act;
    // Keys that must be in the commit; further keys in it do not fail the test.
    std::set<std::string> keys;
};

// GoogleTest finds this by its name and prints the event with it, instead of dumping the object's
// bytes.
void PrintTo(const GameEvent& event, std::ostream* out) {
    *out << event.name;
}

// The using lines make these members public, since the lambdas in the table are not members of the
// fixture.
class OneCommitPerEventTest : public ScreenWorld, public testing::WithParamInterface<GameEvent> {
public:
    using ScreenWorld::canvas;
    using ScreenWorld::manager;
    using ScreenWorld::Seconds;
    using ScreenWorld::world;

    OneCommitPerEventTest() {
        auto store = std::make_unique<CommitRecorder>();
        // The plain pointer is taken before the engine receives ownership, and launching comes
        // last so that it already works on the recording store.
        recorder = store.get();
        world.engine().SetPrefStores(std::move(store), nullptr);
        LaunchPastOverlays();
    }

    // Into day 2 of a run, so that a saved run exists.
    void PlayIntoDayTwo() {
        world.run().StartGame(false);
        for (int i = 0; i < 5; ++i) world.stats().AddKill();
        world.run().StartWave();
        ASSERT_TRUE(world.engine().prefs().HasKey(Constant::DATA_INGAME()));
    }

    CommitRecorder* recorder = nullptr;
};

TEST_P(OneCommitPerEventTest, StoresItsWritesInOneCommit) {
    const GameEvent& event = GetParam();
    event.prepare(*this);
    // Drops what launch and preparation stored, so only the event's own commits are counted.
    recorder->commits.clear();
    event.act(*this);
    ASSERT_EQ(recorder->commits.size(), 1u);
    for (const std::string& key : event.keys) EXPECT_TRUE(recorder->commits[0].contains(key)) << key;
}

const GameEvent EVENTS[] = {
    {"RunEnd",
     [](OneCommitPerEventTest& t) { t.PlayIntoDayTwo(); },
     [](OneCommitPerEventTest& t) { t.world.run().EndGame(); },
     {Constant::PLAYER_DATA(), Constant::DATA_INGAME()}},
    {"SkippedSavedRun",
     [](OneCommitPerEventTest& t) { t.PlayIntoDayTwo(); },
     [](OneCommitPerEventTest& t) { t.world.stats().BankRun(); },
     {Constant::PLAYER_DATA(), Constant::DATA_INGAME()}},
    {"ContinuedRunStart",
     [](OneCommitPerEventTest& t) { t.PlayIntoDayTwo(); },
     [](OneCommitPerEventTest& t) { t.world.run().StartGame(false); },
     {Constant::PLAYER_DATA(), Constant::DATA_INGAME()}},
    {"CharacterUpgrade",
     [](OneCommitPerEventTest& t) { t.world.player().AddHeroPiece(100000); },
     [](OneCommitPerEventTest&) { CharacterController::Instance()->UpgradeCharacter(); },
     {Constant::PLAYER_DATA()}},
    {"DailyGift",
     [](OneCommitPerEventTest& t) {
         DataPlayer& profile = t.world.player().PLayerData();
         // Index 0 is day 1. With it received and today set to 2, the Day2 button holds the gift
         // that is due.
         profile.dailyLoginReceived[0] = true;
         profile.dailyLoginToDay = 2;
         t.manager->OpenPopupDailyLogin();
         t.Seconds(UIBase::SHOW_SECONDS);
     },
     [](OneCommitPerEventTest& t) { ASSERT_TRUE(t.canvas->Press("PopupDailyLogin/Day2")); },
     {Constant::PLAYER_DATA()}},
    {"FreeWheelSpin",
     [](OneCommitPerEventTest& t) {
         t.manager->OpenPopupLuckyWheel();
         t.Seconds(UIBase::SHOW_SECONDS);
         // The press belongs to the preparation, so the commit being counted is the one made while
         // the wheel rolls to its end.
         ASSERT_TRUE(t.canvas->Press("PopupLuckyWheel/btnFree"));
     },
     [](OneCommitPerEventTest& t) {
         t.Seconds(dynamic_cast<PopupLuckyWheel&>(*t.manager->popupLuckyWheel).timeRoll + 0.1f);
     },
     {Constant::PLAYER_DATA()}},
};

// Gives names such as Events/OneCommitPerEventTest.StoresItsWritesInOneCommit/RunEnd, so one event
// can be run by itself.
INSTANTIATE_TEST_SUITE_P(Events, OneCommitPerEventTest, testing::ValuesIn(EVENTS),
                         [](const testing::TestParamInfo<GameEvent>& info) { return info.param.name; });

}  // namespace
