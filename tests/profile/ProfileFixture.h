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
#include "support/ShippedAssets.h"
#include "support/TestLog.h"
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


// A world with the real encrypted stores in a fresh data directory, the real character data, a player
// and a character controller, in a pinned time zone that has daylight saving.
// Kept apart from TestWorld: the profile tests reopen the disk stores under one player, with no run.
class ProfileFixture : public ::testing::Test {
protected:
    static constexpr const char* TEST_ZONE = "CET-1CEST,M3.5.0,M10.5.0/3";

    void SetUp() override {
        const char* zone = std::getenv("TZ");
        if (zone != nullptr) savedZone_ = zone;
        setenv("TZ", TEST_ZONE, 1);
        tzset();
        OpenStores();
        characters = engine.scene().CreateGameObject("characters")->AddComponent<CharacterController>();
        characters->dataCharacter = &Shipped().data.dataCharacter;
        characters->dataCost = &Shipped().data.dataCost;
        player = engine.scene().CreateGameObject("player")->AddComponent<Player>();
    }

    void TearDown() override {
        if (savedZone_) {
            setenv("TZ", savedZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // Opens the stores of the data directory again, as a new launch would.
    void OpenStores() {
        std::string error;
        auto game = SqlitePrefStore::Open({dataDir.Path(), "game", {}, {}}, error);
        ASSERT_TRUE(game) << error;
        auto ads = SqlitePrefStore::Open({dataDir.Path(), "ads", {}, {}}, error);
        ASSERT_TRUE(ads) << error;
        engine.SetPrefStores(std::move(game), std::move(ads));
    }

    void Relaunch() {
        OpenStores();
        player->LoadData();
    }

    PrefStore& prefs() { return engine.prefs(); }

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

    int CountEvents(std::string_view name, const std::function<void()>& action) {
        int count = 0;
        auto subscription = engine.events().Subscribe(name, [&count](const EventPayload&) { ++count; });
        action();
        engine.events().Unsubscribe(subscription);
        return count;
    }

    static DateTime At(const char* text) {
        std::string error;
        std::optional<DateTime> parsed = DateTime::Parse(text, &error);
        EXPECT_TRUE(parsed.has_value()) << error;
        return parsed.value_or(DateTime());
    }

    // Declared first so that the stores close before their directory goes.
    TempDirectory dataDir;
    Engine engine;
    CharacterController* characters = nullptr;
    Player* player = nullptr;
    TestLog logCapture;
    const std::vector<std::string>& errors = logCapture.errors();

private:
    std::optional<std::string> savedZone_;
};
