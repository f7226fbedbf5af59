/*
 * Tests how Input queues injected pointer and key events and hands them to listeners when Dispatch
 * runs. The fixture registers two recorders that append to one shared log, so a single vector
 * comparison checks who was called, in what order and with which coordinates. A listener's return
 * value steers the routing: true consumes the event, and the onPointer lambda lets a test choose
 * that answer. Tests inject first, dispatch next, and then compare the log and the polled state.
 * The last two do without the fixture, to control the lifetime of an Input and to go through
 * Engine::Frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/InputListener.h"

namespace {

const char* PhaseName(PointerPhase phase) {
    switch (phase) {
        case PointerPhase::Down:
            return "down";
        case PointerPhase::Move:
            return "move";
        case PointerPhase::Up:
            return "up";
    }
    // Reached only by a phase with no case above; it gives the log a visible mark instead of
    // letting the function end without a value.
    return "?";
}

// Writes "tag:phase#id@x,y" for pointers and "tag:key+"/"tag:key-" for keys into a shared log.
class Recorder : public InputListener {
public:
    Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}

    bool OnPointerEvent(const PointerEvent& e) override {
        // Coordinates are cut to whole numbers, so 100.0f is logged as 100 and 10.7f would be
        // logged as 10. Positions that differ only in their fraction look alike in the log.
        log_.push_back(tag_ + ":" + PhaseName(e.phase) + "#" + std::to_string(e.pointerId) + "@" +
                       std::to_string(static_cast<int>(e.position.x)) + "," +
                       std::to_string(static_cast<int>(e.position.y)));
        // The whole event is kept too, because the log leaves out fields such as pressPosition and
        // delta.
        last = e;
        // Calling an empty std::function throws, so a recorder without a callback declines the
        // event instead.
        return onPointer ? onPointer(e) : false;
    }
    bool OnKeyEvent(const KeyEvent& e) override {
        log_.push_back(tag_ + ":" + std::string(e.key) + (e.phase == KeyPhase::Down ? "+" : "-"));
        return consumeKeys;
    }

    std::function<bool(const PointerEvent&)> onPointer;
    bool consumeKeys = false;
    PointerEvent last;

private:
    // Held by reference, so the vector must outlive the recorder. Sharing it is what makes the
    // order of calls between recorders visible.
    std::vector<std::string>& log_;
    std::string tag_;
};

using Log = std::vector<std::string>;

class InputTest : public ::testing::Test {
protected:
    // Member order matters here: both recorders refer to log, so it is built first, and
    // destruction in reverse order removes the recorders while input still exists.
    Log log;
    Input input;
    Recorder ui{log, "ui"};
    Recorder world{log, "world"};

    void SetUp() override {
        // The UI consumes only what lands on its panel, the top 200 canvas units.
        ui.onPointer = [](const PointerEvent& e) {
            // Only a down at y 200 or below the panel's edge is declined. A down at y 50 is
            // consumed and one at y 900 is passed on, while a move or up that gets here is
            // consumed wherever it lands.
            return e.phase != PointerPhase::Down || e.position.y < 200;
        };
        world.onPointer = [](const PointerEvent&) { return true; };
        // The world is registered first although it must be asked second, so routing by
        // registration order instead of priority would show up in the logs.
        input.AddListener(world, Input::WORLD_PRIORITY);
        input.AddListener(ui, Input::UI_PRIORITY);
    }
    void Tap(int id, float x, float y) {
        input.InjectPointer(PointerPhase::Down, id, x, y);
        input.InjectPointer(PointerPhase::Up, id, x, y);
    }
};

// The tap at y 50 is consumed by ui, so world sees neither half of it. For the tap at y 900 ui
// declines the down and world consumes it; the up then goes straight to world, although ui would
// have accepted it.
TEST_F(InputTest, HigherPriorityConsumesFirstWhateverTheRegistrationOrder) {
    Tap(0, 100, 50);
    Tap(0, 100, 900);
    EXPECT_TRUE(log.empty()) << "nothing is delivered before Dispatch";
    input.Dispatch();
    EXPECT_EQ(log, (Log{"ui:down#0@100,50", "ui:up#0@100,50", "ui:down#0@100,900", "world:down#0@100,900",
                        "world:up#0@100,900"}));
}

TEST_F(InputTest, CapturedPointerKeepsItsListenerAndReportsPressAndDelta) {
    input.InjectPointer(PointerPhase::Down, 3, 300, 900);
    input.InjectPointer(PointerPhase::Move, 3, 310, 100);  // drags over the UI panel
    input.InjectPointer(PointerPhase::Up, 3, 320, 120);
    input.Dispatch();
    EXPECT_EQ(log, (Log{"ui:down#3@300,900", "world:down#3@300,900", "world:move#3@310,100",
                        "world:up#3@320,120"}));
    EXPECT_EQ(world.last.pressPosition, (Vector2{300, 900}));
    // Delta is measured from the previous event, not from the press: (320, 120) minus (310, 100)
    // gives (10, 20), whereas the way from the press would be (20, -780).
    EXPECT_EQ(world.last.delta, (Vector2{10, 20}));
    EXPECT_FALSE(input.IsPointerDown(3));
}

// After its down each finger moves into the other's area, finger 1 to y 900 and finger 2 to y 60.
// Both moves still reach the listener that took the down, so the captor is kept per pointer id.
TEST_F(InputTest, FingersAreRoutedIndependently) {
    input.InjectPointer(PointerPhase::Down, 1, 10, 50);   // on the panel
    input.InjectPointer(PointerPhase::Down, 2, 10, 800);  // on the arena
    input.InjectPointer(PointerPhase::Move, 1, 20, 900);
    input.InjectPointer(PointerPhase::Move, 2, 30, 60);
    input.Dispatch();
    EXPECT_EQ(log, (Log{"ui:down#1@10,50", "ui:down#2@10,800", "world:down#2@10,800", "ui:move#1@20,900",
                        "world:move#2@30,60"}));
    // A fatal check, because the next two lines dereference what FindPointer returns. Neither
    // finger has had an up, so both still count as active.
    ASSERT_EQ(input.activePointers().size(), 2u);
    EXPECT_EQ(input.FindPointer(1)->captor, &ui);
    EXPECT_EQ(input.FindPointer(2)->position, (Vector2{30, 60}));
}

TEST_F(InputTest, UncapturedPointerIsRoutedLikeItsDownAndHoverIsDropped) {
    // World now declines the down, and ui does the same at y 700, so the pointer gets no captor.
    // Its move is offered by priority again, and ui takes it before world is asked.
    world.onPointer = [](const PointerEvent& e) { return e.phase != PointerPhase::Down; };
    input.InjectPointer(PointerPhase::Move, 0, 5, 5);  // mouse hover: no button held
    input.InjectPointer(PointerPhase::Down, 0, 500, 700);
    input.InjectPointer(PointerPhase::Move, 0, 510, 700);
    input.Dispatch();
    EXPECT_EQ(log, (Log{"ui:down#0@500,700", "world:down#0@500,700", "ui:move#0@510,700"}))
        << "the UI consumes every move, and the pointer has no captor to keep it for the world";
}

// The second down for pointer 0 comes without an up in between. World, the captor, is first sent
// an up at the last known position (110, 900), not at the new one; only then is the new down
// routed, this time to ui.
TEST_F(InputTest, DownWithoutUpReleasesThePreviousPressFirst) {
    input.InjectPointer(PointerPhase::Down, 0, 100, 900);
    input.InjectPointer(PointerPhase::Move, 0, 110, 900);
    input.InjectPointer(PointerPhase::Down, 0, 50, 50);
    input.Dispatch();
    EXPECT_EQ(log, (Log{"ui:down#0@100,900", "world:down#0@100,900", "world:move#0@110,900",
                        "world:up#0@110,900", "ui:down#0@50,50"}));
    EXPECT_EQ(input.FindPointer(0)->captor, &ui);
}

// The key goes in as "W", is polled in either case and is logged as "w". Edge queries answer only
// for the dispatch that delivered the event, so the second Dispatch, with nothing queued, clears
// GetKeyDown while IsKeyHeld stays true.
TEST_F(InputTest, KeysAreHeldUntilUpAndDownOnlyDuringTheirFrame) {
    input.InjectKey(KeyPhase::Down, "W");
    EXPECT_FALSE(input.IsKeyHeld("w")) << "state changes when the event is delivered";
    input.Dispatch();
    EXPECT_TRUE(input.IsKeyHeld("w"));
    EXPECT_TRUE(input.GetKeyDown("W"));
    EXPECT_FALSE(input.GetKeyUp("w"));
    input.Dispatch();
    EXPECT_TRUE(input.IsKeyHeld("w"));
    EXPECT_FALSE(input.GetKeyDown("w"));
    input.InjectKey(KeyPhase::Up, "w");
    input.Dispatch();
    EXPECT_FALSE(input.IsKeyHeld("w"));
    EXPECT_TRUE(input.GetKeyUp("w"));
    EXPECT_FALSE(input.IsKeyHeld("never-pressed"));
    EXPECT_EQ(log, (Log{"ui:w+", "world:w+", "ui:w-", "world:w-"}));
}

// What a poll after each dispatch sees of "q": held, went down, went up.
struct KeyFrame {
    bool held;
    bool down;
    bool up;
    bool operator==(const KeyFrame&) const = default;
};

// One dispatch applies at most one edge of a given key. A down and an up injected together
// therefore need two: the first shows held and down, the second shows only up. Two taps need four
// dispatches in the same way.
TEST_F(InputTest, KeyEdgesBetweenTwoFramesAreSpreadOverFramesSoNoPressIsLost) {
    struct Case {
        const char* name;
        std::vector<KeyPhase> betweenFrames;
        std::vector<KeyFrame> seen;
    };
    const std::vector<Case> cases{
        {"quick tap", {KeyPhase::Down, KeyPhase::Up}, {{true, true, false}, {false, false, true}}},
        {"two taps",
         {KeyPhase::Down, KeyPhase::Up, KeyPhase::Down, KeyPhase::Up},
         {{true, true, false}, {false, false, true}, {true, true, false}, {false, false, true}}},
        {"lone press", {KeyPhase::Down}, {{true, true, false}, {true, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (KeyPhase phase : c.betweenFrames) input.InjectKey(phase, "q");
        for (const KeyFrame& expected : c.seen) {
            input.Dispatch();
            EXPECT_EQ((KeyFrame{input.IsKeyHeld("q"), input.GetKeyDown("q"), input.GetKeyUp("q")}), expected);
        }
        // One Input serves all the cases, so the key is left released for the next one. Only the
        // lone press still holds it at this point.
        input.InjectKey(KeyPhase::Up, "q");
        input.Dispatch();
    }
}

// The release of q cannot share a frame with its press, so it waits, while the press of w queued
// behind it goes through. In the next dispatch the waiting release still comes before the later
// release of w.
TEST_F(InputTest, AHeldBackKeyEdgeDelaysOnlyItsOwnKey) {
    input.InjectKey(KeyPhase::Down, "q");
    input.InjectKey(KeyPhase::Up, "q");
    input.InjectKey(KeyPhase::Down, "w");
    input.Dispatch();
    EXPECT_EQ(log, (Log{"ui:q+", "world:q+", "ui:w+", "world:w+"}));
    input.InjectKey(KeyPhase::Up, "w");
    input.Dispatch();
    EXPECT_EQ(log, (Log{"ui:q+", "world:q+", "ui:w+", "world:w+", "ui:q-", "world:q-", "ui:w-", "world:w-"}))
        << "the held-back release keeps its place before later events";
}

// Consuming a key stops its delivery to world but does not hide it from polling. KeyEvent::BACK is
// the name "escape" in both the log and the query.
TEST_F(InputTest, ConsumedBackKeyStopsAtTheTopListenerButStillCountsAsPressed) {
    ui.consumeKeys = true;
    input.InjectKey(KeyPhase::Down, KeyEvent::BACK);
    input.Dispatch();
    EXPECT_EQ(log, (Log{"ui:escape+"}));
    EXPECT_TRUE(input.GetKeyDown("escape"));
}

// Covers both ends of the length rule: an empty name and one that is a single character longer
// than MAX_KEY_NAME.
TEST_F(InputTest, RefusedKeyNamesAreNotQueued) {
    input.InjectKey(KeyPhase::Down, "");
    input.InjectKey(KeyPhase::Down, std::string(Input::MAX_KEY_NAME + 1, 'x'));
    input.Dispatch();
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, EventsInjectedDuringDispatchWaitForTheNextOne) {
    ui.onPointer = [this](const PointerEvent& e) {
        // The up is injected from inside the delivery of its own down. Only a down injects, so the
        // exchange ends after one round instead of feeding itself.
        if (e.phase == PointerPhase::Down) input.InjectPointer(PointerPhase::Up, e.pointerId, 0, 0);
        return true;
    };
    input.InjectPointer(PointerPhase::Down, 0, 1, 1);
    input.Dispatch();
    EXPECT_EQ(log, (Log{"ui:down#0@1,1"}));
    input.Dispatch();
    EXPECT_EQ(log, (Log{"ui:down#0@1,1", "ui:up#0@0,0"}));
}

// Ui runs first and removes world while the down is still on its way there. The callback runs
// again for the up, so RemoveListener must also accept a listener that is already gone.
TEST_F(InputTest, ListenerRemovedDuringDispatchIsNeverCalledAgain) {
    ui.onPointer = [this](const PointerEvent&) {
        input.RemoveListener(world);
        return false;
    };
    Tap(0, 100, 900);
    input.Dispatch();
    EXPECT_EQ(log, (Log{"ui:down#0@100,900", "ui:up#0@100,900"}));
}

// Ui consumes the down, yet it is no longer registered when a captor would be set, so the captor
// stays null. The move is then routed by priority and reaches world, which never saw the down.
TEST_F(InputTest, ListenerThatRemovesItselfWhileConsumingDoesNotCapture) {
    ui.onPointer = [this](const PointerEvent&) {
        input.RemoveListener(ui);
        return true;
    };
    input.InjectPointer(PointerPhase::Down, 0, 10, 10);
    input.InjectPointer(PointerPhase::Move, 0, 20, 20);
    input.Dispatch();
    EXPECT_EQ(log, (Log{"ui:down#0@10,10", "world:move#0@20,20"}));
    EXPECT_EQ(input.FindPointer(0)->captor, nullptr);
}

// The joystick consumes the down after ui declines it, and so becomes the captor. Once it is
// destroyed, the move and up are not rerouted to ui or world, unlike for a pointer that never had
// a captor, but the up still clears the pressed state.
TEST_F(InputTest, DestroyedCaptorDropsTheRestOfItsPointer) {
    auto joystick = std::make_unique<Recorder>(log, "joy");
    joystick->onPointer = [](const PointerEvent&) { return true; };
    input.AddListener(*joystick, 50);
    input.InjectPointer(PointerPhase::Down, 0, 10, 900);
    input.Dispatch();
    joystick.reset();
    input.InjectPointer(PointerPhase::Move, 0, 20, 900);
    input.InjectPointer(PointerPhase::Up, 0, 20, 900);
    input.Dispatch();
    EXPECT_EQ(log, (Log{"ui:down#0@10,900", "joy:down#0@10,900"}));
    EXPECT_FALSE(input.IsPointerDown(0));
}

// Late is added during the first down and misses that event, but its higher priority puts it first
// from the up onwards. It consumes the second down, so ui is not called again and AddListener runs
// just once.
TEST_F(InputTest, ListenerAddedDuringDispatchJoinsFromTheNextEvent) {
    Recorder late(log, "late");
    late.onPointer = [](const PointerEvent&) { return true; };
    ui.onPointer = [&](const PointerEvent& e) {
        if (e.phase == PointerPhase::Down) input.AddListener(late, 200);
        return false;
    };
    world.onPointer = [](const PointerEvent&) { return false; };
    Tap(0, 1, 1);
    Tap(1, 2, 2);
    input.Dispatch();
    EXPECT_EQ(
        log, (Log{"ui:down#0@1,1", "world:down#0@1,1", "late:up#0@1,1", "late:down#1@2,2", "late:up#1@2,2"}));
}

// The inner scope destroys the input while survivor is still registered, the reverse of the
// fixture's order. What is tested happens after SUCCEED, when survivor's own destructor runs at
// the end of the test.
TEST(InputLifetimeTest, ListenerOutlivingItsInputIsSafe) {
    Log log;
    Recorder survivor(log, "s");
    {
        Input input;
        input.AddListener(survivor, 0);
    }
    SUCCEED() << "the listener's destructor must not touch the destroyed input (ASan checks)";
}

// No Dispatch is called here, so Frame must run it. The second Frame ends the down edge and leaves
// the key held.
TEST(InputLifetimeTest, EngineFrameDispatchesBeforeUpdates) {
    Engine engine;
    engine.input().InjectKey(KeyPhase::Down, "space");
    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(engine.input().GetKeyDown("space"));
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(engine.input().GetKeyDown("space"));
    EXPECT_TRUE(engine.input().IsKeyHeld("space"));
}

}  // namespace
