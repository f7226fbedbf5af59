#pragma once

#include <string_view>

#include "platform/Template.h"
#include "services/PoolingObject.h"

class SpriteRenderer;
struct Sprite;

// The blinking warning where an enemy is about to arrive. When it has blinked for animTime seconds
// the enemy appears there, unless the player stands on the spot or the day is over.
class EnemySpawnMark : public PoolingObject {
public:
    static constexpr std::string_view TEMPLATE_NAME = "EnemySpawnMark";
    // Squared planar distance: a player this close to the mark is not spawned upon.
    static constexpr float PLAYER_CLEARANCE_SQR = 1.0f;

    // Set on the template.
    SpriteRenderer* icon = nullptr;
    float animTime = 2.0f;
    float animInterval = 0.25f;
    // The enemy template announced.
    const Template* e = nullptr;

    void InitEnemy(const Template& enemy);
    void FadeDone();

    static Template MakeTemplate(const Sprite& sprite, float animTime, float animInterval);
};
