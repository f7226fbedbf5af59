/*
 * Plays named states on an animated panel and checks alpha, scale and completion callbacks as
 * frames pass. The fixture's constructor builds the panel with its animator, and the tests share
 * one completion counter. They cover a state that runs to its end, one that applies at once, one
 * that is interrupted and one that loops.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/CanvasGroup.h"
#include "platform/Scheduler.h"
#include "platform/UiAnimator.h"

namespace {

class UiAnimatorTest : public UiFixture {
protected:
    UiAnimatorTest() {
        panel = Box("panel", 0.0f, 0.0f, 200.0f, 200.0f);
        animator = panel->AddComponent<UiAnimator>();
    }
    float alpha() const { return panel->GetComponent<CanvasGroup>()->alpha(); }
    float scale() const { return panel->GetComponent<RectTransform>()->scale(); }

    GameObject* panel = nullptr;
    UiAnimator* animator = nullptr;
    int completions = 0;
};

TEST_F(UiAnimatorTest, OpenAndCloseRunToTheirEndStatesAndComplete) {
    ASSERT_TRUE(animator->Play("Open", [this] { ++completions; }));
    EXPECT_FLOAT_EQ(alpha(), 0.0f) << "starts from the state's first frame";
    // Five frames leave Open under way; the 30 that follow are enough to finish it.
    Frames(5);
    EXPECT_TRUE(animator->playing());
    EXPECT_EQ(completions, 0);
    Frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(animator->playing());
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);

    ASSERT_TRUE(animator->Play("Close", [this] { ++completions; }));
    Frames(30);
    EXPECT_EQ(completions, 2);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_EQ(animator->currentState(), "Close");
}

TEST_F(UiAnimatorTest, NormalAppliesAtOnceAndUnknownStatesAreRefused) {
    animator->Play("Close");
    // Stops Close part-way, so Normal has to override a running animation.
    Frames(3);
    ASSERT_TRUE(animator->Play("Normal", [this] { ++completions; }));
    // Checked with no frame in between: the callback ran inside Play.
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(alpha(), 1.0f) << "the cut-short Close no longer runs";
    EXPECT_FALSE(animator->Play("Spin"));
    EXPECT_EQ(animator->currentState(), "Normal");
}

TEST_F(UiAnimatorTest, InterruptedStateDropsItsCallbackAndIdleLoops) {
    animator->Play("Open", [this] { ++completions; });
    Frames(3);
    // Open's callback adds 1 and this one 10, so a wrong total tells which of them ran.
    animator->Play("Idle", [this] { completions += 10; });
    // Long enough to show that Idle keeps looping and never completes.
    Frames(200);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(animator->playing());
    EXPECT_GE(scale(), 1.0f);
    EXPECT_LE(scale(), 1.05f);

    engine.scene().Destroy(panel);
    // The count is read a frame after Destroy, so the tweens need not end inside that call.
    Frames(1);
    EXPECT_EQ(engine.scheduler().tweenCount(), 0u) << "the tweens end with the panel";
}

}  // namespace
