/*
 * Exercises the screen manager with stub screens: each test creates them through the fixture,
 * hooks them into the manager's public fields where the manager must find them by role, then calls
 * the manager or presses back. Opening, closing and notices take time, so most checks follow a
 * Seconds or Step that covers the animation, while a check made before that reads the state in
 * between. The coin tests use the pooler as well, with a pooled type whose static counters outlive
 * a single test.
 */
#include "ScreenWorld.h"

#include <algorithm>

#include "core/Constant.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/UiText.h"
#include "screens/UIInGame.h"
#include "screens/UITextPopup.h"
#include "services/PoolingObject.h"

using UIManagerTest = ScreenWorld;

TEST_F(UIManagerTest, BackKeyClosesOnlyTheTopScreenOnceItHasOpened) {
    TestScreen* first = Screen("PopupA");
    TestScreen* second = Screen("PopupB");
    OpenFully(*first);
    // The second screen is shown without waiting, so it is still opening when the first back press
    // arrives. OpenFully here would lose that case.
    second->Show();

    Back();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_TRUE(second->IsShown()) << "a screen still opening refuses back";
    EXPECT_TRUE(first->IsShown());

    // The wait after the refused press also gave the second screen time to finish opening, so the
    // same key now closes it and leaves the one beneath alone.
    Back();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(second->IsShown());
    EXPECT_TRUE(first->IsShown());
}

TEST_F(UIManagerTest, BackKeyLeavesScreensWithoutBackAlone) {
    TestScreen* screen = Screen("PopupA");
    screen->IsActiveBackButton = false;
    OpenFully(*screen);
    Back();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_TRUE(screen->IsShown());
}

TEST_F(UIManagerTest, BackKeyDuringARunPausesAndThenClosesThePause) {
    world.StartRun();
    TestScreen* pause = Screen("UIPauseInGame", true, true);
    // The manager opens whatever screen this field holds, so it must be set before back is
    // pressed.
    manager->uIPauseInGame = pause;

    Back();
    EXPECT_TRUE(pause->IsShown());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Time scale is 0 from here until the pause closes, yet the screen still opens and later
    // hides, so its animation must not depend on scaled time.
    Seconds(UIBase::SHOW_SECONDS);

    Back();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(pause->IsShown());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(world.run().State, GameState::Gameplay);
}

TEST_F(UIManagerTest, NoticeShowsAndHidesAfterItsTimeInRealTime) {
    UiText* text = canvas->FindObject("UIManager/NoticeNotEnoughCoin/txtNotice")->GetComponent<UiText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Not enough coins");
    // With game time stopped, a notice timed by scaled time would never go away. The rest of the
    // test therefore proves that it counts real time.
    Time::SetTimeScale(0.0f);

    manager->ShowTextNotEnoughCoin();
    EXPECT_TRUE(manager->textNotEnoughtCoin->IsVisible());
    const float shownFor = UITextPopup::FADE_IN_SECONDS + UIManager::NOTICE_SECONDS;
    // The first step ends 0.1 s before the notice is due to go and the second ends 0.1 s after it.
    // Each cast drops a part of a frame, which the margin absorbs as long as two frames fit into
    // 0.1 s.
    world.Step(static_cast<int>((shownFor - 0.1f) / FRAME));
    EXPECT_TRUE(manager->textNotEnoughtCoin->IsVisible());
    EXPECT_GT(text->color().a, 0.0f);
    world.Step(static_cast<int>(0.2f / FRAME));
    EXPECT_FALSE(manager->textNotEnoughtCoin->IsVisible());
    EXPECT_FALSE(canvas->FindObject("UIManager/NoticeNotEnoughCoin/bg")->activeSelf());
}

TEST_F(UIManagerTest, NoticeShownAgainWhileFadingStartsOver) {
    UITextPopup* notice = manager->textNoAds;
    manager->ShowTextNoAds();
    Seconds(UITextPopup::FADE_IN_SECONDS + 1.0f);
    manager->ShowTextNoAds();
    // Twice the fade-in plus two seconds have passed since the first call. If NOTICE_SECONDS is
    // below the fade-in plus two, the first showing would be over by now, so still being visible
    // means that the second call restarted the timer.
    Seconds(UITextPopup::FADE_IN_SECONDS + 1.0f);
    EXPECT_TRUE(notice->IsVisible());
    Seconds(UIManager::NOTICE_SECONDS);
    EXPECT_FALSE(notice->IsVisible());
}

