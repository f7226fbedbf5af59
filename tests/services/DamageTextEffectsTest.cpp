/*
 * Checks how visual effects are handed out, played and returned to their pools. The tests build
 * effect templates from small configs or look up shipped ones, spawn them through Helper and step
 * the world a counted number of frames. They then read the effect's sprite, alpha, transform and
 * pool state. Frame counts follow from 60 frames a second, so changing a config time means
 * recounting the steps that go with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/EffectConfig.h"
#include "platform/SpriteRenderer.h"
#include "services/AnimationEffect.h"
#include "services/Helper.h"
#include "support/TestWorld.h"

namespace {

class DamageTextEffectsTest : public ::testing::Test {
protected:
    void SetUp() override { world.Launch(); }

    // The config's name is the key for both the registration and the lookup. Callers may hold the
    // returned reference while registering more templates, so a stored template has to keep its
    // address.
    const Template& Register(EffectConfig config) {
        world.scene().RegisterTemplate(
            AnimationEffect::MakeTemplate(config, world.engine().renderer().sprites()));
        return *world.scene().FindTemplate(config.name);
    }
    // The play time covers one pass over the frames: 8 frames in 0.4 s gives 0.05 s each. The
    // frame count must not exceed the eight names listed, since the copy takes that many from the
    // start.
    static EffectConfig Animated(const std::string& name, int frames, float playTime) {
        const std::vector<std::string> sprites = {"fx_die_0", "fx_die_1",   "fx_die_2",   "fx_die_3",
                                                  "fx_die_4", "fx_spark_0", "fx_spark_1", "fx_spark_2"};
        EffectConfig config;
        config.name = name;
        config.frames.assign(sprites.begin(), sprites.begin() + frames);
        config.useAnimator = true;
        config.playTime = playTime;
        return config;
    }
    // Finds the frame by its texture, so the frames of a set need different textures; with
    // duplicates the first match wins. The effect must have a sprite renderer, and -1 means its
    // current texture is not in the set.
    int FrameShown(const AnimationEffect& fx) {
        for (size_t i = 0; i < fx.spriteSet.size(); ++i) {
            if (fx.spr->sprite().texture == fx.spriteSet[i].texture) return static_cast<int>(i);
        }
        return -1;
    }

    TestWorld world;
};

TEST_F(DamageTextEffectsTest, SpawnEffectSetsTheScaleAndClearsTheRotationOfAReusedEffect) {
    const Template& spark = *world.scene().FindTemplate(Shipped().data.dataSprite.fxHitSpark);
    AnimationEffect* fx = Helper::SpawnEffect(spark, {1, 2, 0}, nullptr, 2.0f);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform().localScale(), (Vector3{2, 2, 2}));
    fx->transform().SetRotation(45.0f);
    fx->Despawn();
    AnimationEffect* again = Helper::SpawnEffect(spark, {0, 0, 0}, nullptr, 0.5f);
    // Getting the same object back is what gives the next checks their meaning: it still carried a
    // scale of 2 and a turn of 45 degrees when it was returned.
    EXPECT_EQ(again, fx);
    EXPECT_EQ(again->transform().localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(again->transform().rotation(), 0.0f);
}

TEST_F(DamageTextEffectsTest, AFrameAnimationShowsEachFrameInTurnThenGoes) {
    AnimationEffect* fx = Helper::SpawnEffect(Register(Animated("eight", 8, 0.4f)), {0, 0, 0}, nullptr, 1.0f);
    std::vector<int> shown;
    int frames = 0;
    // The cap of 60 frames ends the loop even if the effect never returns to its pool.
    while (!fx->inPool() && frames < 60) {
        world.Step(1);
        ++frames;
        // The pool state is checked again after the step, because the step that ends the effect
        // also puts it back on frame 0, which would add a ninth entry to the list.
        if (!fx->inPool() && (shown.empty() || shown.back() != FrameShown(*fx)))
            shown.push_back(FrameShown(*fx));
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(frames, 27) << "nine steps of 0.05 s, the first counted from the frame after the spawn";
    EXPECT_EQ(FrameShown(*fx), 0) << "a stopped effect rests on its first frame";
}

TEST_F(DamageTextEffectsTest, ALoopingFadingEffectStaysThenFadesAndGoes) {
    EffectConfig config = Animated("loop", 3, 0.3f);
    config.loopAnim = true;
    config.fadeDie = true;
    config.startAlpha = 0.8f;
    AnimationEffect* fx = Helper::SpawnEffect(Register(config), {0, 0, 0}, nullptr, 1.0f);
    EXPECT_FLOAT_EQ(fx->spr->GetColor().a, 0.8f);
    world.Step(115);
    EXPECT_FALSE(fx->inPool());
    // The fade has to be under way by frame 125, about 2.08 s in, and finished by frame 235, about
    // 3.92 s in. The stay and fade times are the config's defaults.
    world.Step(10);
    EXPECT_LT(fx->spr->GetColor().a, 0.8f);
    world.Step(110);
    EXPECT_TRUE(fx->inPool());
    EXPECT_NEAR(fx->spr->GetColor().a, AnimationEffect::FADE_ALPHA, 1e-4f);
}

TEST_F(DamageTextEffectsTest, StillEffectsEndByTimeOrByTheirParticles) {
    EffectConfig timed;
    timed.name = "timed";
    timed.frames = {"fx_glow"};
    timed.autoDespawn = true;
    timed.timeDespawn = 0.5f;
    AnimationEffect* a = Helper::SpawnEffect(Register(timed), {0, 0, 0}, nullptr, 1.0f);
    AnimationEffect* b =
        Helper::SpawnEffect(*world.scene().FindTemplate("fx_enemy_die1"), {0, 0, 0}, nullptr, 1.0f);
    AnimationEffect* c =
        Helper::SpawnEffect(*world.scene().FindTemplate("fx_item_glow"), {0, 0, 0}, nullptr, 1.0f);
    // Half a second is 30 frames, and two more leave room for the start and the end. The particle
    // effect must outlast this point but be gone by frame 62.
    world.Step(32);
    EXPECT_TRUE(a->inPool());
    EXPECT_FALSE(b->inPool());
    world.Step(30);
    EXPECT_TRUE(b->inPool());
    world.Step(600);
    EXPECT_FALSE(c->inPool()) << "a glow stays until its owner lets it go";
}

TEST_F(DamageTextEffectsTest, AKeptEffectPlaysOnUntilItsOwnerLetsItGoAndTheNextHandOutEndsByItself) {
    EffectConfig timed;
    timed.name = "kept_timed";
    timed.frames = {"fx_glow"};
    timed.autoDespawn = true;
    timed.timeDespawn = 0.5f;
    EffectConfig fading = Animated("kept_fading", 3, 0.3f);
    fading.loopAnim = true;
    fading.fadeDie = true;
    fading.timeStay = 0.5f;
    fading.timefade = 0.5f;
    // These kinds end in different ways: after one pass of the frames, by a timer, by fading out,
    // and as the shipped death effect does. Keeping an effect has to override each of them.
    const std::vector<const Template*> kinds = {&Register(Animated("kept_once", 3, 0.3f)), &Register(timed),
                                                &Register(fading),
                                                world.scene().FindTemplate("fx_enemy_die1")};
    for (const Template* kind : kinds) {
        AnimationEffect* fx = Helper::SpawnEffect(*kind, {0, 0, 0}, nullptr, 1.0f);
        ASSERT_NE(fx, nullptr) << kind->name();
        fx->KeepPlaying();
        std::vector<int> shown;
        // 180 frames are 3 s, well past the longest timing set above, 0.5 s of stay plus 0.5 s of
        // fade.
        for (int frame = 0; frame < 180; ++frame) {
            world.Step(1);
            // A kind may come without a sprite renderer, and FrameShown would dereference it.
            if (fx->spr != nullptr && (shown.empty() || shown.back() != FrameShown(*fx)))
                shown.push_back(FrameShown(*fx));
        }
        EXPECT_FALSE(fx->inPool()) << kind->name() << " outlives its own timing";
        if (fx->useAnimator) {
            // One pass over three frames records at most three changes, so a fourth entry shows
            // that the animation started over.
            EXPECT_GT(shown.size(), fx->spriteSet.size()) << kind->name() << " loops its frames";
        }
        if (fx->fadeDie) {
            EXPECT_FLOAT_EQ(fx->spr->GetColor().a, fx->startAlpha) << kind->name() << " does not fade";
        }
        fx->Despawn();
        AnimationEffect* again = Helper::SpawnEffect(*kind, {0, 0, 0}, nullptr, 1.0f);
        // The same object must come back, otherwise the last check could not show that being kept
        // ends with the hand-out.
        ASSERT_EQ(again, fx);
        world.Step(180);
        EXPECT_TRUE(again->inPool()) << kind->name() << " is kept by no one this time";
    }
}

TEST_F(DamageTextEffectsTest, ChangingThePlayTimeRestartsTheAnimation) {
    AnimationEffect* fx = Helper::SpawnEffect(Register(Animated("pace", 4, 0.4f)), {0, 0, 0}, nullptr, 1.0f);
    // Four frames in 0.4 s take 6 engine frames each. The first step, at 6, still shows frame 0
    // and the second, at 12, brings frame 1, which is showing at 14.
    world.Step(14);
    EXPECT_EQ(FrameShown(*fx), 1);
    fx->SetPlayTime(4.0f);
    // The restart happens inside the call, before the world steps again.
    EXPECT_EQ(FrameShown(*fx), 0);
    // A step now lasts 1 s, or 60 engine frames, so 30 stay within the first. At the old pace the
    // effect would have ended by then.
    world.Step(30);
    EXPECT_FALSE(fx->inPool());
    EXPECT_EQ(FrameShown(*fx), 0);
}

TEST_F(DamageTextEffectsTest, AKindPlaysAtMostItsLimitAtOnceAndItsPoolStopsThere) {
    const Template& spark = *world.scene().FindTemplate(Shipped().data.dataSprite.fxHitSpark);
    std::vector<AnimationEffect*> playing;
    for (size_t i = 0; i < AnimationEffect::MAX_ALIVE; ++i)
        playing.push_back(Helper::SpawnEffect(spark, {0, 0, 0}, nullptr, 1.0f));
    EXPECT_EQ(std::count(playing.begin(), playing.end(), nullptr), 0);
    // Over the limit the caller gets null instead of an effect, so code that uses the result has
    // to check it.
    EXPECT_EQ(Helper::SpawnEffect(spark, {0, 0, 0}, nullptr, 1.0f), nullptr);
    Helper::PlayFxBlood({0, 0, 0}, 1.0f);
    EXPECT_EQ(world.pooler().ActiveCount(Shipped().data.dataSprite.fxHitBlood), 1u)
        << "other kinds still play";

    playing.front()->Despawn();
    EXPECT_EQ(Helper::SpawnEffect(spark, {0, 0, 0}, nullptr, 1.0f), playing.front());
    const auto& pool = world.pooler().poolingDict().at(spark.name());
    // Neither the refused spawn nor the reuse may have created another object.
    EXPECT_EQ(pool.created, AnimationEffect::MAX_ALIVE);
}

TEST_F(DamageTextEffectsTest, BloodIsPlayedAtTheGivenScale) {
    Helper::PlayFxBlood({3, 3, 0}, 1.5f);
    // The effect is reached through the pool's active list, which must hold just this one for
    // front to be the right object.
    const auto& pool = world.pooler().poolingDict().at(Shipped().data.dataSprite.fxHitBlood);
    ASSERT_EQ(pool.activeList.size(), 1u);
    EXPECT_EQ(pool.activeList.front()->transform().localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(pool.activeList.front()->transform().position(), (Vector3{3, 3, 0}));
}

}  // namespace
