#include "enemies/EnemyFactory.h"

#include <string>

#include "core/Constant.h"
#include "data/DataEnemy.h"
#include "enemies/BossHpBar.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyImpactZone.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemySpriteController.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteCache.h"
#include "platform/SpriteRenderer.h"

namespace {

// The sprites one kind draws with, looked up once when its template is made.
struct EnemySprites {
    Sprite visual;
    Sprite flash;
    Sprite barBack;
    Sprite barFlash;
    Sprite barFill;
};

Sprite Lookup(const SpriteCache& sprites, std::string_view name) {
    const Sprite* found = sprites.Find(std::string(name));
    return found != nullptr ? *found : Sprite();
}

SpriteRenderer* AddRenderer(Scene& scene, const char* name, Transform& parent, const Sprite& sprite,
                            std::string_view layer, int order) {
    GameObject* go = scene.CreateGameObject(name, &parent);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingLayer(Constant::SortingLayerIndex(layer));
    renderer->SetSortingOrder(order);
    return renderer;
}

BossHpBar* BuildHpBar(Scene& scene, Transform& root, const EnemySprites& sprites) {
    GameObject* go = scene.CreateGameObject("hpBar", &root);
    const float width = sprites.barBack.worldSize().x;
    const float top = sprites.visual.worldSize().y * (1.0f - sprites.visual.pivot.y);
    go->transform().SetLocalPosition({-width * 0.5f, top + EnemyFactory::HP_BAR_GAP, 0.0f});
    auto* hpBar = go->AddComponent<BossHpBar>();
    AddRenderer(scene, "back", go->transform(), sprites.barBack, "Fx", 0);
    hpBar->whiteFlash = AddRenderer(scene, "whiteFlash", go->transform(), sprites.barFlash, "Fx", 1);
    hpBar->bar = AddRenderer(scene, "bar", go->transform(), sprites.barFill, "Fx", 2);
    return hpBar;
}

GameObject* Build(Scene& scene, const EnemyDataConfig& config, const EnemySprites& sprites) {
    GameObject* root = scene.CreateGameObject(config.id);
    root->SetLayer(Constant::CollisionLayerIndex("Enemy"));
    auto* enemy = root->AddComponent<Enemy>();
    root->AddComponent<CircleCollider2D>(config.radius);

    auto* mover = root->AddComponent<EnemyMover>();
    mover->moveType = config.moveType;
    mover->evadeRange = config.evadeRange;
    auto* spriteController = root->AddComponent<EnemySpriteController>();
    spriteController->spr = AddRenderer(scene, "sprite", root->transform(), sprites.visual, "Object", 0);
    auto* impactZone = root->AddComponent<EnemyImpactZone>();
    impactZone->radius = config.radius;

    enemy->enemySpriteController = spriteController;
    enemy->mover = mover;
    enemy->impactZone = impactZone;
    enemy->hpBar = BuildHpBar(scene, root->transform(), sprites);
    enemy->impactInterval = config.impactInterval;
    enemy->dontDropOnDie = config.dontDropOnDie;
    enemy->enemyStats = config.enemyStats;
    enemy->spriteViual = sprites.visual;
    enemy->spriteFlash = sprites.flash;
    enemy->animFrameRate = config.animFrameRate;
    enemy->flashTime = config.flashTime;
    return root;
}

}  // namespace

void EnemyFactory::RegisterTemplates(Scene& scene, const DataEnemy& data, const SpriteCache& sprites) {
    for (const auto& [id, config] : data.dicEnemy) scene.RegisterTemplate(MakeTemplate(config, sprites));
}

Template EnemyFactory::MakeTemplate(const EnemyDataConfig& config, const SpriteCache& sprites) {
    EnemySprites looks{Lookup(sprites, config.spriteViual), Lookup(sprites, config.spriteFlash),
                       Lookup(sprites, HP_BAR_BACK_SPRITE), Lookup(sprites, HP_BAR_FLASH_SPRITE),
                       Lookup(sprites, HP_BAR_FILL_SPRITE)};
    return Template(config.id, [config, looks](Scene& scene) { return Build(scene, config, looks); });
}
