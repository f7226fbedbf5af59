#pragma once

#include <string_view>

#include "data/EnemyDataConfig.h"
#include "platform/Template.h"

class DataEnemy;
class Scene;
class SpriteCache;

// Builds the scene templates of the enemy kinds from enemies.json. A template is named after its enemy
// id, which is the pooling key of its copies:
//   <id>      Enemy, EnemyMover, EnemySpriteController, EnemyImpactZone, body collider (layer "Enemy"),
//             BossHpBar with its back, whiteFlash and bar renderers placed over the sprite
//     sprite  SpriteRenderer (walks, flips, flashes)
class EnemyFactory {
public:
    static constexpr std::string_view HP_BAR_BACK_SPRITE = "enemy_hpbar_back";
    static constexpr std::string_view HP_BAR_FLASH_SPRITE = "enemy_hpbar_flash";
    static constexpr std::string_view HP_BAR_FILL_SPRITE = "enemy_hpbar_fill";
    static constexpr std::string_view SPAWN_MARK_SPRITE = "enemy_spawn_mark";
    // World units between the top of the sprite and the bar.
    static constexpr float HP_BAR_GAP = 0.06f;
    // Over every walking enemy and its attack zones, under the player.
    static constexpr std::string_view HP_BAR_LAYER = "EnemyHpBar";

    static void RegisterTemplates(Scene& scene, const DataEnemy& data, const SpriteCache& sprites);
    static Template MakeTemplate(const EnemyDataConfig& config, const SpriteCache& sprites);
};
