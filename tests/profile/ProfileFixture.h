#pragma once

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Constant.h"
#include "data/AssetPaths.h"
#include "data/GameData.h"
#include "platform/DateTime.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/JsonHelpers.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/SqlitePrefStore.h"
#include "player/Player.h"
#include "profile/CharacterController.h"
#include "store/TempDirectory.h"
#include "support/ShippedAssets.h"
#include "support/TestWorld.h"


// The game scene as TestWorld builds it, not launched, on the real encrypted stores of a fresh data
// directory, in a pinned time zone that has daylight saving. A test loads the profile itself.
class ProfileFixture : public ::testing::Test {
protected:
    static constexpr const char* TEST_ZONE = "CET-1CEST,M3.5.0,M10.5.0/3";

    void SetUp() override {
        const char* zone = std::getenv("TZ");
        if (zone != nullptr) savedZone_ = zone;
        setenv("TZ", TEST_ZONE, 1);
        tzset();
        OpenStores();
    }

    void TearDown() override {
        if (savedZone_) {
            setenv("TZ", savedZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // A new launch on the stores of the data directory, opened again.
    void OpenStores() {
        std::string error;
        auto game = SqlitePrefStore::Open({dataDir.Path(), "game", {}, {}}, error);
        ASSERT_TRUE(game) << error;
        auto ads = SqlitePrefStore::Open({dataDir.Path(), "ads", {}, {}}, error);
        ASSERT_TRUE(ads) << error;
        world.Relaunch(std::move(game), std::move(ads));
        characters = CharacterController::Instance();
        player = &world.player();
    }

    void Relaunch() {
        OpenStores();
        player->LoadData();
    }

    Engine& engine() { return world.engine(); }
    PrefStore& prefs() { return engine().prefs(); }

    std::string StoredText() { return prefs().GetString(Constant::PLAYER_DATA(), ""); }

    nlohmann::json StoredJson() {
        std::optional<nlohmann::json> json = JsonParse(StoredText());
        EXPECT_TRUE(json.has_value());
        return json.value_or(nlohmann::json());
    }

    DataPlayer StoredProfile() {
        DataPlayer stored;
        FromJson(StoredJson(), stored, {});
        return stored;
    }

    int CountEvents(std::string_view name, const std::function<void()>& action) { return world.Count(name, action); }

    static DateTime At(const char* text) {
        std::string error;
        std::optional<DateTime> parsed = DateTime::Parse(text, &error);
        EXPECT_TRUE(parsed.has_value()) << error;
        return parsed.value_or(DateTime());
    }

    // Declared first so that the stores close before their directory goes.
    TempDirectory dataDir;
    TestWorld world;
    CharacterController* characters = nullptr;
    Player* player = nullptr;
    const std::vector<std::string>& errors = world.log().errors();

private:
    std::optional<std::string> savedZone_;
};
