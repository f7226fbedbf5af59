#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/OwnedTween.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

class OwnedTweenTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(DT);
    }

    Engine engine;
    Scheduler& scheduler = engine.scheduler();
    Transform& pooledTarget = engine.scene().CreateGameObject("pooled")->transform();
    Transform& ownedTarget = engine.scene().CreateGameObject("owned")->transform();
};

// The same tween, pooled and owned, started in the same frame: they move in the same frames to the same
// bits, through a pause in the middle.
TEST_F(OwnedTweenTest, StepsFrameForFrameLikeAPooledTween) {
    Frames(1);
    scheduler.TweenScale(pooledTarget, 2.0f, 0.4f).SetEase(Ease::InOutSine);
    OwnedTween owned;
    owned.tween().InitTransform(Tween::Kind::Scale, ownedTarget, {2.0f, 2.0f, 2.0f}, 0.4f);
    owned.tween().SetEase(Ease::InOutSine);
    owned.Run(scheduler);
    EXPECT_TRUE(owned.running());
    EXPECT_EQ(scheduler.ownedTweenCount(), 1u);
    for (int frame = 0; frame < 30; ++frame) {
        if (frame == 10) Time::SetTimeScale(0.0f);
        if (frame == 14) Time::SetTimeScale(1.0f);
        Frames(1);
        ASSERT_EQ(ownedTarget.localScale().x, pooledTarget.localScale().x) << "frame " << frame;
    }
    EXPECT_EQ(ownedTarget.localScale().x, 2.0f);
    EXPECT_FALSE(owned.running());
    EXPECT_EQ(scheduler.ownedTweenCount(), 0u);
}

// A band that catches up and then fades: the completion runs the next tween, which starts a frame later,
// and a tween stopped or destroyed midway stays where it was without completing.
TEST_F(OwnedTweenTest, CompletionChainsAndStopOrDestructionEndsQuietly) {
    OwnedTween first;
    OwnedTween second;
    int completions = 0;
    first.tween().InitTransform(Tween::Kind::LocalMove, ownedTarget, {1.0f, 0.0f, 0.0f}, 2 * DT);
    first.tween().SetEase(Ease::Linear);
    first.tween().SetOnComplete([&] {
        ++completions;
        second.tween().InitTransform(Tween::Kind::LocalMove, ownedTarget, {1.0f, 1.0f, 0.0f}, 2 * DT);
        second.tween().SetEase(Ease::Linear);
        second.Run(scheduler);
    });
    first.Run(scheduler);
    Frames(1);
    EXPECT_EQ(ownedTarget.localPosition().x, 0.5f);
    Frames(1);
    EXPECT_EQ(ownedTarget.localPosition().x, 1.0f);
    EXPECT_EQ(ownedTarget.localPosition().y, 0.0f) << "run inside a frame, the next one waits for the next";
    EXPECT_EQ(completions, 1);
    Frames(1);
    EXPECT_NEAR(ownedTarget.localPosition().y, 0.5f, 1e-5f);
    second.Stop();
    Frames(3);
    EXPECT_NEAR(ownedTarget.localPosition().y, 0.5f, 1e-5f) << "stopped where it was";

    auto dropped = std::make_unique<OwnedTween>();
    dropped->tween().InitTransform(Tween::Kind::LocalMove, ownedTarget, {5.0f, 5.0f, 0.0f}, 1.0f);
    dropped->Run(scheduler);
    Frames(2);
    const Vector3 reached = ownedTarget.localPosition();
    dropped.reset();
    EXPECT_EQ(scheduler.ownedTweenCount(), 0u);
    Frames(3);
    EXPECT_EQ(ownedTarget.localPosition().x, reached.x);
}

// Callbacks of one owned tween stop and run others during the pass, the one being stepped included.
TEST_F(OwnedTweenTest, CallbacksMayStopAndRunOthersDuringThePass) {
    constexpr int COUNT = 6;
    std::vector<std::unique_ptr<OwnedTween>> tweens;
    std::vector<Transform*> targets;
    for (int i = 0; i < COUNT; ++i) {
        tweens.push_back(std::make_unique<OwnedTween>());
        targets.push_back(&engine.scene().CreateGameObject("t")->transform());
    }
    for (int i = 0; i < COUNT; ++i) {
        tweens[i]->tween().InitTransform(Tween::Kind::LocalMove, *targets[i], {1.0f, 0.0f, 0.0f}, DT);
        tweens[i]->Run(scheduler);
    }
    // The first stops the second before its turn; the third stops itself in its last update, so it
    // never completes.
    int thirdCompleted = 0;
    tweens[0]->tween().SetOnComplete([&] { tweens[1]->Stop(); });
    tweens[2]->tween().SetOnUpdate([&] {
        if (targets[2]->localPosition().x == 1.0f) tweens[2]->Stop();
    });
    tweens[2]->tween().SetOnComplete([&] { ++thirdCompleted; });
    Frames(2);
    EXPECT_EQ(thirdCompleted, 0);
    EXPECT_EQ(targets[0]->localPosition().x, 1.0f);
    EXPECT_EQ(targets[1]->localPosition().x, 0.0f) << "stopped before its turn";
    for (int i = 2; i < COUNT; ++i) EXPECT_EQ(targets[i]->localPosition().x, 1.0f) << i;
    EXPECT_EQ(scheduler.ownedTweenCount(), 0u);
    for (const auto& t : tweens) EXPECT_FALSE(t->running());
}

// An owned tween outliving its scheduler is left stopped, not dangling.
TEST(OwnedTweenLifetimeTest, OutlivingTheSchedulerLeavesItStopped) {
    OwnedTween survivor;
    {
        Engine engine;
        Transform& target = engine.scene().CreateGameObject("t")->transform();
        survivor.tween().InitTransform(Tween::Kind::LocalMove, target, {1.0f, 0.0f, 0.0f}, 1.0f);
        survivor.Run(engine.scheduler());
    }
    EXPECT_FALSE(survivor.running());
}

}  // namespace
