#include "screens/ScreenBuilder.h"

#include <string>

#include "core/Constant.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiCanvas.h"
#include "screens/PopupNoInternet.h"
#include "screens/PopupRate.h"
#include "screens/UIEndDay.h"
#include "screens/UIManager.h"
#include "screens/UIPauseInGame.h"
#include "screens/UIPopupOpenChest.h"
#include "screens/UIPopupMoreGames.h"

namespace {

template <class T>
T* AddScreen(UiCanvas& canvas, const char* name) {
    return canvas.CreateChild(name)->AddComponent<T>();
}

}  // namespace

ScreenBuilder::Screens ScreenBuilder::Build(Scene& scene) {
    Screens screens;
    GameObject* root = scene.CreateGameObject("Canvas");
    screens.canvas = root->AddComponent<UiCanvas>();
    // The flag may already be on from the command line; the framework keeps it.
    screens.manager = screens.canvas->CreateChild("UIManager")->AddComponent<UIManager>(Constant::IS_TESTER_TOVIK());
    screens.manager->uiEndDay = AddScreen<UIEndDay>(*screens.canvas, "UIEndDay");
    screens.manager->uIPauseInGame = AddScreen<UIPauseInGame>(*screens.canvas, "UIPauseInGame");
    screens.manager->popupOpenChest = AddScreen<UIPopupOpenChest>(*screens.canvas, "UIPopupOpenChest");
    BuildPopups(*screens.canvas, *screens.manager);
    // The notices and the flash sit on the framework's own object and must cover every screen.
    screens.manager->transform().SetAsLastSibling();
    return screens;
}

void ScreenBuilder::BuildPopups(UiCanvas& canvas, UIManager& manager) {
    manager.popupRate = AddScreen<PopupRate>(canvas, "PopupRate");
    manager.popupNoInternet = AddScreen<PopupNoInternet>(canvas, "PopupNoInternet");
    manager.popupMoreGames = AddScreen<UIPopupMoreGames>(canvas, "PopupMoreGames");
}
