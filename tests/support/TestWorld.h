#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// The managers and engine parts its accessors hand out, so that a test reads them without more includes.
#include "arena/MapController.h"
#include "data/AssetPaths.h"
#include "data/GameData.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/TimerSystem.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/PrefStore.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteCache.h"
#include "platform/Time.h"
#include "platform/UiCanvas.h"
#include "platform/Vector3.h"
#include "player/Player.h"
#include "screens/UIManager.h"
#include "services/ObjectPooler.h"
#include "services/SoundManager.h"
#include "stats/StatsController.h"
#include "support/ShippedAssets.h"
#include "support/TestLog.h"

// The game scene as the headless application builds it: a fresh engine (null renderer and audio,
// in-memory preference store), a fixed seed and the shipped assets of the program. The music is not
// handed to the sound manager, since picking a battle track draws from the seeded random service.
// Frames advance as the headless host advances them, 1/60 s each. The log is captured for the world's life.
class TestWorld {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    explicit TestWorld(uint64_t seed = 7);
    // A launch on these stores (the game's and the ads'), as on an installation whose storage outlives it.
    TestWorld(uint64_t seed, std::unique_ptr<PrefStore> game, std::unique_ptr<PrefStore> ads);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    GameManager& run() { return *parts.gameManager; }
    TimerSystem& clock() { return *parts.timerSystem; }
    Player& player() { return *parts.player; }
    MapController& map() { return *parts.map; }
    UiCanvas& canvas() { return *parts.canvas; }
    UIManager& ui() { return *parts.ui; }
    StatsController& stats() { return *StatsController::Instance(); }
    ObjectPooler& pooler() { return *ObjectPooler::Instance(); }
    EnemySpawner& spawner() { return *EnemySpawner::Instance(); }
    SoundManager& sound() { return *SoundManager::Instance(); }
    TestLog& log() { return log_; }

    // Closes the application and opens it again on these stores (null: in-memory ones): a fresh engine and
    // scene with the same seed, not yet launched, where nothing survives but what the stores hold. The
    // log capture goes on.
    void Relaunch(std::unique_ptr<PrefStore> game, std::unique_ptr<PrefStore> ads);

    void Step(int frames = 1, float dt = FRAME);
    // Whole frames covering at least this many seconds of game time.
    void StepSeconds(float seconds);
    // The four frames of the start-up sequence.
    void Launch() { Step(4); }
    // The start-up sequence of an installation past its first launch, through its loading screen: it
    // ends on the home screen, without the consent popup or the tap-to-play first run, which all take
    // every touch.
    void LaunchHome();
    // Launched and into day 1 of a new run.
    void StartRun();
    // Stops the day's spawning and sends back everything the day's start put in the arena (enemy marks,
    // enemies and their attacks, the food can and its mark), as the end of a day does, while the run
    // stays in play: only what a test places is there afterwards.
    void ClearArena();
    // Lets the day's countdown run out; true once the day has ended (within ten seconds).
    bool EndDay();
    // Presses the widget at that path of any canvas, as a tap would; false when none is there.
    bool Press(std::string_view path);
    // An enemy of a registered kind, out of the pool at that place; null for an unknown kind.
    Enemy* SpawnEnemy(std::string_view kind, const Vector3& at);
    // The player's arms hold exactly these catalogue weapons, in order.
    void GiveWeapons(std::initializer_list<std::string_view> ids, int32_t stars = 0);

    // How many instances of the clip play now, as the sound manager counts them.
    int Playing(std::string_view clip);
    // Past the sound manager's de-duplication window, so that the next request of any clip starts it.
    void NextSoundWindow();
    // How many times the event is raised while the action runs.
    int Count(std::string_view event, const std::function<void()>& action);

    GameScene::Parts parts;

private:
    template <class T>
    void DespawnInPlay();

    uint64_t seed_;
    TestLog log_;
    std::unique_ptr<Engine> engine_;
};