TEST_F(UIManagerTest, ShowTextAdsPicksTheNoticeById) {
    struct Case {
        int32_t id;
        bool noInternet;
        bool noAds;
    };
    // Id 0 selects the no-internet notice and id 1 the no-ads notice, while id 2 must show neither
    // of them.
    for (const Case& c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}}) {
        manager->ShowTextAds(c.id);
        EXPECT_EQ(manager->textNoInternet->IsVisible(), c.noInternet) << c.id;
        EXPECT_EQ(manager->textNoAds->IsVisible(), c.noAds) << c.id;
        // Waits out the whole notice, or the one from this id would still be visible when the next
        // id is checked.
        Seconds(UITextPopup::FADE_IN_SECONDS + UIManager::NOTICE_SECONDS);
    }
}

TEST_F(UIManagerTest, ReturnHomeHidesTheRunScreensAndShowsHome) {
    TestScreen* home = Screen("UIHome", false);
    TestScreen* endDay = Screen("UIEndDay", false);
    TestScreen* pause = Screen("UIPauseInGame");
    TestScreen* win = Screen("UIPopupWin");
    manager->uiHome = home;
    manager->uiEndDay = endDay;
    manager->uIPauseInGame = pause;
    manager->uIPopupWin = win;

    // A wave has to start before it can end here: the end of the wave swaps the in-game screen for
    // the end-of-day screen.
    manager->StartWave(true);
    manager->EndWave();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(manager->uIInGame->IsShown());
    EXPECT_TRUE(endDay->IsShown());

    // Puts the pause screen over the end-of-day screen, so that going home has two open screens to
    // close.
    OpenFully(*pause);
    manager->ReturnHome();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(endDay->IsShown());
    EXPECT_FALSE(pause->IsShown());
    EXPECT_TRUE(home->IsShown());
    // Hidden screens are not enough: one left in this list would still count as an open gameplay
    // screen.
    EXPECT_TRUE(manager->currentGameUI().empty());

    manager->StartGame();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_FALSE(home->IsShown());
}

TEST_F(UIManagerTest, PendingScreenWaitsForNormalPlayWithNoGameplayScreen) {
    TestScreen* popup = Screen("PopupA");
    // The request is made in the home state and must survive the frames there. It is taken up
    // while frames are stepped, once a run is in normal play, and is cleared when the screen
    // shows.
    manager->PendingUI(popup);
    world.Step(3);
    EXPECT_FALSE(popup->IsShown()) << "not during the home screen";

    world.StartRun();
    world.Step(3);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(manager->pendingUI(), nullptr);
}

TEST_F(UIManagerTest, OpeningSettingsInQuickSuccessionTurnsTesterOn) {
    TestScreen* settings = Screen("UIHomeSetting", false);
    manager->uIHomeSetting = settings;
    // Exactly TESTER_OPEN_COUNT openings leave the mode off, and the one after the loop switches
    // it on. The limit is therefore passed at count + 1, not at count.
    for (int i = 0; i < UIManager::TESTER_OPEN_COUNT; ++i) {
        manager->OpenHomeSetting();
        world.Step();
        EXPECT_FALSE(manager->tester());
    }
    manager->OpenHomeSetting();
    world.Step();
    EXPECT_TRUE(manager->tester());
    EXPECT_TRUE(Constant::IS_TESTER_TOVIK());
}

TEST_F(UIManagerTest, SlowSettingsOpeningsNeverTurnTesterOn) {
    TestScreen* settings = Screen("UIHomeSetting", false);
    manager->uIHomeSetting = settings;
    // Three times the needed number of openings, but each a full window after the last, so they
    // must not add up.
    for (int i = 0; i < 3 * UIManager::TESTER_OPEN_COUNT; ++i) {
        manager->OpenHomeSetting();
        Seconds(UIManager::TESTER_WINDOW_SECONDS);
    }
    EXPECT_FALSE(manager->tester());
}

TEST_F(UIManagerTest, RateUsReminderFollowsTheProfile) {
    world.Launch();
    world.player().PLayerData().rated = false;
    // Init comes after the flag is written because the reminder depends on the rated value found
    // in the profile at that time.
    manager->Init();
    EXPECT_FALSE(manager->CanShowRate());
    // One frame with a huge time step jumps past the reminder delay without simulating it frame by
    // frame. The extra frame gives the timer's effect a chance to arrive before the check.
    world.Step(1, UIManager::RATE_US_SECONDS + 1.0f);
    world.Step();
    EXPECT_TRUE(manager->CanShowRate());

    world.player().PLayerData().rated = true;
    // Runs the timer's handler by hand to show that it looks at the profile again: a player who
    // has rated since then loses the reminder.
    manager->OnRateUsTimer();
    EXPECT_FALSE(manager->CanShowRate());
}

