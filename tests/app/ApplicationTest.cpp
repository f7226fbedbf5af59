#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "stats/IngameData.h"
#include "stats/StatsController.h"
#include "progression/ItemIngame.h"
#include "data/AssetPaths.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"

namespace {

namespace fs = std::filesystem;

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("morvane-app-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        std::string error;
        ASSERT_TRUE(AssetPaths::Resolve("", shipped, error)) << error;
    }
    void TearDown() override { fs::remove_all(root); }

    LaunchOptions Options() const {
        LaunchOptions o;
        o.headless = true;
        o.seed = 1;
        o.dataDir = (root / "data").string();
        return o;
    }

    fs::path root;
    std::string shipped;
};

TEST_F(ApplicationTest, StartsOnShippedAssetsWithStoresInTheDataDirectory) {
    Application app(Options());
    ASSERT_EQ(app.Start(), 0);
    EXPECT_TRUE(fs::exists(root / "data" / "game.db"));
    EXPECT_TRUE(fs::exists(root / "data" / "ads.db"));
    app.engine().prefs().SetString("k", "v");
    EXPECT_EQ(app.engine().prefs().GetString("k", ""), "v");
}

TEST_F(ApplicationTest, BrokenAssetsStopTheStart) {
    fs::copy(shipped, root / "assets", fs::copy_options::recursive);
    std::ofstream(root / "assets" / "data" / "weapons.json") << "{ not json";
    LaunchOptions o = Options();
    o.assetsDir = (root / "assets").string();
    o.validateData = true;
    Application app(o);
    testing::internal::CaptureStderr();
    EXPECT_NE(app.Start(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("weapons.json"), std::string::npos);
}

TEST_F(ApplicationTest, AutoplayOfflineSaysPlayNeedsTheNetworkAndExitsTwoInsteadOfIdling) {
    LaunchOptions o = Options();
    o.autoplay = true;
    o.offline = true;
    Application app(o);
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Start(), CommandLine::BAD_OPTION_EXIT);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("PLAY needs the network"), std::string::npos);
    EXPECT_EQ(app.bot(), nullptr);
}

TEST_F(ApplicationTest, AStartWeaponReplacesTheCharactersOwnInANewRun) {
    LaunchOptions o = Options();
    o.startWeapon = "Molotov";
    Application app(o);
    ASSERT_EQ(app.Start(), 0);
    // A new profile goes straight into its first run once the start-up sequence is through.
    for (int frame = 0; frame < 600 && StatsController::Instance()->ingameData == nullptr; ++frame)
        app.engine().Frame(1.0f / 60.0f);
    ASSERT_NE(StatsController::Instance()->ingameData, nullptr);
    const auto& weapons = StatsController::Instance()->ingameData->itemIngame->lstOwnedWeapon;
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons.front()->ID, "Molotov");
}

TEST_F(ApplicationTest, AnUnknownStartWeaponIsRefusedByName) {
    LaunchOptions o = Options();
    o.startWeapon = "Laser_Cannon";
    Application app(o);
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Start(), CommandLine::BAD_OPTION_EXIT);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--start-weapon: weapons.json has no weapon \"Laser_Cannon\""),
              std::string::npos);
}

}  // namespace
