#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/Constant.h"
#include "data/AssetPaths.h"
#include "data/GameData.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/SqlitePrefStore.h"
#include "player/Player.h"
#include "profile/CharacterController.h"
#include "progression/ItemController.h"
#include "progression/SkillController.h"
#include "stats/StatsController.h"
#include "store/TempDirectory.h"
#include "support/ShippedAssets.h"
#include "support/TestWorld.h"


// The game scene as TestWorld builds it, launched by the clock's start-up sequence onto the home screen
// with a new profile that owns Char_1, with a seeded random service and the in-memory preference store (or, for tests that
// close the application, the encrypted stores of a temporary data directory). The run's numbers are
// driven through the managers' own day operations; the spawner stays idle.
class RunFixture : public ::testing::Test {
protected:
    static constexpr float BASE_MAX_HP = 100.0f;
    static constexpr uint64_t SEED = 20240601;

    void SetUp() override { Launch(); }

    // Closing the application and opening it again: nothing survives but the stores on disk. The first
    // call moves the test from the in-memory store to the disk stores.
    void Relaunch() {
        std::string error;
        auto game = SqlitePrefStore::Open({dataDir.Path(), "game", {}, {}}, error);
        auto ads = SqlitePrefStore::Open({dataDir.Path(), "ads", {}, {}}, error);
        ASSERT_TRUE(game && ads) << error;
        world.Relaunch(std::move(game), std::move(ads));
        Launch();
    }

    Engine& engine() { return world.engine(); }

    // The run manager's order: the run, then its first day.
    void StartRun(EIdChar character = EIdChar::Char_1) {
        characters->SelectCharacter(character);
        stats->StartGame();
        NextDay();
    }
    void NextDay() {
        stats->StartWave();
        skills->StartWave();
    }
    void EndDay() {
        stats->EndWave();
        items->GetListAvaiable();
    }

    IngameData& Record() { return *stats->ingameData; }
    ItemIngame& Inventory() { return *items->itemIngames; }
    void SetCoins(int32_t coins) { Record().currentCoin = coins; }

    std::shared_ptr<Item> MakeItem(std::string_view id) {
        auto item = items->CreateItem(id);
        EXPECT_NE(item, nullptr) << id;
        return item;
    }
    std::shared_ptr<WeaponConfig> MakeWeapon(std::string_view id, int32_t stars = 0) {
        auto weapon = items->CreateWeapon(id, stars);
        EXPECT_NE(weapon, nullptr) << id;
        return weapon;
    }
    void Own(std::string_view itemId, int copies = 1) {
        for (int i = 0; i < copies; ++i) items->AddItem(MakeItem(itemId));
    }

    std::vector<std::string> OwnedWeaponIds() {
        std::vector<std::string> ids;
        for (const auto& w : Inventory().lstOwnedWeapon)
            ids.push_back(w->ID + "*" + std::to_string(w->stars));
        return ids;
    }

    int CountEvents(std::string_view name, const std::function<void()>& action) { return world.Count(name, action); }

    bool LoggedError(std::string_view fragment) { return world.log().LoggedError(fragment); }

    PrefStore& prefs() { return engine().prefs(); }

    // Declared first so that the stores close before their directory goes.
    TempDirectory dataDir;
    TestWorld world{SEED};
    Player* player = nullptr;
    CharacterController* characters = nullptr;
    StatsController* stats = nullptr;
    SkillController* skills = nullptr;
    ItemController* items = nullptr;
    const std::vector<std::string>& errors = world.log().errors();

private:
    // The start-up sequence reads the profile from the store (or creates it) and selects its character.
    void Launch() {
        world.LaunchHome();
        ASSERT_TRUE(world.clock().StartupDone());
        player = &world.player();
        ASSERT_FLOAT_EQ(player->baseMaxHp, BASE_MAX_HP) << "the tests' numbers start from the shipped base";
        characters = CharacterController::Instance();
        stats = &world.stats();
        skills = SkillController::Instance();
        items = ItemController::Instance();
    }
};
