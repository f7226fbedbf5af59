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
#include "support/ShippedAssets.h"
#include "support/TestLog.h"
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


// A scene with the managers a run's numbers need, wired to the real catalogues, a new profile that
// owns Char_1, a seeded random service and the in-memory preference store (or, for tests that close
// the application, the encrypted stores of a temporary data directory).
// Kept apart from TestWorld: a relaunch swaps the stores under the same managers, without a clock or arena.
class RunFixture : public ::testing::Test {
protected:
    static constexpr float BASE_MAX_HP = 100.0f;
    static constexpr uint64_t SEED = 20240601;

    void SetUp() override { Launch(false); }

    void TearDown() override { engine_.reset(); }

    // Closing the application and opening it again: nothing survives but the stores on disk. The first
    // call moves the test from the in-memory store to the disk stores.
    void Relaunch() {
        engine_.reset();
        Launch(true);
    }

    Engine& engine() { return *engine_; }

    // The managers as a launch creates them; the profile is read from (or created in) the store.
    void BuildScene() {
        const GameData& data = Shipped().data;
        player = Add<Player>("player");
        player->baseMaxHp = BASE_MAX_HP;
        characters = Add<CharacterController>("characters");
        characters->dataCharacter = &data.dataCharacter;
        characters->dataCost = &data.dataCost;
        stats = Add<StatsController>("stats");
        stats->dataWave = &data.dataWave;
        skills = Add<SkillController>("skills");
        skills->UseCatalogues(data);
        items = Add<ItemController>("items");
        items->UseCatalogues(data);
        player->LoadData();
        characters->SelectCharacter(player->playerData.currentChar);
    }

    template <class T>
    T* Add(const std::string& name) {
        return engine().scene().CreateGameObject(name)->AddComponent<T>();
    }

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

    int CountEvents(std::string_view name, const std::function<void()>& action) {
        int count = 0;
        auto subscription = engine().events().Subscribe(name, [&count](const EventPayload&) { ++count; });
        action();
        engine().events().Unsubscribe(subscription);
        return count;
    }

    bool LoggedError(std::string_view fragment) const { return logCapture.LoggedError(fragment); }

    PrefStore& prefs() { return engine().prefs(); }

    // Declared first so that the stores close before their directory goes.
    TempDirectory dataDir;
    Player* player = nullptr;
    CharacterController* characters = nullptr;
    StatsController* stats = nullptr;
    SkillController* skills = nullptr;
    ItemController* items = nullptr;
    TestLog logCapture;
    const std::vector<std::string>& errors = logCapture.errors();

private:
    void Launch(bool onDisk) {
        engine_ = std::make_unique<Engine>();
        engine_->random().Seed(SEED);
        if (onDisk) {
            std::string error;
            auto game = SqlitePrefStore::Open({dataDir.Path(), "game", {}, {}}, error);
            auto ads = SqlitePrefStore::Open({dataDir.Path(), "ads", {}, {}}, error);
            ASSERT_TRUE(game && ads) << error;
            engine_->SetPrefStores(std::move(game), std::move(ads));
        }
        BuildScene();
    }

    std::unique_ptr<Engine> engine_;
};
