#pragma once

class GameData;
class JoyStick;
class Player;
class Scene;
class SpriteCache;

// Puts the player together for the game scene: the templates of the character visuals, weapons and
// projectiles, the player object with its arms, HP bar, grave stone and shield, and the joystick.
class PlayerBuilder {
public:
    static void RegisterTemplates(Scene& scene, const GameData& data, const SpriteCache& sprites);
    // The player on layer "Player" with a solid body circle, tuned from player.json.
    static Player* Build(Scene& scene, const GameData& data, const SpriteCache& sprites);
    static JoyStick* BuildJoystick(Scene& scene, const GameData& data, const SpriteCache& sprites);
};
