/*
 * Fades a mark in and out on the ground, then spawns the announced enemy. InitEnemy starts the
 * tween, whose completion calls FadeDone; that checks the run state, may move the spawn point,
 * spawns through EnemyPool and despawns the mark.
 */
#include "enemies/EnemySpawnMark.h"

#include <string>

#include "arena/MapController.h"
#include "core/Constant.h"
#include "core/RunControl.h"
#include "enemies/EnemyPool.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LoopType.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/SpriteRenderer.h"
#include "player/Player.h"
#include "services/Helper.h"

void EnemySpawnMark::InitEnemy(const Template& enemy) {
    // Only the address is kept, so the template must outlive the blinking.
    e = &enemy;
    icon->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    // Half-blinks back and forth: an even count ends transparent.
    const int halfBlinks = static_cast<int>(animTime / animInterval);
    // With animTime 2 and animInterval 0.25 there are 8 loops: four fades in and four out.
    engine()
        .scheduler()
        .TweenAlpha(*icon, 1.0f, animInterval)
        .SetLoops(halfBlinks, LoopType::Yoyo)
        .OnComplete([this] { FadeDone(); });
}

void EnemySpawnMark::FadeDone() {
    const RunControl* run = RunControl::Instance();
    // A mark that finishes outside gameplay brings no enemy but is still despawned below.
    if (e != nullptr && run != nullptr && run->State == GameState::Gameplay) {
        Vector3 position = transform().position();
        const Player* player = Player::Instance();
        const bool playerOnMark =
            player != nullptr &&
            (Vector2(player->transform().position()) - Vector2(position)).SqrMagnitude() <
                PLAYER_CLEARANCE_SQR;
        const MapController* map = MapController::Instance();
        if (playerOnMark && map != nullptr) position = map->GetRandomItemPos().ToVector3();
        EnemyPool::SpawnEnemy(*e, position);
    }
    engine().scheduler().KillTweens(static_cast<const ColorTarget*>(icon));
    Despawn();
}

Template EnemySpawnMark::MakeTemplate(const Sprite& sprite, float animTime, float animInterval) {
    // The sprite is captured by value because the caller may pass a temporary, as
    // EnemySpawner::Setup does when it finds no sprite.
    return Template(std::string(TEMPLATE_NAME), [sprite, animTime, animInterval](Scene& scene) {
        GameObject* go = scene.CreateGameObject(std::string(TEMPLATE_NAME));
        auto* mark = go->AddComponent<EnemySpawnMark>();
        mark->icon = go->AddComponent<SpriteRenderer>();
        mark->icon->SetSprite(sprite);
        mark->icon->SetSortingLayer(Constant::SortingLayerIndex("BackGround"));
        mark->icon->SetSortingOrder(1);
        mark->animTime = animTime;
        mark->animInterval = animInterval;
        return go;
    });
}
