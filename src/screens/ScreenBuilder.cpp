#include "screens/ScreenBuilder.h"

#include <string>

#include "core/Constant.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiCanvas.h"
#include "player/Player.h"
#include "screens/DisplayOptionsFollower.h"
#include "screens/GdprPopup.h"
#include "screens/LoadingScreen.h"
#include "screens/PopupDailyLogin.h"
#include "screens/PopupDataKeptAside.h"
#include "screens/PopupLuckyWheel.h"
#include "screens/PopupNoInternet.h"
#include "screens/PopupRate.h"
#include "screens/PopupTut.h"
#include "screens/UIDie.h"
#include "screens/UIEndDay.h"
#include "screens/UIControls.h"
#include "screens/UIHomeSetting.h"
#include "screens/UIInGame.h"
#include "screens/UIManager.h"
#include "screens/UIOptions.h"
#include "screens/UIPauseInGame.h"
#include "screens/UIPopupEndless.h"
#include "screens/UIPopupLose.h"
#include "screens/UIPopupMoreGames.h"
#include "screens/UIPopupOpenChest.h"
#include "screens/UIPopupWin.h"
#include "screens/UiHome.h"

namespace {

template <class T>
T* AddScreen(UiCanvas& canvas, const char* name) {
    return canvas.CreateChild(name)->AddComponent<T>();
}

}  // namespace

ScreenBuilder::Screens ScreenBuilder::Build(Scene& scene, const DataGift& gifts) {
    Screens screens;
    GameObject* root = scene.CreateGameObject("Canvas");
    screens.canvas = root->AddComponent<UiCanvas>();
    // The flag may already be on from the command line; the framework keeps it.
    screens.manager =
        screens.canvas->CreateChild("UIManager")->AddComponent<UIManager>(Constant::IS_TESTER_TOVIK());
    BuildRunScreens(*screens.canvas, *screens.manager);
    auto* home = AddScreen<UiHome>(*screens.canvas, "UiHome");
    screens.manager->uiHome = home;
    home->HookCoinEffect(*screens.manager);
    screens.manager->uiEndDay = AddScreen<UIEndDay>(*screens.canvas, "UIEndDay");
    screens.manager->uIPauseInGame = AddScreen<UIPauseInGame>(*screens.canvas, "UIPauseInGame");
    screens.manager->popupOpenChest = AddScreen<UIPopupOpenChest>(*screens.canvas, "UIPopupOpenChest");
    BuildPopups(*screens.canvas, *screens.manager, gifts);
    auto* settings = AddScreen<UIHomeSetting>(*screens.canvas, "UIHomeSetting");
    screens.manager->uIHomeSetting = settings;
    settings->controlsScreen = AddScreen<UIControls>(*screens.canvas, "UIControls");
    BuildOptions(*screens.canvas, *screens.manager);
    // The hints point at every other screen, so they lie above them all.
    screens.popupTut = AddScreen<PopupTut>(*screens.canvas, "PopupTut");
    BuildLaunchOverlays(*screens.canvas, *home, screens);
    // The notices and the flash sit on the framework's own object and must cover every screen.
    screens.manager->transform().SetAsLastSibling();
    return screens;
}

void ScreenBuilder::BuildRunScreens(UiCanvas& canvas, UIManager& manager) {
    manager.uIInGame = AddScreen<UIInGame>(canvas, "UIInGame");
    manager.uIDie = AddScreen<UIDie>(canvas, "UIDie");
    manager.uIPopupWin = AddScreen<UIPopupWin>(canvas, "UIPopupWin");
    manager.uIPopupLose = AddScreen<UIPopupLose>(canvas, "UIPopupLose");
    manager.popupEndless = AddScreen<UIPopupEndless>(canvas, "PopupEndless");
    // A death with a revive left asks for the die popup; the player ends the run itself without one.
    if (Player* player = Player::Instance()) {
        player->OnShowDiePopup.Connect([&manager] { manager.ShowPopupDie(); });
    }
}

// Above the home settings and the pause screen, which both open it; the canvas's text size follows it.
void ScreenBuilder::BuildOptions(UiCanvas& canvas, UIManager& manager) {
    auto* options = AddScreen<UIOptions>(canvas, "UIOptions");
    if (auto* settings = dynamic_cast<UIHomeSetting*>(manager.uIHomeSetting)) settings->optionsScreen = options;
    if (auto* pause = dynamic_cast<UIPauseInGame*>(manager.uIPauseInGame)) pause->optionsScreen = options;
    canvas.gameObject().AddComponent<DisplayOptionsFollower>();
}

void ScreenBuilder::BuildPopups(UiCanvas& canvas, UIManager& manager, const DataGift& gifts) {
    auto* wheel = AddScreen<PopupLuckyWheel>(canvas, "PopupLuckyWheel");
    wheel->Setup(gifts);
    manager.popupLuckyWheel = wheel;
    auto* daily = AddScreen<PopupDailyLogin>(canvas, "PopupDailyLogin");
    daily->Setup(gifts);
    manager.popupDailyLogin = daily;
    manager.popupRate = AddScreen<PopupRate>(canvas, "PopupRate");
    manager.popupNoInternet = AddScreen<PopupNoInternet>(canvas, "PopupNoInternet");
    manager.popupMoreGames = AddScreen<UIPopupMoreGames>(canvas, "PopupMoreGames");
    manager.popupDataKeptAside = AddScreen<PopupDataKeptAside>(canvas, "PopupDataKeptAside");
}

// Above every screen: the loading screen covers the first seconds and the consent popup waits for its
// answer over whatever opened beneath it.
void ScreenBuilder::BuildLaunchOverlays(UiCanvas& canvas, UiHome& home, Screens& screens) {
    screens.loading = canvas.CreateChild("StartScene")->AddComponent<LoadingScreen>();
    screens.loading->Build(canvas);
    screens.consent = canvas.CreateChild("GdprPopup")->AddComponent<GdprPopup>();
    screens.consent->Build(canvas);
    home.HookConsentPopup(*screens.consent);
}
