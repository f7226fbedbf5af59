#pragma once

#include <string>

class Camera;
class GameData;
class GameManager;
class MapController;
class Player;
class Scene;
class SpriteCache;
class TimerSystem;
class UIManager;
class UiCanvas;

// Puts the game's world together from the loaded data: the physics layers, every template, the
// managers in the order they are reached through their instances, the arena and the camera rig.
class GameScene {
public:
    // The objects a host talks to afterwards.
    struct Parts {
        GameManager* gameManager = nullptr;
        TimerSystem* timerSystem = nullptr;
        Player* player = nullptr;
        MapController* map = nullptr;
        Camera* camera = nullptr;
        UiCanvas* canvas = nullptr;
        UIManager* ui = nullptr;
    };

    // Checks that every sprite the run's catalogues name exists, then builds. On failure `error` says
    // which file names which missing sprite, and nothing is built.
    static bool Build(Scene& scene, const GameData& data, const SpriteCache& sprites, Parts& parts,
                      std::string& error);

    static bool CheckSprites(const GameData& data, const SpriteCache& sprites, std::string& error);
    // Every effect, pickup, food can, player, weapon and projectile template of the catalogues.
    static void RegisterTemplates(Scene& scene, const GameData& data, const SpriteCache& sprites);

private:
    static void BuildManagers(Scene& scene, const GameData& data, const SpriteCache& sprites, Parts& parts);
    static void BuildSound(Scene& scene, const GameData& data);
    static MapController* BuildArena(Scene& scene, const GameData& data, const SpriteCache& sprites);
    static Camera* BuildCamera(Scene& scene, Player* player);
};
