#include "ScreenWorld.h"

#include <string>

#include "core/Constant.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/UiAnimator.h"
#include "platform/UiText.h"
#include "player/JoyStick.h"
#include "progression/SkillController.h"
#include "screens/UIInGame.h"

namespace {

class UIInGameTest : public ScreenWorld {
protected:
    void SetUp() override { world.StartRun(); }

    UIInGame& hud() { return *manager->uIInGame; }
    const std::string& Text(const char* path) {
        return canvas->FindObject(path)->GetComponent<UiText>()->text();
    }
    float ExpFill() { return hud().expBar->transform().localScale().x; }
    int MarkersShown() {
        int shown = 0;
        for (GameObject* marker : hud().lstLevelUpIcon) shown += marker->activeSelf() ? 1 : 0;
        return shown;
    }
    // What the run manager does for a kill, without an enemy on the field.
    void Kill(int exp) {
        world.stats().AddKill();
        SkillController::Instance()->AddExp(exp);
        world.engine().events().Emit(Constant::ON_ENEMY_DIE);
    }
    // Plays into the given day through the day start the end-of-day screen would call.
    void StartDay(int day) {
        world.stats().ingameData->currentWave = day - 1;
        world.run().StartWave();
    }
    void Tap(const Vector2& at) {
        world.engine().input().InjectPointer(PointerPhase::Down, 3, at.x, at.y);
        world.Step();
    }
};

TEST_F(UIInGameTest, TextsFollowCoinsTicksKillsAndLevelUps) {
    EXPECT_TRUE(hud().IsShown());
    EXPECT_EQ(Text("UIInGame/topBar/txtDays"), "Day 1");
    EXPECT_EQ(Text("UIInGame/topBar/textCoin"), std::to_string(world.stats().CurrentCoin()));
    EXPECT_EQ(Text("UIInGame/topBar/textCount"), std::to_string(world.run().timeLeft));
    EXPECT_EQ(Text("UIInGame/levelBar/textLevel"), "LV.0");

    world.stats().AddCoin(45);
    EXPECT_EQ(hud().textCoin->text(), std::to_string(world.stats().CurrentCoin()));
    world.Step(61);
    EXPECT_EQ(hud().textCount->text(), std::to_string(world.run().timeLeft));

    const float next = SkillController::Instance()->NextLevelExp();
    Kill(static_cast<int>(next / 2.0f));
    EXPECT_EQ(hud().textKill->text(), "1");
    EXPECT_NEAR(ExpFill(), SkillController::Instance()->CurrentExp() / next, 1e-4f);
    EXPECT_GT(hud().expBarFlash->color().a, 0.5f) << "each kill flashes the bar";
    Seconds(UIInGame::EXP_FLASH_SECONDS);
    EXPECT_FLOAT_EQ(hud().expBarFlash->color().a, 0.0f);

    Kill(static_cast<int>(next));
    EXPECT_EQ(hud().textKill->text(), "2");
    EXPECT_EQ(hud().textLevel->text(), "LV.1");
    EXPECT_EQ(MarkersShown(), 1);
}

TEST_F(UIInGameTest, ExperienceBeyondTheNextLevelKeepsTheBarFull) {
    SkillController::Instance()->ingameData->currentExp = 3.0f * SkillController::Instance()->NextLevelExp();
    Kill(0);
    EXPECT_FLOAT_EQ(ExpFill(), 1.0f);
}

TEST_F(UIInGameTest, MarkersGrowToThePendingLevelUpsAndHideAtTheNextDay) {
    ASSERT_EQ(hud().lstLevelUpIcon.size(), 1u) << "one authored marker";
    EXPECT_EQ(MarkersShown(), 0);
    for (int i = 0; i < 3; ++i) Kill(10'000);
    EXPECT_EQ(hud().lstLevelUpIcon.size(), 3u);
    EXPECT_EQ(MarkersShown(), 3);

    world.run().StartWave();
    EXPECT_EQ(MarkersShown(), 0);
    EXPECT_EQ(hud().lstLevelUpIcon.size(), 3u) << "markers are reused, never removed";
}

TEST_F(UIInGameTest, WarningBannerOnEveryFifthDayFromDayTen) {
    struct Case {
        int day;
        bool warned;
    };
    for (const Case& c : {Case{5, false}, Case{6, false}, Case{10, true}, Case{15, true}}) {
        StartDay(c.day);
        EXPECT_EQ(hud().txtDays->text(), "Day " + std::to_string(c.day));
        EXPECT_EQ(hud().IsWarningRunning(), c.warned) << "day " << c.day;
        EXPECT_EQ(hud().skeletonGraphic->currentState(), c.warned ? UIInGame::animShow : UIInGame::animIdle);
    }
}

TEST_F(UIInGameTest, WarningRunsOnGameTimeAndFreezesWhilePaused) {
    StartDay(10);
    Seconds(1.0f);
    EXPECT_EQ(hud().skeletonGraphic->currentState(), UIInGame::animIdleShow);
    Time::SetTimeScale(0.0f);
    Seconds(UIInGame::WARNING_SECONDS + 2.0f);
    EXPECT_EQ(hud().skeletonGraphic->currentState(), UIInGame::animIdleShow);
    Time::SetTimeScale(1.0f);
    Seconds(UIInGame::WARNING_SECONDS - 1.0f);
    EXPECT_EQ(hud().skeletonGraphic->currentState(), UIInGame::animHide);
    Seconds(UIInGame::WARNING_HIDE_SECONDS);
    EXPECT_EQ(hud().skeletonGraphic->currentState(), UIInGame::animIdle);
    EXPECT_FALSE(hud().IsWarningRunning());
}

TEST_F(UIInGameTest, HidingStopsTheWarningAndResetsTheBanner) {
    StartDay(15);
    manager->EndWave();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(hud().IsShown());
    EXPECT_FALSE(hud().IsWarningRunning());
    EXPECT_EQ(hud().skeletonGraphic->currentState(), UIInGame::animIdle);
}

TEST_F(UIInGameTest, TheWhiteLayerFadesOutOverThreeSeconds) {
    world.run().StartWave();
    EXPECT_FLOAT_EQ(hud().whiteBG->color().a, UIInGame::WHITE_BG_ALPHA);
    Seconds(UIInGame::WHITE_BG_SECONDS / 2.0f);
    EXPECT_GT(hud().whiteBG->color().a, 0.0f);
    Seconds(UIInGame::WHITE_BG_SECONDS / 2.0f);
    EXPECT_FLOAT_EQ(hud().whiteBG->color().a, 0.0f);
}

TEST_F(UIInGameTest, TheDaysEndHidesTheHudAndTheNextDayShowsItAgain) {
    world.run().timeLeft = 1;
    world.Step(61);
    Seconds(GameManager::END_DAY_DELAY + UIBase::HIDE_SECONDS);
    EXPECT_FALSE(hud().IsShown());
    world.run().StartWave();
    EXPECT_TRUE(hud().IsShown());
    EXPECT_EQ(hud().txtDays->text(), "Day 2");
}

TEST_F(UIInGameTest, PauseButtonOpensThePauseScreenOnlyDuringPlay) {
    TestScreen* pause = Screen("UIPauseInGame", true, true);
    manager->uIPauseInGame = pause;
    Seconds(UIBase::SHOW_SECONDS);
    world.player().TakeDamage(world.player().CurrentHp() + 1.0f, false);
    EXPECT_TRUE(canvas->Press("UIInGame/btnPause"));
    EXPECT_FALSE(pause->IsShown()) << "nothing to pause while the player lies dead";

    world.player().Revival();
    EXPECT_TRUE(canvas->Press("UIInGame/btnPause"));
    EXPECT_TRUE(pause->IsShown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(UIInGameTest, OnlyTheButtonsTakePointersSoDraggingSteersEverywhereElse) {
    PassLaunchOverlays();
    JoyStick* stick = world.scene().FindByName("JoyStick")->GetComponent<JoyStick>();
    ASSERT_NE(stick, nullptr);
    const Rect pause = canvas->FindObject("UIInGame/btnPause")->GetComponent<RectTransform>()->rect();
    EXPECT_EQ(canvas->Raycast(pause.center())->path(), "UIInGame/btnPause");
    for (const char* path : {"UIInGame/topBar/textCoin", "UIInGame/topBar/textCount", "UIInGame/levelBar",
                             "UIInGame/warningBanner"}) {
        const Rect area = canvas->FindObject(path)->GetComponent<RectTransform>()->rect();
        EXPECT_EQ(canvas->Raycast(area.center()), nullptr) << path;
    }
    Tap(canvas->FindObject("UIInGame/topBar/textCount")->GetComponent<RectTransform>()->rect().center());
    EXPECT_TRUE(stick->touchdown) << "a press on the timer reaches the joystick";
}

using UIInGameFirstRunTest = ScreenWorld;

TEST_F(UIInGameFirstRunTest, FirstLaunchRunWaitsForTheFirstTap) {
    world.Launch();
    world.run().StartGame(true);
    UIInGame& hud = *manager->uIInGame;
    Seconds(0.5f);
    EXPECT_TRUE(hud.IsShown());
    EXPECT_TRUE(hud.firstTapPanel->activeInHierarchy());
    EXPECT_EQ(hud.txtDays->text(), "Day 1");
    EXPECT_EQ(world.run().State, GameState::MainUi);
    EXPECT_EQ(world.stats().CurrentWave(), 0);

    EXPECT_TRUE(canvas->Press("UIInGame/firstTapPanel"));
    EXPECT_EQ(world.run().State, GameState::Gameplay);
    EXPECT_EQ(world.stats().CurrentWave(), 1);
    EXPECT_FALSE(hud.firstTapPanel->activeSelf());
    EXPECT_FALSE(canvas->Press("UIInGame/firstTapPanel")) << "the day starts once";
    EXPECT_EQ(world.stats().CurrentWave(), 1);
}

}  // namespace
