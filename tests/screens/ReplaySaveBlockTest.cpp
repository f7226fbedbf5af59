/*
 * Checks the block on the result screen that saves a replay, using a shelf that counts calls and
 * returns a prepared answer. A test registers its shelf before EndRun, which brings up the result
 * screen. A press on the button then leads to SaveReplay, and the answer decides the status text.
 */
#include "ScreenWorld.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/UiCanvas.h"
#include "platform/UiText.h"
#include "screens/IReplayShelf.h"
#include "screens/UIPopupWin.h"

namespace {

// Touches no disk: success and failure are both just the answer set beforehand, and the count
// reveals a second save.
class CountingShelf : public IReplayShelf {
public:
    Saved SaveReplay() override {
        ++saves;
        return answer;
    }
    Saved answer{true, "/data/replays/run-20261226-081500-seed5.mrvreplay"};
    int saves = 0;
};

class ReplaySaveBlockTest : public ScreenWorld {
protected:
    void SetUp() override { world.StartRun(); }
    void EndRun() {
        world.run().EndGame();
        Seconds(UIBase::SHOW_SECONDS);
    }
    GameObject* Block() { return canvas->FindObject("UIPopupWin/replaySave"); }
    std::string Status() {
        return canvas->FindObject("UIPopupWin/replaySave/txtReplay")->GetComponent<UiText>()->text();
    }
};

TEST_F(ReplaySaveBlockTest, WithoutAShelfTheResultOffersNoReplay) {
    EndRun();
    // The block must exist and be inactive, which tells a hidden block from a wrong path.
    ASSERT_NE(Block(), nullptr);
    EXPECT_FALSE(Block()->activeSelf());
    EXPECT_FALSE(canvas->Press("UIPopupWin/replaySave/btnSaveReplay"));
}

// The answer's text is a file path on success and a reason on failure, and the expected line puts
// different words before each.
struct SaveCase {
    IReplayShelf::Saved answer;
    const char* shown;
};

class ReplaySaveBlockSaveTest : public ReplaySaveBlockTest, public ::testing::WithParamInterface<SaveCase> {};

// One save per result, naming the file where the person will find it, or saying why there is none.
TEST_P(ReplaySaveBlockSaveTest, SavesOnceAndNamesTheFileOrTheProblem) {
    CountingShelf shelf;
    shelf.answer = GetParam().answer;
    // The registry receives a pointer to a local object, so the test takes it back before the
    // shelf goes out of scope.
    world.engine().registry().Set<IReplayShelf>(&shelf);
    EndRun();
    ASSERT_TRUE(Block()->activeInHierarchy());
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(canvas->Press("UIPopupWin/replaySave/btnSaveReplay"));
    // The second press is refused after a failed save too, so a result gets one attempt whatever
    // the answer.
    EXPECT_FALSE(canvas->Press("UIPopupWin/replaySave/btnSaveReplay"));
    EXPECT_EQ(shelf.saves, 1);
    EXPECT_EQ(Status(), GetParam().shown);
    world.engine().registry().Release<IReplayShelf>(&shelf);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReplaySaveBlockSaveTest,
    ::testing::Values(SaveCase{{true, "/data/replays/run-1-seed5.mrvreplay"},
                               "Replay saved as /data/replays/run-1-seed5.mrvreplay"},
                      SaveCase{{false, "/data/replays cannot be made: No space left on device"},
                               "Replay not saved: /data/replays cannot be made: No space left on device"}));

}  // namespace
