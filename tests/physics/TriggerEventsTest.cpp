/*
 * Tests the trigger events that a physics step sends to the behaviours of two overlapping objects.
 * Listeners append a line per event to the fixture's log, and each test compares the whole log of
 * a step, so order and missing events count as much as the events themselves. Many tests change
 * the world from inside a callback, by destroying, disabling or creating objects, to see what
 * becomes of pairs still waiting. The last groups check which callbacks a class is found to
 * override and that tearing down an engine stays silent.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTest.h"
#include "platform/Behaviour.h"

namespace {

// Writes each event as a line "listener event other" into a log it does not own, so the log must
// outlive the behaviour.
struct TriggerLog : Behaviour {
    explicit TriggerLog(std::vector<std::string>* out) : out_(out) {}
    void OnTriggerEnter2D(Collider2D& other) override {
        Write("enter", other);
        // The line is written before the hook runs, so whatever the hook causes appears after it
        // in the log.
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D& other) override { Write("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("exit", other); }
    void Write(const char* what, Collider2D& other) {
        out_->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
    std::vector<std::string>* out_;
    std::function<void(Collider2D&)> onEnter;
};

using Log = std::vector<std::string>;

class TriggerEventsTest : public PhysicsTest {
protected:
    // Enemies ignore each other, and bullets ignore bullets and the player. Tests can therefore
    // pile several of them on one spot and get only the pairs between bullets and enemies.
    TriggerEventsTest() {
        physics.collisionMatrix().SetLayersInteract(ENEMY, ENEMY, false);
        physics.collisionMatrix().SetLayersInteract(PLAYER_BULLET, PLAYER_BULLET, false);
        physics.collisionMatrix().SetLayersInteract(PLAYER_BULLET, PLAYER, false);
    }

    // Each call adds one more listener, so an object that is listened to twice writes its lines
    // twice.
    TriggerLog* Listen(Collider2D* c) { return c->gameObject().AddComponent<TriggerLog>(&log); }
    // A bullet is the trigger and an enemy is solid. Their radii add up to 0.15 + 0.4 = 0.55, the
    // distance up to which they overlap.
    CircleCollider2D* Bullet(const std::string& name, Vector2 at) {
        CircleCollider2D* c = AddCircle(name, at, 0.15f, PLAYER_BULLET, true);
        Listen(c);
        return c;
    }
    CircleCollider2D* Enemy(const std::string& name, Vector2 at) {
        CircleCollider2D* c = AddCircle(name, at, 0.4f, ENEMY);
        Listen(c);
        return c;
    }
    // Clearing first limits the result to this step and drops lines written by changes made in
    // between.
    Log StepLog() {
        log.clear();
        StepFrame();
        return log;
    }
};

TEST_F(TriggerEventsTest, EnterStayExitFollowTheOverlapAcrossSteps) {
    CircleCollider2D* bullet = Bullet("bullet", {0, 0});
    CircleCollider2D* enemy = Enemy("enemy", {3, 0});
    EXPECT_EQ(StepLog(), Log{});

    // 0.5 apart is within the 0.55 of both radii. The trigger's side is told first.
    MoveTo(enemy, {0.5f, 0});
    EXPECT_EQ(StepLog(), (Log{"bullet enter enemy", "enemy enter bullet"}));
    EXPECT_EQ(physics.triggerPairCount(), 1u);
    EXPECT_EQ(StepLog(), (Log{"bullet stay enemy", "enemy stay bullet"}));

    MoveTo(bullet, {0.2f, 0});
    EXPECT_EQ(StepLog(), (Log{"bullet stay enemy", "enemy stay bullet"})) << "moving inside keeps the pair";

    // Both move before the step, and only the places at the step count: the old pair ends with a
    // single exit on each side.
    MoveTo(enemy, {0.3f, 0});
    MoveTo(bullet, {5, 5});
    EXPECT_EQ(StepLog(), (Log{"bullet exit enemy", "enemy exit bullet"}));
    EXPECT_EQ(StepLog(), Log{});
    EXPECT_EQ(physics.triggerPairCount(), 0u);
}

TEST_F(TriggerEventsTest, TouchingCirclesOverlap) {
    // 0.25, 0.5 and 0.75 are exact as floats, so the circles touch without any rounding.
    Listen(AddCircle("bullet", {0, 0}, 0.25f, PLAYER_BULLET, true));
    Listen(AddCircle("enemy", {0.75f, 0}, 0.5f, ENEMY));
    EXPECT_EQ(StepLog(), (Log{"bullet enter enemy", "enemy enter bullet"}));
}

TEST_F(TriggerEventsTest, OnlyInteractingLayersPair) {
    struct Case {
        int triggerLayer;
        int otherLayer;
        bool pairs;
    };
    const Case cases[] = {{PLAYER, ENEMY, true},
                          {PLAYER_BULLET, ENEMY, true},
                          {ENEMY, ENEMY, false},
                          {PLAYER_BULLET, PLAYER, false}};
    Log expected;
    float x = 0;
    for (const Case& c : cases) {
        std::string name = std::to_string(c.triggerLayer) + "-" + std::to_string(c.otherLayer);
        Listen(AddCircle("t" + name, {x, 0}, 0.5f, c.triggerLayer, true));
        Listen(AddCircle("o" + name, {x, 0}, 0.5f, c.otherLayer));
        if (c.pairs)
            expected.insert(expected.end(), {"t" + name + " enter o" + name, "o" + name + " enter t" + name});
        // Cases stand 10 apart with radii of 0.5, so none can meet another.
        x += 10;
    }
    EXPECT_EQ(StepLog(), expected);
}

TEST_F(TriggerEventsTest, PairsNeedATriggerAndTwoTriggersPairOnce) {
    Listen(AddCircle("solidA", {0, 0}, 0.5f, PLAYER));
    Listen(AddCircle("solidB", {0.2f, 0}, 0.5f, ENEMY));
    // The same layers and distance as the solid pair, so the trigger flag alone makes the
    // difference.
    Listen(AddCircle("triggerA", {20, 0}, 0.5f, PLAYER, true));
    Listen(AddCircle("triggerB", {20.2f, 0}, 0.5f, ENEMY, true));
    EXPECT_EQ(StepLog(), (Log{"triggerA enter triggerB", "triggerB enter triggerA"}));
}

// A sweep through a crowd piled on the player meets hundreds at once, found cell by cell in the grid:
// they are still told in the order the colliders were enabled. The crowd is made from the top right
// down, against the grid's order.
TEST_F(TriggerEventsTest, AWideTriggerMeetsACrowdInEnableOrder) {
    constexpr int SIDE = 15;
    Log expected;
    for (int i = 0; i < SIDE * SIDE; ++i) {
        std::string name = "e";
        name += std::to_string(i);
        // The first enemy stands at (8.4, 8.4) and the last of the 225 at (0, 0). The farthest
        // centres are 5.9 from the sweep's, well within its radius of 8.
        const float x = static_cast<float>(SIDE - 1 - i % SIDE) * 0.6f;
        const float y = static_cast<float>(SIDE - 1 - i / SIDE) * 0.6f;
        AddCircle(name, {x, y}, 0.2f, ENEMY);
        expected.push_back(std::string("sweep enter ").append(name));
    }
    // Only the sweep has a listener, so the log holds one line for each enemy.
    Listen(AddCircle("sweep", {4.2f, 4.2f}, 8.0f, PLAYER, true));
    EXPECT_EQ(StepLog(), expected);
}

TEST_F(TriggerEventsTest, CollidersOfOneObjectNeverPair) {
    CircleCollider2D* circle = AddCircle("player", {0, 0}, 0.5f, PLAYER, true);
    // Both are overlapping triggers on a layer that interacts with itself, so sharing an object is
    // the one thing that keeps them apart.
    circle->gameObject().AddComponent<BoxCollider2D>(Vector2{1, 1})->SetIsTrigger(true);
    Listen(circle);
    EXPECT_EQ(StepLog(), Log{});
}

TEST_F(TriggerEventsTest, EveryLiveBehaviourOfBothObjectsHearsInComponentOrder) {
    Bullet("bullet", {0, 0});
    CircleCollider2D* enemy = Enemy("enemy", {0, 0});
    // This second listener is disabled and must stay silent; the two enemy lines expected below
    // come from the first and the third.
    Listen(enemy)->SetEnabled(false);
    TriggerLog* third = Listen(enemy);
    third->onEnter = [&](Collider2D&) { log.push_back("third"); };
    EXPECT_EQ(StepLog(), (Log{"bullet enter enemy", "enemy enter bullet", "enemy enter bullet", "third"}));
}

TEST_F(TriggerEventsTest, DisablingAColliderSendsExitsAtOnce) {
    Bullet("bullet", {0, 0});
    CircleCollider2D* enemy = Enemy("enemy", {0, 0});
    StepFrame();

    log.clear();
    enemy->SetEnabled(false);
    // No step has run since the log was cleared, so the exits were sent from within SetEnabled.
    EXPECT_EQ(log, (Log{"bullet exit enemy", "enemy exit bullet"}));
    EXPECT_EQ(StepLog(), Log{});

    enemy->SetEnabled(true);
    // The pair was given up when the collider was disabled, so it begins again with enter and not
    // with stay.
    EXPECT_EQ(StepLog(), (Log{"bullet enter enemy", "enemy enter bullet"}));

    log.clear();
    enemy->gameObject().SetActive(false);
    EXPECT_EQ(log, (Log{"bullet exit enemy", "enemy exit bullet"}))
        << "the collider precedes the behaviour on the object, so the behaviour is still live";
    EXPECT_EQ(StepLog(), Log{});
}

TEST_F(TriggerEventsTest, DestroyedObjectSendsOneExit) {
    Bullet("bullet", {0, 0});
    CircleCollider2D* deferred = Enemy("deferred", {0, 0});
    CircleCollider2D* immediate = Enemy("immediate", {0, 0});
    StepFrame();

    log.clear();
    // The destroyed object hears nothing itself; only the bullet gets an exit, before the call
    // returns.
    scene.DestroyImmediate(&immediate->gameObject());
    EXPECT_EQ(log, (Log{"bullet exit immediate"}));

    // Nothing is logged until the next step, which sends the bullet its exit.
    scene.Destroy(&deferred->gameObject());
    EXPECT_EQ(StepLog(), (Log{"bullet exit deferred"}))
        << "an object waiting for destruction leaves the step";
    EXPECT_EQ(scene.objectCount(), 1u);
    EXPECT_EQ(StepLog(), Log{});
}

TEST_F(TriggerEventsTest, CallbackDestroyingTheOtherIsSafe) {
    // Kept as an id, because a pointer would no longer be valid when the test asks whether the
    // enemy is alive.
    ObjectId enemy = Enemy("enemy", {0, 0})->gameObject().id();
    for (const char* name : {"b1", "b2"}) {
        auto* listener = Bullet(name, {0, 0})->gameObject().GetComponent<TriggerLog>();
        // Both bullets run this on the same enemy, so Destroy is also called on an object that is
        // already marked.
        listener->onEnter = [this](Collider2D& other) { scene.Destroy(&other.gameObject()); };
    }
    EXPECT_EQ(StepLog(), (Log{"b1 enter enemy", "b2 enter enemy", "b1 exit enemy", "b2 exit enemy"}))
        << "the enemy stays in memory until the frame ends and hears nothing once destroyed";
    EXPECT_FALSE(scene.IsAlive(enemy));
    EXPECT_EQ(StepLog(), Log{});
}

TEST_F(TriggerEventsTest, DespawnInsideACallbackBreaksPendingPairs) {
    Enemy("enemy", {0, 0});
    for (const char* name : {"b1", "b2"}) {
        auto* listener = Bullet(name, {0, 0})->gameObject().GetComponent<TriggerLog>();
        // Run by b1 while the pair with b2 still waits in the same step. b1 gets its exit from
        // within this call, and the other pair is dropped.
        listener->onEnter = [](Collider2D& other) { other.gameObject().SetActive(false); };
    }
    EXPECT_EQ(StepLog(), (Log{"b1 enter enemy", "b1 exit enemy"}))
        << "b2 never heard of the enemy, so it gets neither enter nor exit";
    EXPECT_EQ(physics.triggerPairCount(), 0u);
}

// The two sides of a pair are told one after the other, so a callback can end the pair in between.
// Exits then go only to the side that had its enter.
TEST_F(TriggerEventsTest, ASideNotToldOfTheEnterGetsNoExit) {
    CircleCollider2D* enemy = Enemy("enemy", {0, 0});
    CircleCollider2D* bullet = Bullet("bullet", {0, 0});
    bullet->gameObject().GetComponent<TriggerLog>()->onEnter = [enemy](Collider2D&) {
        enemy->SetEnabled(false);
    };
    EXPECT_EQ(StepLog(), (Log{"bullet enter enemy", "bullet exit enemy"}))
        << "the enemy's behaviour is still live";
}

TEST_F(TriggerEventsTest, CollidersCreatedInACallbackAreQueryableAndEnterNextStep) {
    CircleCollider2D* enemy = Enemy("enemy", {0, 0});
    int seen = 0;
    enemy->gameObject().GetComponent<TriggerLog>()->onEnter = [&](Collider2D&) {
        // The guard matters in the second step, when the enemy meets the spawned bullet and this
        // hook runs again.
        if (scene.FindByName("spawned") == nullptr) Bullet("spawned", {0.1f, 0});
        Collider2D* found[4];
        // Finds the first bullet and the one just made, although no step has seen the new one yet.
        seen = physics.OverlapCircle({0, 0}, 1, Bit(PLAYER_BULLET), found, 4);
    };
    Bullet("bullet", {0, 0});
    EXPECT_EQ(StepLog(), (Log{"bullet enter enemy", "enemy enter bullet"}));
    EXPECT_EQ(seen, 2);
    // The new bullet was left out of the step that created it. Now the older pair stays and the
    // new one enters behind it.
    EXPECT_EQ(StepLog(),
              (Log{"bullet stay enemy", "enemy stay bullet", "spawned enter enemy", "enemy enter spawned"}));
}

TEST_F(TriggerEventsTest, EventsFollowTriggerThenOtherSerialAndReenablingMovesAColliderLast) {
    // Enable order is eA, b1, eB, b2. Events go through the triggers b1 and b2 in that order and,
    // for each, through eA and eB, even though eA came before both bullets.
    Enemy("eA", {0, 0});
    CircleCollider2D* b1 = Bullet("b1", {0, 0});
    Enemy("eB", {0, 0});
    Bullet("b2", {0, 0});
    EXPECT_EQ(StepLog(), (Log{"b1 enter eA", "eA enter b1", "b1 enter eB", "eB enter b1", "b2 enter eA",
                              "eA enter b2", "b2 enter eB", "eB enter b2"}));
    // Disabling sends exits at once, which StepLog clears away. Enabling puts b1 behind b2, and
    // its pairs start over with enter.
    b1->SetEnabled(false);
    b1->SetEnabled(true);
    EXPECT_EQ(StepLog(), (Log{"b2 stay eA", "eA stay b2", "b2 stay eB", "eB stay b2", "b1 enter eA",
                              "eA enter b1", "b1 enter eB", "eB enter b1"}));
}

TEST_F(TriggerEventsTest, MovesMadeInFixedUpdateCountInTheSameStep) {
    struct Mover : Behaviour {
        void FixedUpdate() override { transform().SetPosition({0, 0, 0}); }
    };
    Bullet("bullet", {0, 0});
    // The enemy starts at (9, 9), far from the bullet, and is brought to the origin by
    // FixedUpdate. Overlaps must be looked for after that call for the pair to enter in this step.
    Enemy("enemy", {9, 9})->gameObject().AddComponent<Mover>();
    EXPECT_EQ(StepLog(), (Log{"bullet enter enemy", "enemy enter bullet"}));
}

struct EnterOnly : Behaviour {
    void OnTriggerEnter2D(Collider2D&) override {}
};
struct StayOnly : Behaviour {
    void OnTriggerStay2D(Collider2D&) override {}
};
// Overrides nothing itself, so the callbacks found for it must come from its base.
struct InheritsTheLog : TriggerLog {
    using TriggerLog::TriggerLog;
};
// A class and not a struct, which makes the override private; it has to be found all the same.
class HiddenExit : public Behaviour {
    void OnTriggerExit2D(Collider2D&) override {}
};

// Adds a hook for stay, run after the line is written as with the enter hook of the base.
struct StayHook : TriggerLog {
    using TriggerLog::TriggerLog;
    void OnTriggerStay2D(Collider2D& other) override {
        TriggerLog::OnTriggerStay2D(other);
        if (onStay) onStay();
    }
    std::function<void()> onStay;
};

TEST(TriggerCallbacksTest, NameTheCallbacksAClassOverridesOrInherits) {
    struct Case {
        uint8_t callbacks;
        uint8_t expected;
    };
    const Case cases[] = {
        {Behaviour::TriggerCallbacksOf<Behaviour>(), 0},
        {Behaviour::TriggerCallbacksOf<EnterOnly>(), Behaviour::TRIGGER_ENTER},
        {Behaviour::TriggerCallbacksOf<StayOnly>(), Behaviour::TRIGGER_STAY},
        {Behaviour::TriggerCallbacksOf<HiddenExit>(), Behaviour::TRIGGER_EXIT},
        {Behaviour::TriggerCallbacksOf<InheritsTheLog>(),
         Behaviour::TRIGGER_ENTER | Behaviour::TRIGGER_STAY | Behaviour::TRIGGER_EXIT},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].callbacks, cases[i].expected) << "case " << i;
}

TEST_F(TriggerEventsTest, ABehaviourAddedToAnObjectThatHeardNothingHearsStayAndExit) {
    CircleCollider2D* bullet = Bullet("bullet", {0, 0});
    CircleCollider2D* enemy = AddCircle("enemy", {0, 0}, 0.4f, ENEMY);
    // Hears the enter without logging it, so the log shows the bullet's side alone.
    enemy->gameObject().AddComponent<EnterOnly>();
    EXPECT_EQ(StepLog(), (Log{"bullet enter enemy"}));

    // Added between steps to a pair that already exists, it gets stay at once and no enter of its
    // own.
    enemy->gameObject().AddComponent<InheritsTheLog>(&log);
    EXPECT_EQ(StepLog(), (Log{"bullet stay enemy", "enemy stay bullet"}));
    MoveTo(bullet, {5, 5});
    EXPECT_EQ(StepLog(), (Log{"bullet exit enemy", "enemy exit bullet"}))
        << "the enemy's side was entered although nothing on it listened then";
}

TEST_F(TriggerEventsTest, AStayListenerAddedByTheFirstSidesCallbackHearsTheSecondSidesStay) {
    GameObject& enemy = AddCircle("enemy", {0, 0}, 0.4f, ENEMY)->gameObject();
    auto* hook =
        AddCircle("bullet", {0, 0}, 0.15f, PLAYER_BULLET, true)->gameObject().AddComponent<StayHook>(&log);
    // Runs on every stay, hence the check that keeps it from adding a second listener.
    hook->onStay = [&] {
        if (enemy.GetComponent<TriggerLog>() == nullptr) enemy.AddComponent<TriggerLog>(&log);
    };
    EXPECT_EQ(StepLog(), (Log{"bullet enter enemy"}));
    // The bullet's callback adds the listener while the pair is being told. The enemy's side must
    // look up its listeners when its turn comes, or its line would be missing.
    EXPECT_EQ(StepLog(), (Log{"bullet stay enemy", "enemy stay bullet"}));
}

TEST_F(TriggerEventsTest, ABehaviourDestroyingItsObjectSilencesTheRestOfIt) {
    CircleCollider2D* enemy = Enemy("enemy", {0, 0});
    Listen(enemy);
    // Runs in the first of the enemy's two listeners and removes both objects. The second listener
    // must not be called, so the log keeps a single enemy line, and no exits follow as neither
    // side is left to hear one.
    enemy->gameObject().GetComponent<TriggerLog>()->onEnter = [this](Collider2D& other) {
        scene.DestroyImmediate(&other.gameObject());
        scene.DestroyImmediate(scene.FindByName("enemy"));
    };
    Bullet("bullet", {0, 0});
    EXPECT_EQ(StepLog(), (Log{"bullet enter enemy", "enemy enter bullet"}));
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(TriggerEventsTest, TeardownWithLivePairsCallsNothing) {
    {
        // A separate engine inside a block, so it is torn down before the log is checked; the log
        // belongs to the fixture and outlives it.
        Engine world;
        auto* a = world.scene().CreateGameObject("a");
        a->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
        a->AddComponent<TriggerLog>(&log);
        auto* b = world.scene().CreateGameObject("b");
        b->AddComponent<CircleCollider2D>();
        b->AddComponent<TriggerLog>(&log);
        world.Frame(Time::FIXED_STEP);
        ASSERT_EQ(world.physics().triggerPairCount(), 1u);
        // Drops the enter lines, so anything found afterwards was written during the teardown.
        log.clear();
    }
    EXPECT_EQ(log, Log{});
}

}  // namespace
