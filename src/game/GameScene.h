#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

class AudioClip;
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

    using SoundClips = std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;

    // Checks that every sprite the run's catalogues name exists, then builds. On failure `error` says
    // which file names which missing sprite, and nothing is built. Without `clips`, the sound
    // catalogue's clips are made here; a host that builds many scenes makes them once.
    static bool Build(Scene& scene, const GameData& data, const SpriteCache& sprites, Parts& parts,
                      std::string& error, const SoundClips* clips = nullptr);

    // Each clip is synthesised the first time a device that mixes plays it.
    static SoundClips DescribeClips(const GameData& data);

    // Reads the sprite definitions of the data folder; every bad definition is reported, one a line,
    // each naming the file.
    static bool LoadSprites(const std::string& dataDir, SpriteCache& sprites, std::string& error);
    static bool CheckSprites(const GameData& data, const SpriteCache& sprites, std::string& error);
    // Every effect, pickup, food can, player, weapon and projectile template of the catalogues.
    static void RegisterTemplates(Scene& scene, const GameData& data, const SpriteCache& sprites);

private:
    static void BuildManagers(Scene& scene, const GameData& data, const SpriteCache& sprites,
                              const SoundClips& clips, Parts& parts);
    static void BuildSound(Scene& scene, const SoundClips& clips);
    static MapController* BuildArena(Scene& scene, const GameData& data, const SpriteCache& sprites);
    static Camera* BuildCamera(Scene& scene, Player* player);
};
