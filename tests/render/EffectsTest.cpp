/*
 * Runs particles, trails and text inside a real engine, frame by frame at a fixed 1/60 second, so
 * that counts and bounds can be worked out by hand. Step advances the simulation and then renders,
 * and the tests read the effects' state after a chosen number of frames. The last test uses the
 * allocation counter to prove that rendering a warmed-up scene takes no heap memory.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AllocationCounter.h"
#include "RecordingBackend.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/TrailRenderer.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class EffectsTest : public ::testing::Test {
protected:
    Engine engine;
    Renderer& renderer = engine.renderer();

    // A camera is created for each test so that the renderer has a view to draw the effects
    // through.
    void SetUp() override { engine.scene().CreateGameObject("camera")->AddComponent<Camera>(); }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(FRAME);
            renderer.Render();
        }
    }
};

TEST_F(EffectsTest, BurstSpreadsFadesAndEnds) {
    auto* fx = engine.scene().CreateGameObject("fx")->AddComponent<ParticleSystem>();
    ParticleSystem::Settings s;
    s.burstCount = 12;
    s.lifetime = 0.5f;
    // Equal limits give each particle the same speed, which makes the spread predictable.
    s.speedMin = s.speedMax = 2.0f;
    s.playOnEnable = false;
    fx->SetSettings(s);
    fx->Play();
    EXPECT_EQ(fx->aliveCount(), 12);
    Step(15);
    Rect box;
    ASSERT_TRUE(fx->GetBounds(box));
    // A quarter second at 2 units per second in every direction, plus the particles' own size.
    EXPECT_NEAR(box.width, 1.0f + 0.3f, 0.05f);
    EXPECT_NEAR(box.height, 1.0f + 0.3f, 0.05f);
    // 15 + 16 frames are about 0.517 seconds, just past the 0.5 second lifetime.
    Step(16);
    EXPECT_EQ(fx->aliveCount(), 0);
    EXPECT_FALSE(fx->GetBounds(box));
}

TEST_F(EffectsTest, EmissionRespectsRateDurationAndCap) {
    auto* fx = engine.scene().CreateGameObject("fx")->AddComponent<ParticleSystem>();
    ParticleSystem::Settings s;
    s.emissionRate = 30;
    s.duration = 0.5f;
    s.lifetime = 10;
    s.maxParticles = 100;
    fx->SetSettings(s);
    fx->Play();
    Step(60);
    // 30 a second for 0.5 seconds gives 15; the tolerance of 1 allows for where a frame boundary
    // falls. A lifetime of 10 keeps them all alive for the count.
    EXPECT_NEAR(fx->aliveCount(), 15, 1);
    EXPECT_FALSE(fx->isPlaying());
    s.maxParticles = 5;
    s.duration = 0;
    fx->SetSettings(s);
    // The 15 particles still have more than 8 seconds to live, so a drop to 5 must come from the
    // new settings and not from ageing.
    Step(30);
    EXPECT_EQ(fx->aliveCount(), 5);
}

TEST_F(EffectsTest, ParticlesStandStillWhileTimeIsStopped) {
    auto* fx = engine.scene().CreateGameObject("fx")->AddComponent<ParticleSystem>();
    ParticleSystem::Settings s;
    s.burstCount = 4;
    s.lifetime = 1;
    fx->SetSettings(s);
    fx->Play();
    Step(2);
    Rect before;
    ASSERT_TRUE(fx->GetBounds(before));
    Time::SetTimeScale(0);
    // Frames and renders go on while the time scale is 0, so neither may move a particle by
    // itself.
    Step(10);
    Rect after;
    ASSERT_TRUE(fx->GetBounds(after));
    EXPECT_EQ(before, after);
}

TEST_F(EffectsTest, TrailFollowsAndForgetsOldPoints) {
    GameObject* bullet = engine.scene().CreateGameObject("bullet");
    auto* trail = bullet->AddComponent<TrailRenderer>();
    trail->SetTime(0.25f);
    trail->SetMinVertexDistance(0.01f);
    // Steps of 0.1 exceed the minimum distance of 0.01, so each frame adds a point. Ten frames
    // take 0.17 seconds, less than the 0.25 a point lives, so none has expired when they are
    // counted.
    for (int i = 0; i < 10; ++i) {
        bullet->transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
        Step(1);
    }
    EXPECT_EQ(trail->pointCount(), 10);
    Rect box;
    ASSERT_TRUE(trail->GetBounds(box));
    // Nine gaps of 0.1 between ten points, plus the width of the trail itself.
    EXPECT_NEAR(box.width, 0.9f + 0.2f, 1e-4);
    Step(20);
    EXPECT_EQ(trail->pointCount(), 1) << "only the resting head remains";
    bullet->SetActive(false);
    bullet->SetActive(true);
    EXPECT_EQ(trail->pointCount(), 0) << "a reused object starts a new trail";
}

TEST_F(EffectsTest, SteadyFramesAllocateNothing) {
    auto owned = std::make_unique<RecordingBackend>();
    renderer.SetBackend(std::move(owned));
    auto texture = std::make_shared<Texture>(Image(8, 8));
    Sprite sprite(texture, 8, {0.5f, 0.5f});
    for (int i = 0; i < 200; ++i) {
        auto* s = engine.scene().CreateGameObject("s")->AddComponent<SpriteRenderer>();
        s->SetSprite(sprite);
        s->transform().SetPosition(
            {static_cast<float>(i % 20) * 0.3f - 3.0f, static_cast<float>(i / 20) - 5.0f, 0});
    }
    auto* label = engine.scene().CreateGameObject("label")->AddComponent<TextRenderer>();
    label->SetText("00:45");
    auto* fx = engine.scene().CreateGameObject("fx")->AddComponent<ParticleSystem>();
    ParticleSystem::Settings s;
    s.emissionRate = 60;
    s.lifetime = 0.5f;
    fx->SetSettings(s);
    GameObject* mover = engine.scene().CreateGameObject("mover");
    mover->AddComponent<TrailRenderer>();
    // The warm-up lets buffers reach their final size. At 60 particles a second living 0.5 seconds
    // the count levels off near 30 after half a second, and both label texts have been drawn by
    // then.
    for (int i = 0; i < 60; ++i) {
        mover->transform().SetPosition({static_cast<float>(i % 10) * 0.2f, 0, 0});
        label->SetText(i % 2 == 0 ? "00:44" : "00:45");
        Step(1);
    }
    size_t before = AllocationCounter::count();
    // Positions and texts repeat those of the warm-up, so nothing here is new to the renderer.
    // Only Render is measured; the simulation does not advance. The recording backend clears its
    // lists without giving up their capacity, so it adds no allocations of its own.
    for (int i = 0; i < 30; ++i) {
        mover->transform().SetPosition({static_cast<float>(i % 10) * 0.2f, 0, 0});
        label->SetText(i % 2 == 0 ? "00:44" : "00:45");
        renderer.Render();
    }
    EXPECT_EQ(AllocationCounter::count(), before);
    // Guards against an empty result: the 200 sprites and something more must really have been
    // drawn.
    EXPECT_GT(renderer.drawnCount(), 200u);
}

}  // namespace
