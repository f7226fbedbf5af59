/*
 * Drives the in-run HUD through a simulated game world and checks what the player would see and
 * touch. A test changes stats, emits a kill event, starts or ends a day, or spawns a boss. It then
 * reads the resulting texts, bar scales, colours and banner states back from the HUD objects. Some
 * effects are checked at once and others after stepping time, so where a step or wait stands in a
 * test is part of what it asserts. Expected durations come from the HUD's own constants, which
 * lets the timings be retuned without editing the tests.
 */
#include "ScreenWorld.h"

#include <string>

#include "core/Constant.h"
#include "enemies/Boss.h"
#include "enemies/BossHpBar.h"
#include "enemies/EnemyPool.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/UiAnimator.h"
#include "platform/UiText.h"
#include "player/JoyStick.h"
#include "progression/SkillController.h"
#include "screens/BossHpPanel.h"
#include "screens/UIInGame.h"
#include "services/Helper.h"

namespace {

class UIInGameTest : public ScreenWorld {
protected:
    void SetUp() override { world.StartRun(); }

    UIInGame& hud() { return *manager->uIInGame; }
    const std::string& Text(const char* path) {
        return canvas->FindObject(path)->GetComponent<UiText>()->text();
    }
    // The fill is drawn by scaling in x, so 0 is an empty bar and 1 a full one.
    float ExpFill() { return hud().expBar->transform().localScale().x; }
    int MarkersShown() {
        int shown = 0;
        // Markers are switched on and off rather than created, so the size of the list says
        // nothing about how many are visible.
        for (GameObject* marker : hud().lstLevelUpIcon) shown += marker->activeSelf() ? 1 : 0;
        return shown;
    }
    // What the run manager does for a kill, without an enemy on the field.
    void Kill(int exp) {
        world.stats().AddKill();
        SkillController::Instance()->AddExp(exp);
        // Emitted last, so a listener that reads the kill count or the experience on this event
        // finds both already updated.
        world.engine().events().Emit(Constant::ON_ENEMY_DIE);
    }
    // Plays into the given day through the day start the end-of-day screen would call.
    void StartDay(int day) {
        // StartWave moves the wave on by one, so the day before is stored: StartDay(10) writes 9
        // and the HUD then reads "Day 10".
        world.stats().ingameData->currentWave = day - 1;
        world.run().StartWave();
    }
    // Spawned at once, far enough from the player that neither reaches the other within a test.
    Boss* SpawnBoss(const char* id, float y = 9.0f) {
        const Template* t = world.scene().FindTemplate(id);
        // ASSERT_NE cannot be used in a function that returns a value, so a missing template is
        // reported here and null is returned; callers check the pointer before using it.
        EXPECT_NE(t, nullptr) << id;
        const Vector3 at = world.player().transform().position() + Vector3{12.0f, y, 0.0f};
        return t != nullptr ? EnemyPool::SpawnEnemy<Boss>(*t, at) : nullptr;
    }
    // The index is a position in the stack, not a fixed boss: when an upper boss dies, the one
    // below moves up a row.
    const BossHpPanel::Row& BossRow(size_t index) { return hud().bossHpPanel->row(index); }
    bool BossRowShown(size_t index) { return BossRow(index).root->activeInHierarchy(); }
    float BossFill(size_t index) { return BossRow(index).fill->transform().localScale().x; }
    void Tap(const Vector2& at) {
        world.engine().input().InjectPointer(PointerPhase::Down, 3, at.x, at.y);
        // The press is handled during this step. No release follows, so the pointer is still down
        // when the caller checks.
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
    // Long enough for the countdown to tick; the same 61 steps run out a timeLeft of 1 in the
    // day-end tests.
    world.Step(61);
    EXPECT_EQ(hud().textCount->text(), std::to_string(world.run().timeLeft));

    // Read before the kills because levelling up can change it. The cast below drops fractions, so
    // the expected fill is computed from the real experience instead of 0.5: a need of 25 would
    // give 12 and a fill of 0.48.
    const float next = SkillController::Instance()->NextLevelExp();
    Kill(static_cast<int>(next / 2.0f));
    EXPECT_EQ(hud().textKill->text(), "1");
    EXPECT_NEAR(ExpFill(), SkillController::Instance()->CurrentExp() / next, 1e-4f);
    EXPECT_GT(hud().expBarFlash->color().a, 0.5f) << "each kill flashes the bar";
    Seconds(UIInGame::EXP_FLASH_SECONDS);
    EXPECT_FLOAT_EQ(hud().expBarFlash->color().a, 0.0f);

    // On top of the half already earned this passes the threshold once, for example 12 + 25 = 37
    // against a need of 25.
    Kill(static_cast<int>(next));
    EXPECT_EQ(hud().textKill->text(), "2");
    EXPECT_EQ(hud().textLevel->text(), "LV.1");
    EXPECT_EQ(MarkersShown(), 1);
}

TEST_F(UIInGameTest, ExperienceBeyondTheNextLevelKeepsTheBarFull) {
    // Written straight into the data to exceed the need threefold. The Kill(0) that follows adds
    // no experience and serves to raise the event that refreshes the bar.
    SkillController::Instance()->ingameData->currentExp = 3.0f * SkillController::Instance()->NextLevelExp();
    Kill(0);
    EXPECT_FLOAT_EQ(ExpFill(), 1.0f);
}

TEST_F(UIInGameTest, MarkersShowThePendingLevelUpsAsFarAsTheBarHoldsAndHideAtTheNextDay) {
    const size_t room = hud().lstLevelUpIcon.size();
    // With room for more than three, the three markers expected below reflect the pending
    // level-ups and not the limit of the bar.
    ASSERT_GT(room, 3u) << "made with the bar, as many as it holds";
    EXPECT_EQ(MarkersShown(), 0);
    for (int i = 0; i < 3; ++i) Kill(10'000);
    EXPECT_EQ(MarkersShown(), 3);
    // Pending level-ups now number room + 3: with room for 8, 11 are waiting and 8 markers show.
    for (size_t i = 0; i < room; ++i) Kill(10'000);
    EXPECT_EQ(MarkersShown(), static_cast<int>(room)) << "further level-ups wait without a marker";
    EXPECT_EQ(hud().lstLevelUpIcon.size(), room) << "no marker is made in mid-fight";

    world.run().StartWave();
    EXPECT_EQ(MarkersShown(), 0);
}

TEST_F(UIInGameTest, WarningBannerOnEveryFifthDayFromDayTen) {
    struct Case {
        int day;
        bool warned;
    };
    // Day 5 is a multiple of five but comes before day ten, and day 6 is neither; 10 and 15 meet
    // both conditions.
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
    // Longer than the whole warning, so a timer that ignored the time scale would have run out by
    // now.
    Seconds(UIInGame::WARNING_SECONDS + 2.0f);
    EXPECT_EQ(hud().skeletonGraphic->currentState(), UIInGame::animIdleShow);
    Time::SetTimeScale(1.0f);
    // One second ran before the pause, so this completes exactly WARNING_SECONDS of game time and
    // the banner starts to leave.
    Seconds(UIInGame::WARNING_SECONDS - 1.0f);
    EXPECT_EQ(hud().skeletonGraphic->currentState(), UIInGame::animHide);
    Seconds(UIInGame::WARNING_HIDE_SECONDS);
    EXPECT_EQ(hud().skeletonGraphic->currentState(), UIInGame::animIdle);
    EXPECT_FALSE(hud().IsWarningRunning());
}

TEST_F(UIInGameTest, HidingStopsTheWarningAndResetsTheBanner) {
    StartDay(15);
    // The day 15 warning is still running here, so its timer has to be stopped by the hide and not
    // by running out.
    manager->EndWave();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(hud().IsShown());
    EXPECT_FALSE(hud().IsWarningRunning());
    EXPECT_EQ(hud().skeletonGraphic->currentState(), UIInGame::animIdle);
}

TEST_F(UIInGameTest, ABossStepsInUnderABannerAndABarThatNamesItAndFollowsItsHitPoints) {
    EXPECT_FALSE(BossRowShown(0));
    Boss* boss = SpawnBoss("Boss_Butcher");
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(boss->bossName.empty());
    // Checked without a step: the spawn itself raises the banner, while the bar below is read
    // after one.
    EXPECT_TRUE(hud().IsWarningRunning());
    EXPECT_EQ(hud().txtWarningTitle->text(), "BOSS");
    EXPECT_EQ(hud().txtWarning->text(), "The Butcher");
    world.Step();
    ASSERT_TRUE(BossRowShown(0));
    EXPECT_FALSE(BossRowShown(1));
    EXPECT_EQ(Text("UIInGame/bossHpPanel/boss0/txtName"), "The Butcher");
    EXPECT_FLOAT_EQ(BossFill(0), 1.0f);

    // A quarter of full health leaves 0.75. The fill drops there at once, while the lost part
    // stays behind it, then shrinks to the same 0.75 and fades.
    boss->TakeDamage(boss->MaxHP() / 4.0f, 0.0f, nullptr, false, false);
    world.Step();
    EXPECT_FLOAT_EQ(BossFill(0), 0.75f);
    EXPECT_FLOAT_EQ(BossRow(0).lost->color().a, 1.0f) << "the part just lost shows white";
    Seconds(BossHpBar::CATCH_UP_TIME + BossHpBar::FADE_TIME);
    EXPECT_FLOAT_EQ(BossRow(0).lost->transform().localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(BossRow(0).lost->color().a, 0.0f);
    Seconds(UIInGame::BOSS_WARNING_SECONDS + UIInGame::WARNING_HIDE_SECONDS);
    EXPECT_FALSE(hud().IsWarningRunning());

    // Full health in damage against the three quarters left, so the boss is certain to die.
    boss->TakeDamage(boss->MaxHP(), 0.0f, nullptr, false, false);
    world.Step();
    EXPECT_FALSE(BossRowShown(0));
}

TEST_F(UIInGameTest, TwoBossesStackTheirBarsAndShareTheBanner) {
    Boss* first = SpawnBoss("Boss_Butcher", 9.0f);
    Boss* second = SpawnBoss("Boss_Monk", -9.0f);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    world.Step();
    EXPECT_EQ(BossRow(0).txtName->text(), "The Butcher");
    EXPECT_EQ(BossRow(1).txtName->text(), "Hollow Monk");
    // Names are joined in the order the bosses spawned.
    EXPECT_EQ(hud().txtWarning->text(), "The Butcher & Hollow Monk");

    first->TakeDamage(first->MaxHP() + 1.0f, 0.0f, nullptr, false, false);
    world.Step();
    // The survivor takes over row 0 and row 1 empties, so the stack keeps no gap.
    EXPECT_TRUE(BossRowShown(0));
    EXPECT_FALSE(BossRowShown(1));
    EXPECT_EQ(BossRow(0).txtName->text(), "Hollow Monk");
}

TEST_F(UIInGameTest, TheBossBarHidesWhenTheDayOrTheRunEnds) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing and get the world
        // as an argument.
        void (*end)(TestWorld&);
    };
    const Case cases[] = {
        {"day end", [](TestWorld& w) { w.run().timeLeft = 1; }},
        {"run end", [](TestWorld& w) { w.run().EndGame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.run().StartWave();
        ASSERT_NE(SpawnBoss("Boss_Butcher"), nullptr);
        world.Step();
        // activeSelf looks at the row's own flag. activeInHierarchy would also turn false when the
        // HUD hides, and could not show that the bar was switched off by itself.
        ASSERT_TRUE(BossRow(0).root->activeSelf());
        c.end(world);
        world.Step(61);
        EXPECT_TRUE(hud().IsShown()) << "the bar goes before the HUD does";
        EXPECT_FALSE(BossRow(0).root->activeSelf());
        // Lets the delayed hide finish before the next case starts a day, so that it cannot fall
        // into that case.
        Seconds(GameManager::END_DAY_DELAY + UIBase::HIDE_SECONDS);
    }
}

TEST_F(UIInGameTest, AHiddenHudHearsNoBossUntilItShowsAgain) {
    manager->EndWave();
    Seconds(UIBase::HIDE_SECONDS);
    ASSERT_FALSE(hud().IsShown());
    ASSERT_NE(SpawnBoss("Boss_Butcher"), nullptr);
    EXPECT_EQ(hud().txtWarningTitle->text(), "WARNING");

    world.run().StartWave();
    // No step since StartWave, so the HUD must be listening again as soon as it is shown.
    ASSERT_NE(SpawnBoss("Boss_Butcher"), nullptr);
    EXPECT_EQ(hud().txtWarningTitle->text(), "BOSS");
}

TEST_F(UIInGameTest, TheWhiteLayerFadesOutOverThreeSeconds) {
    world.run().StartWave();
    EXPECT_FLOAT_EQ(hud().whiteBG->color().a, UIInGame::WHITE_BG_ALPHA);
    Seconds(UIInGame::WHITE_BG_SECONDS / 2.0f);
    // Only asks for some white at half time, which leaves the shape of the fade open.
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
    // Stands in for the manager's pause screen, so the effect of the button can be read from
    // IsShown.
    manager->uIPauseInGame = pause;
    Seconds(UIBase::SHOW_SECONDS);
    world.player().TakeDamage(world.player().CurrentHp() + 1.0f, false);
    // The press still lands on the button; it is the response that depends on the state of play.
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
        // Null means no UI object claims the point, so a press there is left for the joystick, as
        // the tap below confirms.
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
    // The HUD already reads "Day 1" while the wave count is still 0; the tap is what starts the
    // wave and raises it to 1.
    EXPECT_EQ(world.stats().CurrentWave(), 0);

    EXPECT_TRUE(canvas->Press("UIInGame/firstTapPanel"));
    EXPECT_EQ(world.run().State, GameState::Gameplay);
    EXPECT_EQ(world.stats().CurrentWave(), 1);
    EXPECT_FALSE(hud.firstTapPanel->activeSelf());
    // The panel is inactive after the first tap, so a second press finds nothing to hit and cannot
    // advance the wave to 2.
    EXPECT_FALSE(canvas->Press("UIInGame/firstTapPanel")) << "the day starts once";
    EXPECT_EQ(world.stats().CurrentWave(), 1);
}

}  // namespace
