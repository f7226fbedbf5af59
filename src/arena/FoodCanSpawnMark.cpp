/*
 * Blinks a mark on the ground and then puts a can in its place. OnSpawn starts the fade, whose
 * completion calls FadeDone, and that spawns the can and despawns the mark. Despawning early
 * cancels the fade, so no can appears.
 */
#include "arena/FoodCanSpawnMark.h"

#include "arena/FoodCan.h"
#include "core/Constant.h"
#include "data/DataArena.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LoopType.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/SpriteCache.h"
#include "platform/SpriteRenderer.h"
#include "platform/Template.h"
#include "services/Helper.h"

void FoodCanSpawnMark::OnSpawn() {
    // Starts invisible, since a reused mark may hold any alpha from its last use.
    icon->SetColor(Color::White().WithAlpha(0.0f));
    // Counts single fades, in or out. With 2.0 s and 0.25 s there are 8, making four blinks that
    // end invisible; a fraction is dropped.
    const int halfBlinks = static_cast<int>(animTime / animInterval);
    engine()
        .scheduler()
        .TweenAlpha(*icon, 1.0f, animInterval)
        .SetLoops(halfBlinks, LoopType::Yoyo)
        .OnComplete([this] { FadeDone(); });
}

void FoodCanSpawnMark::FadeDone() {
    // With no name or an unknown one the mark just disappears.
    const Template* canKind = canTemplate.empty() ? nullptr : scene().FindTemplate(canTemplate);
    if (canKind != nullptr) {
        const Vector3 position = transform().position();
        if (FoodCan* can = Helper::Spawn<FoodCan>(*canKind, position, nullptr)) {
            // Set here because the order depends on where the can stands.
            if (can->icon != nullptr) can->icon->SetSortingOrder(Helper::GetSorting(position));
        }
    }
    Despawn();
}

void FoodCanSpawnMark::Despawn() {
    // Must come before the return to the pool, or a leftover fade could finish on a mark already
    // given back.
    engine().scheduler().KillTweens(static_cast<const ColorTarget*>(icon));
    PoolingObject::Despawn();
}

Template FoodCanSpawnMark::MakeTemplate(const FoodCanMarkConfig& config, const SpriteCache& sprites) {
    const Sprite* found = sprites.Find(config.sprite);
    const Sprite look = found != nullptr ? *found : Sprite();
    return Template(config.name, [config, look](Scene& scene) {
        GameObject* root = scene.CreateGameObject(config.name);
        auto* mark = root->AddComponent<FoodCanSpawnMark>();
        mark->animTime = config.animTime;
        mark->animInterval = config.animInterval;
        mark->icon = root->AddComponent<SpriteRenderer>();
        mark->icon->SetSprite(look);
        mark->icon->SetSortingLayer(Constant::SortingLayerIndex("BackGround"));
        mark->icon->SetSortingOrder(1);
        return root;
    });
}
