#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "app/WidgetPresser.h"
#include "core/RunWorld.h"
#include "screens/UIBase.h"
#include "screens/UIManager.h"

namespace {

// After a long run the home screen asks for a rating; the popup covers the play button, so the bot has
// to wave it away as a person would before it can start the next run.
TEST(AutoplayHomeTest, WavesAwayTheRatingRequestAndPlaysOn) {
    RunWorld world;
    world.Launch();
    world.Step(static_cast<int>(TimerSystem::LOADING_SECONDS / RunWorld::FRAME) + 1);
    ASSERT_TRUE(WidgetPresser(world.scene()).Press("GdprPopup/btnAccept"));
    UIManager& ui = *UIManager::Instance();
    ui.ReturnHome();
    world.Step(120);
    ASSERT_TRUE(ui.uiHome->IsShown());
    ui.OpenPopUpRate();
    world.Step(60);
    ASSERT_TRUE(ui.popupRate->IsShown());
    ASSERT_EQ(world.run().State, GameState::MainUi);

    AutoplayBot bot(world.engine(), {0, 1}, [](AutoplayBot::Outcome) {});
    for (int i = 0; i < 300 && world.run().State == GameState::MainUi; ++i) {
        bot.BeforeFrame();
        world.Step();
    }
    EXPECT_FALSE(ui.popupRate->IsShown());
    EXPECT_NE(world.run().State, GameState::MainUi) << "the next run has begun";
}

}  // namespace
