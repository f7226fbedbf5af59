#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/Application.h"
#include "app/HeadlessHost.h"
#include "platform/GameObject.h"
#include "screens/PopupDataKeptAside.h"
#include "screens/TutorialController.h"
#include "screens/UIManager.h"

namespace {

namespace fs = std::filesystem;

LaunchOptions Headless(const fs::path& dir, int frames) {
    LaunchOptions options;
    options.headless = true;
    options.frames = frames;
    options.seed = 5;
    options.dataDir = dir.string();
    return options;
}

// A player whose profile was lost is told so on the home screen; they are not dropped into the
// tutorial run as a new player would be.
TEST(DataLossHomeTest, ALostProfileOpensTheHomeScreenWithItsNotice) {
    const fs::path dir = fs::temp_directory_path() / ("morvane-loss-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        Application first(Headless(dir, 60));
        ASSERT_EQ(first.Start(), 0);
        EXPECT_EQ(HeadlessHost(first).Run(), 0);
    }
    std::ofstream(dir / "game.db", std::ios::trunc).close();

    Application app(Headless(dir, 1200));
    ASSERT_EQ(app.Start(), 0);
    EXPECT_EQ(HeadlessHost(app).Run(), 0);
    const UIManager& ui = *UIManager::Instance();
    EXPECT_TRUE(ui.uiHome->IsShown());
    EXPECT_TRUE(ui.popupDataKeptAside->IsShown());
    EXPECT_FALSE(TutorialController::Instance()->popupTaptoPlay->activeInHierarchy());
    fs::remove_all(dir);
}

}  // namespace
