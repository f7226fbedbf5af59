/*
 * Walks the app with each translation turned into a bracketed pseudo text, so a shown text without
 * brackets did not come from the language file. PseudoWorld puts those texts under a screen world,
 * and ExpectAllPseudo scans the canvas at each stop and reports offenders by path. The long test
 * goes from the launch through the home popups, a run and its endings, and the short one covers
 * the end of day. The stops of a test share one world, so their order matters: each must leave the
 * screen the next one starts from.
 */
#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "EndDayWorld.h"
#include "ScreenWorld.h"
#include "core/Constant.h"
#include "data/EIdChar.h"
#include "game/GameManager.h"
#include "platform/Localization.h"
#include "platform/UiText.h"
#include "progression/ItemController.h"
#include "screens/PopupDataKeptAside.h"
#include "screens/PopupTut.h"
#include "screens/TutorialController.h"
#include "screens/TypeChest.h"
#include "screens/UIInGame.h"
#include "screens/UIResultPopup.h"
#include "screens/UiHome.h"
#include "services/Helper.h"
#include "stats/ItemIngame.h"

namespace {

// Numbers, signs and punctuation read the same in every language.
bool NeedsNoTranslation(std::string_view text) {
    // An empty text passes as well, since it has no letter in it. "12/30" passes, while "x3" needs
    // a translation. The cast is required because isalpha is undefined for negative char values.
    return std::none_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

bool Pseudolocalised(std::string_view text) {
    // Both ends must match, so a fixed word put before or after a translation is caught: "Day
    // [!...!]" fails.
    return text.starts_with("[!") && text.ends_with("!]");
}

// Made before the world, so that every screen builds its texts from the pseudo-locale.
struct PseudoTexts {
    PseudoTexts() {
        std::string error;
        // A constructor cannot use the ASSERT macros, so a failed load is recorded here and the
        // test goes on.
        EXPECT_TRUE(texts.LoadFile(shipped.assetDir + "/" + Localization::DEFAULT_FILE, error)) << error;
        texts.Pseudolocalise();
    }
    // The English texts made first, so that these are the current ones.
    const ShippedAssets& shipped = Shipped();
    // Belongs to the first base of PseudoWorld, so it is destroyed after the world and outlives
    // the screens that read from it.
    Localization texts;
};

// Walks the canvas of a screen world built on the pseudo-locale.
template <class World>
class PseudoWorld : private PseudoTexts, public World {
protected:
    using World::canvas;
    using World::Seconds;
    // "UIPauseInGame/txtTitle": the object's names below the canvas.
    std::string PathOf(const GameObject& object) {
        std::string path(object.name());
        // Climbs from the object and puts each parent's name in front, stopping below the canvas,
        // whose own name is left out. An object outside the canvas ends at its root instead.
        for (Transform* up = object.transform().parent(); up != nullptr && &up->gameObject() != &canvas->gameObject();
             up = up->parent()) {
            path.insert(0, std::string(up->gameObject().name()).append("/"));
        }
        return path;
    }
    // Every shown text of the canvas that is not pseudo-localised, "path: text".
    void ExpectAllPseudo(std::string_view shown) {
        std::vector<UiText*> texts;
        canvas->gameObject().GetComponentsInChildren(texts);
        for (const UiText* text : texts) {
            // Texts nobody can see are skipped, which is why each screen has to be really open
            // when it is scanned.
            if (!text->gameObject().activeInHierarchy() || !text->enabled()) continue;
            const std::string path = PathOf(text->gameObject());
            if (NeedsNoTranslation(text->text()) || Pseudolocalised(text->text())) continue;
            // Records a failure without stopping, so one scan lists all the offending texts of a
            // screen.
            ADD_FAILURE() << "with " << shown << " shown: " << path << ": \"" << text->text() << "\"";
        }
    }
    void Visit(std::string_view shown, UIBase* screen, const std::function<void()>& open) {
        // A failed ASSERT leaves only this function. The calling test goes on to its next screen,
        // and the close below is skipped.
        ASSERT_NE(screen, nullptr) << shown;
        open();
        Seconds(UIBase::SHOW_SECONDS);
        ASSERT_TRUE(screen->IsShown()) << shown;
        ExpectAllPseudo(shown);
        // The base class depends on the template argument, so an unqualified CloseFully would not
        // be found without a using declaration.
        World::CloseFully(*screen);
    }
};

class PseudoLocaleTest : public PseudoWorld<ScreenWorld> {};
class PseudoLocaleEndDayTest : public PseudoWorld<EndDayWorld> {};

TEST_F(PseudoLocaleTest, EveryShownTextComesFromTheLanguageFile) {
    // Proves that the pseudo texts are the current ones before any screen is scanned.
    EXPECT_EQ(Helper::GetTranslation("pause_title"), "[!PÁÚSÉD~~!]");
    // A returning player, so the launch ends on the home screen rather than in the first run.
    world.engine().prefs().SetBool(Constant::NEW_PLAYER(), false);
    world.Launch();
    // Scanned before time moves on, because the loading screen gives way to the consent popup
    // after LOADING_SECONDS.
    ExpectAllPseudo("the loading screen");
    Seconds(TimerSystem::LOADING_SECONDS);
    ExpectAllPseudo("the consent popup");
    ASSERT_TRUE(canvas->Press("GdprPopup/btnAccept"));
    Seconds(UIBase::HIDE_SECONDS);
    ExpectAllPseudo("the home screen");

    Visit("the settings", manager->uIHomeSetting, [this] { manager->OpenHomeSetting(); });
    Visit("the daily gift", manager->popupDailyLogin, [this] { manager->OpenPopupDailyLogin(); });
    Visit("the lucky wheel", manager->popupLuckyWheel, [this] { manager->OpenPopupLuckyWheel(); });
    Visit("the endless mode", manager->popupEndless, [this] { manager->OpenPopupEndless(); });
    Visit("more games", manager->popupMoreGames, [this] { manager->OpenPopupMoreGames(); });
    Visit("the rating", manager->popupRate, [this] { manager->OpenPopUpRate(); });
    Visit("no internet", manager->popupNoInternet, [this] { manager->OpenPopupNoInternet(); });
    Visit("the data kept aside", manager->popupDataKeptAside, [this] {
        static_cast<PopupDataKeptAside*>(manager->popupDataKeptAside)->SetMessage("");
        manager->popupDataKeptAside->Show();
    });
    // Every other character is locked on a new profile: each shows its unlock goal.
    Seconds(UiHome::DELAY_SECONDS);
    // The bound includes Char_23 itself. Each press moves one character on, and the wait gives its
    // description time to appear before the scan.
    for (int character = 1; character < static_cast<int>(EIdChar::Char_23) + 1; ++character) {
        ASSERT_TRUE(canvas->Press("UiHome/btnNext"));
        Seconds(UiHome::DESC_SECONDS);
        ExpectAllPseudo("a locked character");
    }
    const std::function<void()> notices[] = {
        [this] { manager->ShowTextFullSlot(); },  [this] { manager->ShowTextNotEnoughCoin(); },
        [this] { manager->ShowTextNoAds(); },     [this] { manager->ShowTextNoInternet(); },
        [this] { manager->ShowTextSaveFailed(); }, [this] { manager->ShowTextSaved(); },
    };
    // Each notice gets one frame and its own scan before the next is raised, so none can hide
    // another.
    for (const auto& notice : notices) {
        notice();
        world.Step();
        ExpectAllPseudo("a notice");
    }

    world.run().StartGame(false);
    Seconds(UIBase::SHOW_SECONDS);
    // StartGame alone leaves the run waiting for its first tap; the HUD is scanned only after
    // StartWave.
    ExpectAllPseudo("the first tap of a run");
    world.run().StartWave();
    Seconds(1.0f);
    ExpectAllPseudo("the run's HUD");
    manager->uIInGame->Warning(1.0f);
    world.Step();
    ExpectAllPseudo("the boss warning");

    manager->PauseGame();
    Seconds(UIBase::SHOW_SECONDS);
    ExpectAllPseudo("the pause screen");
    ASSERT_TRUE(canvas->Press("UIPauseInGame/tabStats"));
    ExpectAllPseudo("the pause screen's stats");
    ASSERT_TRUE(canvas->Press("UIPauseInGame/btnGiveUp"));
    Seconds(UIBase::SHOW_SECONDS);
    ExpectAllPseudo("the give-up question");
    // Answers the question without giving up, so the run and its pause screen are still there for
    // the weapon's information.
    ASSERT_TRUE(canvas->Press("UIPauseInGame/PopupConfirm/panel/btnReturn"));
    // Relies on the run owning a weapon by now, since entry 0 is read directly.
    manager->ShowInfoItem(ItemController::Instance()->itemIngames->lstOwnedWeapon[0], true);
    Seconds(UIBase::SHOW_SECONDS);
    ExpectAllPseudo("a weapon's information");
    // Two screens are stacked here, the information above the pause screen, so the back key is
    // needed twice.
    Back();
    Back();
    Seconds(UIBase::HIDE_SECONDS);

    PopupTut& hint = *TutorialController::Instance()->popupTut;
    hint.Show();
    // The hint's text is looked up here, so this stop checks that key and whatever else the hint
    // shows around it.
    hint.InitTut(Helper::GetTranslation("tut_move"), true, false, nullptr, {}, nullptr, false, true);
    Seconds(UIBase::SHOW_SECONDS);
    ExpectAllPseudo("a tutorial hint");
    ASSERT_TRUE(canvas->Press("PopupTut/Black"));
    Seconds(UIBase::HIDE_SECONDS);

    Visit("the treasure chest", manager->popupOpenChest, [this] { manager->OpenPopupOpenChest(TypeChest::Silver); });
    Visit("the revive offer", manager->uIDie, [this] { manager->ShowPopupDie(); });
    Visit("the lost run", manager->uIPopupLose, [this] {
        manager->ShowPopupLose();
        // Waits out the delay before Visit scans, so texts that appear only after it are included.
        Seconds(static_cast<float>(Constant::TIME_DELAY_NO_THANKS));
    });
    Visit("the run's result", manager->uIPopupWin, [this] {
        manager->ShowPopupWin();
        Seconds(static_cast<float>(Constant::TIME_DELAY_NO_THANKS));
    });
}

TEST_F(PseudoLocaleEndDayTest, TheEndOfDayAndItsShopComeFromTheLanguageFile) {
    StartRunAndEndDay(500, 2);
    ExpectAllPseudo("the end of day's skills");
    endDay().InitItem();
    // The shop is scanned once its cards have had time to finish rolling.
    Seconds(ROLL_SECONDS);
    ExpectAllPseudo("the end of day's shop");
    ASSERT_TRUE(Press("UIEndDay/tabSkill"));
    ExpectAllPseudo("the end of day's stats");
}

}  // namespace
