#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/WidgetPresser.h"
#include "core/Constant.h"
#include "platform/UiText.h"
#include "progression/SkillController.h"
#include "screens/PopupTut.h"
#include "screens/TutorialController.h"
#include "services/Helper.h"
#include "support/TestWorld.h"

namespace {

// A new profile played by the bot from its first launch: the guided run, with the shipped steps, as a
// player meets it.
class AutoplayTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Adverts pay at once: a video runs on the wall clock, which a test outruns.
        Constant::SetTesterTovik(true);
        world.Launch();
        world.Step(static_cast<int>(TimerSystem::LOADING_SECONDS / TestWorld::FRAME) + 1);
        ASSERT_TRUE(WidgetPresser(world.scene()).Press("GdprPopup/btnAccept"));
    }
    TutorialController& tutorial() { return *TutorialController::Instance(); }

    // Plays until the tutorial is over, `hintCount` hints have opened, or the frames run out, noting
    // each hint as it opens.
    void PlayTutorial(AutoplayBot& bot, int frames, size_t hintCount = SIZE_MAX) {
        const PopupTut& popup = *tutorial().popupTut;
        for (int i = 0; i < frames && !bot.stuck(); ++i) {
            bot.BeforeFrame();
            world.Step();
            // One hint can follow another without a frame between them.
            const std::string& text = popup.textTutorial->text();
            if (popup.IsShown() && (hints.empty() || hints.back() != text)) hints.push_back(text);
            if (hints.size() >= hintCount) return;
            if (tutorialStarted && !tutorial().IsRunning()) return;
            tutorialStarted = tutorialStarted || tutorial().IsRunning();
        }
    }

    TestWorld world;
    std::vector<std::string> hints;
    bool tutorialStarted = false;
};

TEST_F(AutoplayTutorialTest, ANewProfilesFirstRunIsTheTutorialWithEveryHintInTurn) {
    const float runLevelExp = SkillController::Instance()->lvl1Exp;
    std::vector<AutoplayBot::Outcome> outcomes;
    // Two runs, so that the bot is still playing when the last hint opens at home.
    AutoplayBot bot(world.engine(), {0, 2}, [&outcomes](AutoplayBot::Outcome end) { outcomes.push_back(end); });
    PlayTutorial(bot, static_cast<int>(600.0f / TestWorld::FRAME));

    ASSERT_TRUE(tutorialStarted);
    EXPECT_FALSE(bot.stuck());
    EXPECT_FALSE(tutorial().IsRunning());
    std::vector<std::string> expected;
    for (const TutorialStepConfig& step : Shipped().data.dataTutorial.tutorialSteps)
        expected.push_back(Helper::GetTranslation(step.textKey));
    EXPECT_EQ(hints, expected);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0], AutoplayBot::Outcome::Tutorial) << "the tutorial ends its own run";
    EXPECT_EQ(world.run().State, GameState::MainUi);
    EXPECT_TRUE(world.player().IsPlayTut());
    EXPECT_FLOAT_EQ(SkillController::Instance()->lvl1Exp, runLevelExp) << "later runs level at the usual pace";
}

TEST_F(AutoplayTutorialTest, LeavingTheTutorialRunIsLeavingTheTutorial) {
    AutoplayBot bot(world.engine(), {0, 1}, [](AutoplayBot::Outcome) {});
    PlayTutorial(bot, static_cast<int>(60.0f / TestWorld::FRAME), 3);
    ASSERT_EQ(hints.size(), 3u);
    // Given up from the pause screen, which no hint covers.
    for (int i = 0; i < 600 && tutorial().popupTut->IsShown(); ++i) {
        bot.BeforeFrame();
        world.Step();
    }
    ASSERT_FALSE(tutorial().popupTut->IsShown());
    world.run().EndGame();
    world.run().ReturnHome();
    world.Step(static_cast<int>(3.0f / TestWorld::FRAME));

    EXPECT_FALSE(tutorial().IsRunning());
    EXPECT_TRUE(world.player().IsPlayTut()) << "a player who quits is not shown it again";
    EXPECT_FALSE(tutorial().popupTut->IsShown());
}

}  // namespace
