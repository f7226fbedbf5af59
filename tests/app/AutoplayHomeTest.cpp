#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/AutoplayBot.h"
#include "app/WidgetPresser.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "screens/TypeChest.h"
#include "screens/UIBase.h"
#include "screens/UIManager.h"
#include "support/TestWorld.h"

namespace {

// Launched, consent given and resting on the home screen, as after a run.
class AutoplayHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Launch();
        world.Step(static_cast<int>(TimerSystem::LOADING_SECONDS / TestWorld::FRAME) + 1);
        ASSERT_TRUE(WidgetPresser(world.scene()).Press("GdprPopup/btnAccept"));
        ui().ReturnHome();
        world.Step(120);
        ASSERT_TRUE(ui().uiHome->IsShown());
    }
    UIManager& ui() { return *UIManager::Instance(); }
    // The bot acts before each frame until the popup is gone and the next run has begun, or the frames
    // run out. Some popups stop the game clock, which takes the run out of its home state meanwhile.
    void PlayUntilRunBegins(AutoplayBot& bot, const UIBase& popup, int frames) {
        for (int i = 0; i < frames && (popup.IsShown() || world.run().State == GameState::MainUi) && !bot.stuck();
             ++i) {
            bot.BeforeFrame();
            world.Step();
        }
    }

    TestWorld world;
};

struct HomePopup {
    const char* name;
    std::function<void(UIManager&)> open;
    UIBase* UIManager::*screen;
};

class AutoplayHomePopupTest : public AutoplayHomeTest, public ::testing::WithParamInterface<HomePopup> {};

// A popup covers the play button, so the bot has to answer it as a person would before it can start
// the next run.
TEST_P(AutoplayHomePopupTest, AnswersThePopupAndPlaysOn) {
    GetParam().open(ui());
    world.Step(60);
    UIBase& popup = *(ui().*GetParam().screen);
    ASSERT_TRUE(popup.IsShown());

    AutoplayBot bot(world.engine(), {0, 1}, [](AutoplayBot::Outcome) {});
    PlayUntilRunBegins(bot, popup, 900);
    EXPECT_FALSE(popup.IsShown());
    EXPECT_FALSE(bot.stuck());
    EXPECT_NE(world.run().State, GameState::MainUi) << "the next run has begun";
}

INSTANTIATE_TEST_SUITE_P(
    EveryHomePopup, AutoplayHomePopupTest,
    ::testing::Values(HomePopup{"Rate", [](UIManager& ui) { ui.OpenPopUpRate(); }, &UIManager::popupRate},
                      HomePopup{"NoInternet", [](UIManager& ui) { ui.OpenPopupNoInternet(); },
                                &UIManager::popupNoInternet},
                      HomePopup{"MoreGames", [](UIManager& ui) { ui.OpenPopupMoreGames(); },
                                &UIManager::popupMoreGames},
                      HomePopup{"Chest", [](UIManager& ui) { ui.OpenPopupOpenChest(TypeChest::Wooden); },
                                &UIManager::popupOpenChest}),
    [](const ::testing::TestParamInfo<HomePopup>& info) { return std::string(info.param.name); });

TEST_F(AutoplayHomeTest, WithNothingToTapItGivesUpNamingTheShownScreens) {
    ui().OpenPopUpRate();
    world.Step(60);
    ui().popupRate->CloseButton->gameObject().SetActive(false);

    AutoplayBot bot(world.engine(), {0, 1}, [](AutoplayBot::Outcome) {});
    testing::internal::CaptureStderr();
    const int budget = static_cast<int>((AutoplayBot::STUCK_SECONDS + 2.0f) / TestWorld::FRAME);
    int frames = 0;
    for (; frames < budget && !bot.stuck(); ++frames) {
        bot.BeforeFrame();
        world.Step();
    }
    const std::string report = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(bot.stuck());
    EXPECT_GE(static_cast<float>(frames) * TestWorld::FRAME, AutoplayBot::STUCK_SECONDS);
    EXPECT_NE(report.find("UiHome"), std::string::npos) << report;
    EXPECT_NE(report.find("PopupRate"), std::string::npos) << report;
    EXPECT_EQ(world.run().State, GameState::MainUi);
}

}  // namespace
