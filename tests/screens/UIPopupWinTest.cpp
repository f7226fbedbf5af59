/*
 * Tests the result screen of a finished run: its figures, the record comparison, doubling the hero
 * pieces and leaving for home. A test prepares the profile, then EndRun fills in the run's
 * figures, ends it and waits for the screen to open. The order matters because the screen takes
 * its figures from the run as it ends. The waits go on while time scale is 0.
 */
#include "ScreenWorld.h"

#include <string>

#include "core/Constant.h"

#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/UiText.h"
#include "profile/CharacterController.h"
#include "screens/UIInGame.h"
#include "screens/UIPopupWin.h"
#include "services/Helper.h"
#include "services/PoolingObject.h"

namespace {

class UIPopupWinTest : public ScreenWorld {
protected:
    void SetUp() override { world.StartRun(); }

    // The cast is unchecked and relies on the fixture having put the real win screen into this
    // field.
    UIPopupWin& win() { return static_cast<UIPopupWin&>(*manager->uIPopupWin); }
    DataPlayer& profile() { return world.player().PLayerData(); }
    // Ends a run that reached `day` with these kills and hero pieces.
    void EndRun(int32_t day, int32_t kills, int32_t pieces) {
        for (int32_t i = 0; i < kills; ++i) world.stats().AddKill();
        // StartRun must have created the run data before this write. Day and pieces are set
        // directly, and all of it before EndGame, which banks the pieces and shows the result.
        world.stats().ingameData->currentWave = day;
        world.stats().ingameData->currentHeroPiece = pieces;
        world.run().EndGame();
        Seconds(UIBase::SHOW_SECONDS);
    }
    void WaitForLeave() { Seconds(static_cast<float>(Constant::TIME_DELAY_NO_THANKS)); }
};

struct ResultCase {
    int32_t day;
    int32_t bestBefore;
    const char* daysText;
    bool newRecord;
};

class UIPopupWinResultTest : public UIPopupWinTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(UIPopupWinResultTest, ShowsTheRunAgainstTheRecordHeldBeforeIt) {
    const ResultCase& c = GetParam();
    // The old record goes in before the run ends, so the screen can show it even when this run
    // beats it.
    world.player().AddRecord(world.stats().ingameData->characterId, c.bestBefore);
    // Saves the run first, so the last check proves that finishing removed a save and not merely
    // that none existed.
    world.stats().SaveData();
    EndRun(c.day, 7, 4);
    EXPECT_TRUE(win().IsShown());
    EXPECT_EQ(win().txtDays->text(), c.daysText);
    EXPECT_EQ(win().txtWithChar->text(),
              "With " + Helper::GetTranslation(CharacterController::Instance()->CurrentConfig().charName));
    EXPECT_EQ(win().txtKillCount->text(), "7");
    EXPECT_EQ(win().txtPieceCount->text(), "4");
    EXPECT_EQ(win().txtBestDay->text(), std::to_string(c.bestBefore) + " Days");
    EXPECT_EQ(win().newRecord->activeSelf(), c.newRecord);
    EXPECT_EQ(win().bestDayPanel->activeSelf(), !c.newRecord);
    EXPECT_FALSE(world.stats().CheckData()) << "a finished run can no longer be continued";
}

// The day reached is still unfinished, so day 3 counts as 2 days. That beats a record of 0, but
// not an equal record of 2 or a higher one of 5, and day 1 gives 0 days, which is no record.
INSTANTIATE_TEST_SUITE_P(Records, UIPopupWinResultTest,
                         ::testing::Values(ResultCase{1, 0, "You Survival 0 Days", false},
                                           ResultCase{3, 0, "You Survival 2 Days", true},
                                           ResultCase{3, 2, "You Survival 2 Days", false},
                                           ResultCase{3, 5, "You Survival 2 Days", false}));

TEST_F(UIPopupWinTest, TheResultStopsTimeAndIgnoresBack) {
    EndRun(2, 0, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    Back();
    Seconds(UIBase::HIDE_SECONDS);
    EXPECT_TRUE(win().IsShown());
}

TEST_F(UIPopupWinTest, TheLeaveButtonAppearsAfterThreeRealSeconds) {
    EndRun(2, 0, 1);
    EXPECT_FALSE(win().noThanks->gameObject().activeSelf());
    EXPECT_EQ(win().txtNoThanks->text(), "NO THANKS");
    // EndRun has already used SHOW_SECONDS of the delay, so that part is subtracted. The press
    // comes 0.1 s early and must fail, and the last 0.1 s then brings the button up.
    Seconds(static_cast<float>(Constant::TIME_DELAY_NO_THANKS) - UIBase::SHOW_SECONDS - 0.1f);
    EXPECT_FALSE(canvas->Press("UIPopupWin/btnNoThanks"));
    Seconds(0.1f);
    EXPECT_TRUE(win().noThanks->gameObject().activeSelf());
}

TEST_F(UIPopupWinTest, DoublingByAdvertGivesTheRunsHeroPiecesAgain) {
    manager->SetTester(true);
    const int32_t before = profile().heroPieces;
    EndRun(3, 0, 4);
    // The run's 4 pieces are banked when it ends, and the advert adds the same 4 again, which
    // makes before + 8.
    EXPECT_EQ(profile().heroPieces, before + 4);
    EXPECT_TRUE(canvas->Press("UIPopupWin/btnReward"));
    EXPECT_EQ(profile().heroPieces, before + 8);
    EXPECT_EQ(win().txtPieceCount->text(), "8");
    EXPECT_FALSE(win().RewardButton->activeSelf());
    EXPECT_TRUE(win().showAds);
    EXPECT_EQ(win().txtNoThanks->text(), "RETURN HOME");
    // The button is hidden by now, so the method is called directly to reach its own guard against
    // a repeat.
    win().DoubleReward();
    EXPECT_EQ(profile().heroPieces, before + 8) << "a second reward is ignored";
}

TEST_F(UIPopupWinTest, ARunWithoutHeroPiecesOffersNothingToDouble) {
    manager->SetTester(true);
    EndRun(1, 0, 0);
    // The button stays visible with nothing to double, but pressing it must be refused.
    EXPECT_TRUE(win().RewardButton->activeSelf());
    EXPECT_FALSE(canvas->Press("UIPopupWin/btnReward"));
    EXPECT_FALSE(win().showAds);
}

class UIPopupWinLeaveTest : public UIPopupWinTest, public ::testing::WithParamInterface<int32_t> {};

// Hero pieces fly to the currency counter on the way home; a run without any sends none.
TEST_P(UIPopupWinLeaveTest, NoThanksReturnsHome) {
    const int32_t pieces = GetParam();
    const Template coin("FxCoinIcon", [](Scene& scene) {
        GameObject* go = scene.CreateGameObject("FxCoinIcon");
        go->AddComponent<UiImage>();
        go->AddComponent<PoolingObject>();
        return go;
    });
    GameObject* counter = canvas->CreateChild("coinCounter");
    manager->coinPrfs = &coin;
    // The counter and template are set before leaving, because the coins are spawned by the button
    // press itself.
    manager->coinIconTransform = counter->GetComponent<RectTransform>();
    EndRun(2, 3, pieces);
    WaitForLeave();
    EXPECT_TRUE(canvas->Press("UIPopupWin/btnNoThanks"));
    // Coins hang under the counter, so its child count tells whether any were sent: some for 4
    // pieces, none for 0.
    EXPECT_EQ(counter->transform().childCount() > 0, pieces > 0);
    // Going home runs in timed steps, and the win screen then needs its own time to hide.
    Seconds(3.0f * GameManager::RETURN_HOME_STEP + UIBase::HIDE_SECONDS);
    EXPECT_EQ(world.run().State, GameState::MainUi);
    EXPECT_FALSE(win().IsShown());
    EXPECT_FALSE(manager->uIInGame->IsShown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(manager->currentGameUI().empty());
}

INSTANTIATE_TEST_SUITE_P(Pieces, UIPopupWinLeaveTest, ::testing::Values(0, 4));

}  // namespace
