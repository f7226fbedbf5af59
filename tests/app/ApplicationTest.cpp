/*
 * Starts whole headless applications on shipped assets, damaged assets or unusual options, and
 * checks the exit code, the printed words and the state reached. The base fixture gives a test its
 * own temporary root, holding the stores and any hand-made asset copy, and removes it afterwards.
 * A table of broken edits drives one parameterised test, which starts twice on the same damaged
 * copy, with validation and without, and compares the two refusals. Where output matters, capture
 * begins before Start and is read after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "data/AssetPaths.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"
#include "stats/IngameData.h"
#include "stats/ItemIngame.h"
#include "stats/StatsController.h"
#include "support/DataCopy.h"

namespace {

namespace fs = std::filesystem;

class ApplicationTest : public ::testing::Test {
protected:
    // The process id keeps test runs going on at the same time apart, and clearing the root first
    // drops what an earlier run under the same id may have left. If the shipped assets cannot be
    // resolved, the assertion fails here and the test body does not run.
    void SetUp() override {
        // A case of a test table is named "test/case".
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A slash kept in the name would turn root into a nested path, and removing root would
        // then leave its parent directory behind.
        std::replace(name.begin(), name.end(), '/', '_');
        root = fs::temp_directory_path() / ("morvane-app-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(root);
        fs::create_directories(root);
        std::string error;
        ASSERT_TRUE(AssetPaths::Resolve("", shipped, error)) << error;
    }
    // Runs after the test body, so an Application local to that body is already destroyed when its
    // data directory is deleted.
    void TearDown() override { fs::remove_all(root); }

    // The common base of the launches: no window, a fixed seed and stores under this test's root.
    // The assets directory stays at its default, so a test that needs damaged assets must set it
    // itself.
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
    // Writing and reading back a value shows that the preference store is usable after the start,
    // beyond the database files merely existing.
    app.engine().prefs().SetString("k", "v");
    EXPECT_EQ(app.engine().prefs().GetString("k", ""), "v");
}

TEST_F(ApplicationTest, BrokenAssetsStopTheStart) {
    fs::copy(shipped, root / "assets", fs::copy_options::recursive);
    // Opening the stream truncates the copied catalogue, and the temporary closes at the end of
    // the statement, so the broken text is on disk before Start reads it.
    std::ofstream(root / "assets" / "data" / "weapons.json") << "{ not json";
    LaunchOptions o = Options();
    o.assetsDir = (root / "assets").string();
    o.validateData = true;
    Application app(o);
    testing::internal::CaptureStderr();
    EXPECT_NE(app.Start(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("weapons.json"), std::string::npos);
}

TEST_F(ApplicationTest, ValidatingShippedAssetsCountsTheSpritesToo) {
    LaunchOptions o = Options();
    o.validateData = true;
    Application app(o);
    testing::internal::CaptureStdout();
    EXPECT_EQ(app.Start(), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    // The newlines in the next two searches likewise require those words to begin a later line.
    EXPECT_EQ(out.rfind("data ok: ", 0), 0u) << out;
    EXPECT_NE(out.find("\nmusic ok: "), std::string::npos) << out;
    EXPECT_NE(out.find("\nsprites ok: "), std::string::npos) << out;
}

// One way to damage a copy of the shipped data, with the message that both kinds of start must
// then give.
struct StartupCase {
    const char* name;
    std::function<void(DataCopy&)> breakData;
    // The start of the message: a parse error goes on with the library's own words.
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure;
// without it the parameter would appear as raw bytes.
void PrintTo(const StartupCase& c, std::ostream* os) {
    *os << c.name;
}

// Data the game refuses to start on; --validate-data must refuse it with the same words.
const StartupCase STARTUP_CASES[] = {
    {"SpritesNotJson", [](DataCopy& c) { c.WriteText("sprites.json", "{\n  \"dot\": ,\n}"); },
     "sprites.json: /: parse error at line 2"},
    {"SpritesMissing", [](DataCopy& c) { c.Delete("sprites.json"); }, "sprites.json: /: cannot read "},
    {"SpriteWithoutSize", [](DataCopy& c) { c.Set("sprites.json", "/enemy_slime/size", {0, 64}); },
     "sprites.json: enemy_slime: size: must be two whole numbers from 1 to 4096"},
    {"SpriteShapeUnknown", [](DataCopy& c) { c.Set("sprites.json", "/enemy_slime/shapes/0/type", "star"); },
     "sprites.json: enemy_slime: shapes[0].type: unknown shape type \"star\""},
    {"CatalogueNotJson", [](DataCopy& c) { c.WriteText("sprite_catalogue.json", "{ not json"); },
     "sprite_catalogue.json: /: parse error at line 1"},
    {"CatalogueIconUnknown", [](DataCopy& c) { c.Set("sprite_catalogue.json", "/iconHeal", "pickup_hael"); },
     "sprite_catalogue.json: names no sprite \"pickup_hael\" (sprites.json)"},
    {"EffectFrameUnknown",
     [](DataCopy& c) { c.Set("sprite_catalogue.json", "/effectTemplates/0/frames/1", "fx_spark_9"); },
     "sprite_catalogue.json: names no sprite \"fx_spark_9\" (sprites.json)"},
    {"EnemySpriteUnknown", [](DataCopy& c) { c.Set("enemies.json", "/enemies/0/spriteViual", "enemy_slme"); },
     "enemies.json: names no sprite \"enemy_slme\" (sprites.json)"},
    {"WeaponSpriteUnknown", [](DataCopy& c) { c.Set("weapons.json", "/weapons/0/sprite", "weapon_oak_sword"); },
     "weapons.json: names no sprite \"weapon_oak_sword\" (sprites.json)"},
    {"WeatherSpriteUnknown",
     [](DataCopy& c) { c.Set("weather.json", "/lstWeatherConfig/1/fx/sprite", "weather_hail"); },
     "weather.json: names no sprite \"weather_hail\" (sprites.json)"},
    {"ItemIconUnknown", [](DataCopy& c) { c.Set("items.json", "/items/0/icon", "item_plaster"); },
     "items.json: names no sprite \"item_plaster\" (sprites.json)"},
    {"PlayerSpriteUnknown", [](DataCopy& c) { c.Set("player.json", "/sprites/shield", "player_bubble"); },
     "player.json: names no sprite \"player_bubble\" (sprites.json)"},
    {"CharacterPartMissing", [](DataCopy& c) { c.Remove("sprites.json", "/char_1_hat"); },
     "characters.json: names no sprite \"char_1_hat\" (sprites.json)"},
    {"EnemyHpBarMissing", [](DataCopy& c) { c.Remove("sprites.json", "/enemy_hpbar_back"); },
     "sprites.json: /: missing sprite \"enemy_hpbar_back\" for the enemies' hp bars"},
    {"ArenaGroundUnknown", [](DataCopy& c) { c.Set("arena.json", "/groundSprite", "arena_lava"); },
     "arena.json: names no sprite \"arena_lava\" (sprites.json)"},
    {"ScanRingsPastEveryArena", [](DataCopy& c) { c.Set("player.json", "/MaxRangeCheck", 2147483648.0); },
     "player.json: /MaxRangeCheck: must be at most 300, got 2147483648"},
};

class StartupRefusalTest : public ApplicationTest, public testing::WithParamInterface<StartupCase> {
protected:
    // The exit code and the message the start (with or without --validate-data) gives.
    std::pair<int, std::string> Start(const DataCopy& copy, bool validate) {
        // Each call builds its own Application and destroys it on return, so the second start
        // never runs beside the first, though both use the same data directory.
        LaunchOptions o = Options();
        o.assetsDir = copy.AssetsDir();
        o.validateData = validate;
        Application app(o);
        testing::internal::CaptureStderr();
        // The code is stored first because the capture has to be read after Start has written its
        // message.
        const int code = app.Start();
        return {code, testing::internal::GetCapturedStderr()};
    }
};

TEST_P(StartupRefusalTest, ValidateRefusesWithTheWordsOfTheGamesOwnStart) {
    DataCopy copy(std::string("app_") + GetParam().name);
    // The copy is damaged once and then shared, so a difference between the two results can come
    // from the validate flag but not from the data.
    GetParam().breakData(copy);
    const auto [validateCode, validateMessage] = Start(copy, true);
    const auto [startCode, startMessage] = Start(copy, false);
    EXPECT_EQ(validateCode, 1);
    // The table holds the message without the program's name, so that is put in front, and just
    // the beginning is compared: "sprites.json: /: cannot read " may be followed by a path. The
    // last check then compares both full messages, endings included.
    EXPECT_EQ(validateMessage.rfind(std::string("morvane: ").append(GetParam().expected), 0), 0u) << validateMessage;
    EXPECT_EQ(startCode, 1);
    EXPECT_EQ(startMessage, validateMessage);
}

// GoogleTest needs these suffixes to be unique and made of letters, digits or underscores, so a
// new table row must have such a name. The name also ends up in the directory paths.
INSTANTIATE_TEST_SUITE_P(Cases, StartupRefusalTest, testing::ValuesIn(STARTUP_CASES),
                         [](const testing::TestParamInfo<StartupCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ApplicationTest, AutoplayOfflineSaysPlayNeedsTheNetworkAndExitsTwoInsteadOfIdling) {
    LaunchOptions o = Options();
    o.autoplay = true;
    o.offline = true;
    Application app(o);
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Start(), CommandLine::BAD_OPTION_EXIT);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("PLAY needs the network"), std::string::npos);
    // The refusal must come without a bot having been left in place to play.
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
    // The wait is capped at 600 frames, ten seconds of game time, so a start-up that stalls fails
    // here instead of hanging or reaching the null dereference below.
    ASSERT_NE(StatsController::Instance()->ingameData, nullptr);
    const auto& weapons = StatsController::Instance()->ingameData->itemIngame->lstOwnedWeapon;
    // Exactly one weapon proves replacement: had the option added to the character's own weapon,
    // there would be two.
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons.front()->ID, "Molotov");
}

TEST_F(ApplicationTest, AnUnknownStartWeaponIsRefusedByName) {
    LaunchOptions o = Options();
    o.startWeapon = "Laser_Cannon";
    Application app(o);
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Start(), CommandLine::BAD_OPTION_EXIT);
    // The message must name both the option and the rejected id, so the exit code alone is not
    // enough to pass.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--start-weapon: weapons.json has no weapon \"Laser_Cannon\""),
              std::string::npos);
}

}  // namespace