TEST_F(UIManagerTest, RatedProfileNeverStartsTheReminder) {
    world.Launch();
    world.player().PLayerData().rated = true;
    manager->Init();
    // The same jump raises the reminder for an unrated profile, so a false result here comes from
    // the rating and not from too short a wait.
    world.Step(1, UIManager::RATE_US_SECONDS + 1.0f);
    world.Step();
    EXPECT_FALSE(manager->CanShowRate());
}

// Counts its hand-outs and remembers how far from the counter icon's centre each coin landed.
struct CountingCoin : PoolingObject {
    // Static because the pool creates the coins and the test never holds them all. The values
    // outlive a test, so a test using this type must reset them first.
    static inline int spawns = 0;
    static inline int despawns = 0;
    static inline float farthestLanding = 0.0f;
    static inline const RectTransform* icon = nullptr;

    void OnSpawn() override { ++spawns; }
    void Despawn() override {
        // The position is measured before the base class takes the coin back, since afterwards it
        // no longer has to be where it landed.
        const Vector2 centre = gameObject().GetComponent<RectTransform>()->rect().center();
        farthestLanding = std::max(farthestLanding, Vector2::Distance(centre, icon->rect().center()));
        ++despawns;
        PoolingObject::Despawn();
    }
};

TEST_F(UIManagerTest, CoinEffectFliesThirtyPooledCoinsToTheCounterAndReturnsThem) {
    world.Launch();
    const Template coin("FxCoinIcon", [](Scene& scene) {
        GameObject* go = scene.CreateGameObject("FxCoinIcon");
        go->AddComponent<UiImage>();
        go->AddComponent<CountingCoin>();
        return go;
    });
    GameObject* start = canvas->CreateChild("start");
    start->GetComponent<RectTransform>()->SetAnchoredPosition({-200.0f, 300.0f});
    GameObject* icon = canvas->CreateChild("coinIcon");
    icon->GetComponent<RectTransform>()->SetAnchoredPosition({250.0f, -500.0f});
    // The manager gets a plain pointer to this local template, so the template must stay alive
    // while coins are being spawned.
    manager->coinPrfs = &coin;
    manager->coinIconTransform = icon->GetComponent<RectTransform>();
    CountingCoin::spawns = 0;
    CountingCoin::despawns = 0;
    CountingCoin::farthestLanding = 0.0f;
    CountingCoin::icon = manager->coinIconTransform;

    manager->PlayFxCoin(start->GetComponent<RectTransform>());
    // No frame has been stepped yet, so the first coin must be created within the call itself. It
    // hangs under the icon but is placed near the start.
    auto* first = icon->GetComponentInChildren<UiImage>();
    ASSERT_NE(first, nullptr) << "coins fly under the counter icon";
    const Vector2 startCentre = start->GetComponent<RectTransform>()->rect().center();
    EXPECT_LE(Vector2::Distance(first->rect().center(), startCentre), UIManager::FX_COIN_SCATTER + 0.5f)
        << "a new coin appears around the start";

    // The waits between coins last whole frames, so the burst takes longer than its nominal time.
    Seconds(2 * UIManager::FX_COIN_COUNT * UIManager::FX_COIN_INTERVAL + UIManager::FX_COIN_SECONDS);
    // Equal hand-outs and returns together with no active coin show that none is lost in flight or
    // returned twice.
    EXPECT_EQ(CountingCoin::spawns, UIManager::FX_COIN_COUNT);
    EXPECT_EQ(CountingCoin::despawns, UIManager::FX_COIN_COUNT);
    EXPECT_EQ(world.pooler().ActiveCount("FxCoinIcon"), 0u);
    EXPECT_LE(CountingCoin::farthestLanding, UIManager::FX_COIN_GATHER + 0.5f);
}

TEST_F(UIManagerTest, CoinEffectWithoutCounterDoesNothing) {
    GameObject* start = canvas->CreateChild("start");
    // This test sets neither a coin template nor a counter icon. The second call adds a null
    // start, and both must end without spawning.
    manager->PlayFxCoin(start->GetComponent<RectTransform>());
    manager->PlayFxCoin(nullptr);
    world.Step(3);
    EXPECT_EQ(world.pooler().ActiveCount("FxCoinIcon"), 0u);
}
