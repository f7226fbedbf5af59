/*
 * Exercises tweens from creation to completion, kill or loss of their target. The fixture steps
 * its engine by sixtieths of a second, so durations turn into whole frame counts and values can be
 * checked midway, one frame before the end and at the end. Midway values are mostly compared with
 * a tolerance and many end values exactly. Other tests kill tweens, destroy linked objects or
 * start new tweens from inside callbacks, and check which tweens still run and which callbacks
 * were made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/Behaviour.h"
#include "platform/ColorTarget.h"
#include "platform/DisposableGroup.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

// For values reached through interpolation or parent transforms, where float rounding shows; each
// axis is reported separately.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Tint : Behaviour, ColorTarget {
    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
    // Names the object the colour belongs to, which ties a colour tween to that object's life
    // without a SetLink call.
    const GameObject* ColorOwner() const override { return &gameObject(); }
    Color color = Color::White();
};

class TweenTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(DT);
    }

    // An endless tween linked to owner that counts the frames it runs.
    TweenHandle CountSteps(const GameObject& owner, int& steps) {
        // The callback keeps a reference to steps, so the counter must outlive the tween. With
        // endless loops, a count that stops rising means the tween was ended and did not just
        // finish.
        return scheduler.TweenFloat(0, 1, 1.0f, [&steps](float) { ++steps; }).SetLoops(-1).SetLink(owner);
    }

    // Must stay ahead of the members below, which are initialised from it in this order.
    Engine engine;
    Scene& scene = engine.scene();
    Scheduler& scheduler = engine.scheduler();
    GameObject* object = scene.CreateGameObject("target");
    Transform& transform = object->transform();
};

TEST_F(TweenTest, MoveFollowsItsEaseAndEndsExactlyOnTime) {
    int updates = 0;
    int completions = 0;
    transform.SetPosition({1, 1, 0});
    scheduler.TweenMove(transform, {11, 1, 0}, 0.5f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completions; });
    Frames(15);
    // Half of the 30 frames have passed, so x is 1 + 10 * 0.5 = 6.
    ExpectNear(transform.position(), {6, 1, 0});
    Frames(14);
    EXPECT_EQ(completions, 0);
    Frames(1);
    // Compared exactly: the last step has to land on the given end value, not on a rounded
    // interpolation. The update callback runs in that step too, which makes 30 updates.
    EXPECT_EQ(transform.position(), Vector3(11, 1, 0));
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scheduler.tweenCount(), 0u);
}

TEST_F(TweenTest, TransformPropertiesReachTheirEndValues) {
    GameObject* parent = scene.CreateGameObject("parent");
    parent->transform().SetPosition({100, 0, 0});
    // With false the local position is kept, so the target moves along with the parent and local
    // (2, 3, 0) becomes world (102, 3, 0).
    transform.SetParent(&parent->transform(), false);
    scheduler.TweenLocalMove(transform, {2, 3, 0}, 0.2f);
    scheduler.TweenLocalRotate(transform, 450.0f, 0.2f);
    scheduler.TweenScale(transform, 2.0f, 0.2f);
    Frames(12);
    ExpectNear(transform.localPosition(), {2, 3, 0});
    ExpectNear(transform.position(), {102, 3, 0});
    EXPECT_FLOAT_EQ(transform.localRotation(), 450.0f) << "rotation goes beyond a full turn";
    ExpectNear(transform.localScale(), {2, 2, 2});

    scheduler.TweenRotate(transform, 90.0f, 0.1f);
    // World-space end value: under a parent at x = 100, the local position has to reach x = -100.
    scheduler.TweenMove(transform, {0, 0, 0}, 0.1f);
    Frames(6);
    EXPECT_NEAR(transform.rotation(), 90.0f, 1e-4f);
    ExpectNear(transform.position(), {0, 0, 0});
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    // The first three samples are the same for both loop types, since a second loop is at 5
    // halfway whether it rises or falls. The end value tells them apart.
    struct Case {
        LoopType type;
        float atQuarter;
        float atHalf;
        float atThreeQuarters;
        float atEnd;
    };
    // Two loops of 0.5 s from 0 to 10, sampled every quarter of the whole second.
    const Case cases[] = {
        {LoopType::Restart, 5.0f, 10.0f, 5.0f, 10.0f},
        {LoopType::Yoyo, 5.0f, 10.0f, 5.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float value = -1.0f;
        int completions = 0;
        scheduler.TweenFloat(0.0f, 10.0f, 0.5f, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completions; });
        Frames(15);
        EXPECT_NEAR(value, c.atQuarter, 1e-3f);
        Frames(14);
        // Frame 29 is one frame short of the loop's end, and a frame is worth 10 / 30, so about
        // 9.667 is expected for both types.
        EXPECT_NEAR(value, c.atHalf - 10.0f / 30.0f, 1e-3f);
        Frames(16);
        EXPECT_NEAR(value, c.atThreeQuarters, 1e-3f);
        Frames(15);
        EXPECT_FLOAT_EQ(value, c.atEnd);
        // Completion belongs to the whole tween, so two loops still give one call.
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(scheduler.tweenCount(), 0u);
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingUntilKilled) {
    float value = 0.0f;
    TweenHandle handle =
        scheduler.TweenFloat(0.0f, 1.0f, 0.1f, [&](float v) { value = v; }).SetLoops(-1, LoopType::Yoyo);
    // A loop lasts 6 frames, so this runs through 100 of them, and rounding must not carry the
    // value out of range.
    Frames(600);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_GE(value, 0.0f);
    EXPECT_LE(value, 1.0f);
    handle.Kill();
    EXPECT_FALSE(handle.IsActive());
    // No frame is stepped after the kill, so the tween must leave the count at once.
    EXPECT_EQ(scheduler.tweenCount(), 0u);
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
    transform.SetPosition({0, 0, 0});
    bool done = false;
    // With SetSpeedBased the 5 is units per second. The distance from (0, 0, 0) to (6, 8, 0) is
    // 10, so the move takes 2 s, or 120 frames: halfway at 60 and not done at 119.
    scheduler.TweenMove(transform, {6, 8, 0}, 5.0f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    Frames(60);
    ExpectNear(transform.position(), {3, 4, 0});
    Frames(59);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsReadThen) {
    transform.SetPosition({0, 0, 0});
    scheduler.TweenMove(transform, {10, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(20);
    // Moved 10 frames before the delay ends. The tween then starts from x = 4 and is at 4 + 6 / 2
    // = 7 halfway; a start value read at creation would give 5.
    transform.SetPosition({4, 0, 0});
    Frames(10);
    ExpectNear(transform.position(), {4, 0, 0});
    Frames(15);
    ExpectNear(transform.position(), {7, 0, 0});
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompletion) {
    GameObject* other = scene.CreateGameObject("other");
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        transform.SetPosition({0, 0, 0});
        other->transform().SetPosition({0, 0, 0});
        int completions = 0;
        scheduler.TweenMove(transform, {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
        scheduler.TweenScale(transform, 3.0f, 1.0f).OnComplete([&] { ++completions; });
        TweenHandle bystander = scheduler.TweenMove(other->transform(), {5, 0, 0}, 1.0f);
        Frames(10);
        Vector3 before = transform.position();
        // The transform is the target of both the move and the scale, so one call ends both. With
        // complete set, the end values are applied and both completions run before it returns;
        // otherwise the object stays where it was.
        scheduler.KillTweens(&transform, complete);
        EXPECT_EQ(completions, complete ? 2 : 0);
        ExpectNear(transform.position(), complete ? Vector3(10, 0, 0) : before);
        Frames(10);
        EXPECT_EQ(completions, complete ? 2 : 0);
        EXPECT_TRUE(bystander.IsActive());
        // Ended here so that it does not go on moving the other object during the second pass.
        bystander.Kill();
    }
}

TEST_F(TweenTest, CompletingCallbackMayKillByTargetAndChainNewTweens) {
    std::vector<TweenHandle> chained;
    int completions = 0;
    scheduler.TweenMove(transform, {1, 0, 0}, 0.1f).OnComplete([&] {
        ++completions;
        // Kills by the same target while that target's tween is completing. The tween must not
        // complete a second time, or this callback would call itself again; the count of 1 checks
        // that.
        scheduler.KillTweens(&transform, true);
        chained.push_back(scheduler.TweenMove(transform, {2, 0, 0}, 0.1f));
    });
    scheduler.KillTweens(&transform, true);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(chained.size(), 1u);
    EXPECT_TRUE(chained[0].IsActive()) << "a tween made while killing by target survives the kill";
    // The chained tween lasts 0.1 s, which is six frames.
    Frames(6);
    ExpectNear(transform.position(), {2, 0, 0});
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    auto* tint = object->AddComponent<Tint>();
    int callbacks = 0;
    scheduler.TweenMove(transform, {10, 0, 0}, 1.0f).OnUpdate([&] { ++callbacks; }).OnComplete([&] {
        ++callbacks;
    });
    scheduler.TweenColor(*tint, Color::Red(), 1.0f).OnComplete([&] { ++callbacks; });
    scheduler.TweenFloat(0, 1, 1.0f, [&](float) { ++callbacks; }).SetLink(*object);
    Frames(5);
    scene.Destroy(object);
    // Updates from the first five frames are cleared, so whatever is counted from here on came
    // after the destruction.
    callbacks = 0;
    // Asks for completion, yet the colour tween's owner is already destroyed, so its completion
    // callback must stay silent.
    scheduler.KillTweens(tint, true);
    // Twice the tweens' duration, enough for them to have finished if they were still running.
    Frames(120);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(scheduler.tweenCount(), 0u);
}

TEST_F(TweenTest, EveryWayOfDestroyingTheLinkStopsItsTweens) {
    // parented puts the target under the parent from the beginning; destroyBeforeLinking runs the
    // destruction before the tween exists; stepsAfter is how many steps may still follow the
    // destruction.
    struct Case {
        const char* name;
        bool parented;
        bool destroyBeforeLinking;
        std::function<void(GameObject& target, GameObject& parent)> destroy;
        int stepsAfter;
    };
    const Case cases[] = {
        {"destroyed", true, false, [&](GameObject& t, GameObject&) { scene.Destroy(&t); }, 0},
        {"destroyed at once", true, false, [&](GameObject& t, GameObject&) { scene.DestroyImmediate(&t); },
         0},
        {"parent destroyed", true, false, [&](GameObject&, GameObject& p) { scene.Destroy(&p); }, 0},
        {"linked once destroyed", true, true, [&](GameObject& t, GameObject&) { scene.Destroy(&t); }, 0},
        // Counted as destroyed only when the destruction is carried out, at the end of the next frame.
        {"moved under a destroyed parent", false, false,
         [&](GameObject& t, GameObject& p) {
             scene.Destroy(&p);
             t.transform().SetParent(&p.transform(), false);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = scene.CreateGameObject("parent");
        GameObject* target = scene.CreateGameObject("target", c.parented ? &parent->transform() : nullptr);
        // Kept as an id because in some cases the parent is already gone when it is looked up at
        // the end, and its pointer would dangle.
        const ObjectId parentId = parent->id();
        int steps = 0;
        if (c.destroyBeforeLinking) c.destroy(*target, *parent);
        CountSteps(*target, steps);
        // When destruction comes first, no frame may pass before the check, or the linked object
        // would be gone for good.
        Frames(c.destroyBeforeLinking ? 0 : 3);
        const int before = steps;
        if (!c.destroyBeforeLinking) c.destroy(*target, *parent);
        Frames(3);
        EXPECT_EQ(steps - before, c.stepsAfter);
        EXPECT_EQ(scheduler.tweenCount(), 0u);
        scene.Destroy(scene.Find(parentId));
        // Destruction is carried out at the end of a frame, so this one clears the parent away
        // before the next case.
        Frames(1);
    }
}

TEST_F(TweenTest, ADestroyedLinkStopsItsTweensWhenTheirTurnComes) {
    GameObject* early = scene.CreateGameObject("early");
    GameObject* late = scene.CreateGameObject("late");
    int earlySteps = 0;
    int lateSteps = 0;
    // Creation order is the order of turns: early's tween, then the endless one that destroys,
    // then late's tween.
    TweenHandle earlyTween = CountSteps(*early, earlySteps);
    bool destroyed = false;
    scheduler.TweenFloat(0, 1, 1.0f, [](float) {}).SetLoops(-1).OnUpdate([&] {
        // True for the first time in frame 3, after early's third step and before late's third
        // turn. That leaves 3 and 2 steps.
        if (destroyed || earlySteps < 3) return;
        destroyed = true;
        scene.Destroy(early);
        scene.Destroy(late);
        EXPECT_TRUE(earlyTween.IsActive()) << "a tween ends at its turn, not at its owner's destruction";
    });
    CountSteps(*late, lateSteps);
    Frames(6);
    EXPECT_EQ(earlySteps, 3) << "it ran before the destruction";
    EXPECT_EQ(lateSteps, 2) << "later in the same pass, it no longer runs";
    EXPECT_FALSE(earlyTween.IsActive());
    // The remaining one is the endless tween that has no link.
    EXPECT_EQ(scheduler.tweenCount(), 1u);
}

TEST_F(TweenTest, AReusedObjectSlotAndRelinkingKeepEachTweenWithItsOwnObject) {
    GameObject* first = scene.CreateGameObject("first");
    int firstSteps = 0;
    CountSteps(*first, firstSteps);
    Frames(2);
    const ObjectId firstId = first->id();
    scene.Destroy(first);
    // Carries the destruction out now, so the object's slot is free for the next object. No frame
    // runs in between, so the first tween has not had a turn to notice.
    scene.FlushDestroyed();
    GameObject* second = scene.CreateGameObject("second");
    // The rest of the test means nothing unless the slot was really reused, hence an assertion
    // that ends it.
    ASSERT_EQ(second->id().index, firstId.index);
    GameObject* third = scene.CreateGameObject("third");
    int secondSteps = 0;
    int movedSteps = 0;
    CountSteps(*second, secondSteps);
    // The second SetLink replaces the link made in CountSteps, so this tween follows third and
    // outlives second.
    CountSteps(*second, movedSteps).SetLink(*third);
    Frames(2);
    EXPECT_EQ(firstSteps, 2) << "the object in its old slot does not bring it back";
    scene.Destroy(second);
    Frames(2);
    EXPECT_EQ(secondSteps, 2);
    EXPECT_EQ(movedSteps, 4) << "relinked, it no longer depends on its first owner";
    scene.Destroy(third);
    Frames(2);
    EXPECT_EQ(movedSteps, 4);
    EXPECT_EQ(scheduler.tweenCount(), 0u);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTimeStands) {
    float real = 0.0f;
    float scaled = 0.0f;
    // SetUpdate(true) puts the tween on real time, so it finishes its 30 frames at time scale zero
    // while the other stays at 0.
    scheduler.TweenFloat(0, 1, 0.5f, [&](float v) { real = v; }).SetUpdate(true);
    scheduler.TweenFloat(0, 1, 0.5f, [&](float v) { scaled = v; });
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
}

TEST_F(TweenTest, ColourAlphaAndIntegerTweens) {
    auto* tint = object->AddComponent<Tint>();
    tint->color = Color(1, 1, 1, 1);
    int coins = 0;
    std::vector<int> seen;
    scheduler.TweenColor(*tint, Color(0, 0.5f, 1, 1), 0.25f);
    scheduler.TweenInt(0, 7, 0.25f, [&](int v) {
        coins = v;
        seen.push_back(v);
    });
    Frames(15);
    EXPECT_EQ(tint->color, Color(0, 0.5f, 1, 1));
    EXPECT_EQ(coins, 7);
    // Rounding to whole numbers must not make the value step back on its way from 0 to 7.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    scheduler.TweenAlpha(*tint, 0.0f, 0.25f);
    Frames(15);
    EXPECT_EQ(tint->color, Color(0, 0.5f, 1, 0)) << "alpha leaves the colour alone";
    scheduler.TweenAlpha(*tint, 1.0f, 0.25f);
    Frames(2);
    // Two of 15 frames have run, so alpha is still on its way; completing the kill has to set it
    // to 1.
    scheduler.KillTweens(tint, true);
    EXPECT_FLOAT_EQ(tint->color.a, 1.0f);
}

TEST_F(TweenTest, PathPassesItsWaypointsAndEndsOnTheLast) {
    // The start is not in the list: the path begins at the transform's current position, which
    // gives legs of 3 and 4 units.
    const std::vector<Vector3> waypoints = {{3, 0, 0}, {3, 4, 0}};
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        SCOPED_TRACE(static_cast<int>(type));
        transform.SetPosition({0, 0, 0});
        // 7 units in 0.7 s: the corner is reached after 0.3 s.
        scheduler.TweenPath(transform, waypoints, 0.7f, type).SetEase(Ease::Linear);
        // 0.3 s is 18 frames, and 0.3 / 0.7 of 7 units is 3, the corner. Both path types must be
        // there in that frame, and on the last point 24 frames later.
        Frames(18);
        ExpectNear(transform.position(), {3, 0, 0});
        Frames(24);
        EXPECT_EQ(transform.position(), Vector3(3, 4, 0));
    }
    transform.SetPosition({0, 0, 0});
    // Here 10.0f is a speed: 7 units at 10 per second again take 0.7 s, or 42 frames.
    scheduler.TweenPath(transform, waypoints, 10.0f).SetSpeedBased().SetEase(Ease::Linear);
    Frames(42);
    EXPECT_EQ(transform.position(), Vector3(3, 4, 0));
}

TEST_F(TweenTest, JumpArcsToPowerAndLandsOnTheEnd) {
    transform.SetPosition({0, 0, 0});
    float highest = 0.0f;
    // Power 2 with two jumps in 1 s: each jump takes 30 frames and covers 2 units, so the first
    // peak is at (1, 2, 0) on frame 15 and the first landing at (2, 0, 0) on frame 30.
    scheduler.TweenJump(transform, {4, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        highest = std::max(highest, transform.position().y);
    });
    Frames(15);
    ExpectNear(transform.position(), {1, 2, 0});
    Frames(15);
    ExpectNear(transform.position(), {2, 0, 0});
    Frames(30);
    EXPECT_EQ(transform.position(), Vector3(4, 0, 0));
    // Tracked on each update, so a second jump that rose above the given power would show here.
    EXPECT_NEAR(highest, 2.0f, 1e-3f);
}

TEST_F(TweenTest, AuthoredCurveShapesTheProgress) {
    // Up to 1 at half time and back to 0: the tween ends where it began.
    AnimationCurve pulse({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    // Starts outside the curve's range, so a callback that did not run cannot pass for a result.
    float value = -1.0f;
    scheduler.TweenFloat(0, 10, 1.0f, [&](float v) { value = v; }).SetEase(pulse);
    Frames(30);
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(value, 0.0f, 1e-3f);
}

TEST_F(TweenTest, DeadHandlesAreHarmless) {
    // A zero duration ends within the next two frames and leaves a handle to a finished tween.
    TweenHandle first = scheduler.TweenFloat(0, 1, 0.0f, [](float) {});
    Frames(2);
    EXPECT_FALSE(first.IsActive());
    bool fired = false;
    scheduler.TweenFloat(0, 1, 0.1f, [](float) {}).OnComplete([&] { fired = true; });
    // If these calls reached the new tween, it would loop without end, its callback would be
    // replaced by a failing one and it would be completed on the spot.
    first.SetLoops(-1).SetEase(Ease::InBack).OnComplete([] { FAIL(); }).Kill(true);
    Disposable fromFirst = first;
    fromFirst.Dispose();
    Frames(10);
    EXPECT_TRUE(fired) << "the old handle must not reach the tween that reuses its slot";
    EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, DisposableGroupKillsWithoutCompleting) {
    bool completed = false;
    {
        DisposableGroup group;
        // The group takes the handle as a disposable. Leaving the scope after 5 of 30 frames kills
        // the tween, which must not count as completing it.
        group.Add(scheduler.TweenScale(transform, 2.0f, 0.5f).OnComplete([&] { completed = true; }));
        Frames(5);
    }
    Frames(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(scheduler.tweenCount(), 0u);
}

}  // namespace
