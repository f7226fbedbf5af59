#include <algorithm>
#include <vector>

#include "ScreenWorld.h"

#include "platform/Scene.h"

namespace {

class ScreenRosterTest : public ScreenWorld {
protected:
    // What a search of the whole scene finds: every screen's component, in the scene's order.
    std::vector<UIBase*> SearchedShown() {
        std::vector<UIBase*> all;
        world.scene().FindObjectsOfType(all);
        std::erase_if(all, [](const UIBase* screen) { return !screen->IsShown(); });
        return all;
    }
    std::vector<UIBase*> Shown() {
        std::vector<UIBase*> shown{nullptr};
        UIManager::ShownScreens(world.scene(), shown);
        return shown;
    }
};

// A screen destroyed leaves its slot to the next object made, so a later screen can come first in the
// scene's order; the shown list follows the scene, not the order the screens were made in.
TEST_F(ScreenRosterTest, TheShownScreensAreTheScenesInItsOrderAsScreensComeAndGo) {
    world.Launch();
    TestScreen* first = Screen("PopupA");
    TestScreen* second = Screen("PopupB");
    OpenFully(*second);
    OpenFully(*first);
    EXPECT_EQ(Shown(), SearchedShown());

    world.scene().Destroy(&first->gameObject());
    EXPECT_EQ(Shown(), SearchedShown()) << "an object being destroyed is no longer searched";
    world.Step();
    TestScreen* third = Screen("PopupC");
    OpenFully(*third);
    const std::vector<UIBase*> shown = Shown();
    EXPECT_EQ(shown, SearchedShown());
    EXPECT_NE(std::find(shown.begin(), shown.end(), third), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), second), shown.end());

    CloseFully(*second);
    EXPECT_EQ(Shown(), SearchedShown());
}

}  // namespace
