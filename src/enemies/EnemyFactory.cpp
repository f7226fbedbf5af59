/*
 * Turns the enemy data into scene templates, each holding a builder that assembles one object with
 * its components, children and settings. RegisterTemplates walks the tables of enemies, bullets,
 * zones and ropes; enemies go through MakeTemplate, the others are wrapped in place. Sprites are
 * looked up while the templates are made, whereas effect templates are looked up by name when a
 * builder runs.
 */
#include "enemies/EnemyFactory.h"

#include <string>

#include "core/Constant.h"
#include "data/DataEnemy.h"
#include "enemies/Boss.h"
#include "enemies/BossHpBar.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyImpactZone.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyMover.h"
#include "enemies/EnemySkillFactory.h"
#include "enemies/EnemySpriteController.h"
#include "enemies/EnemyZoneDamage.h"
#include "enemies/SpidermanRope.h"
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

// An unknown name gives an empty sprite, so a missing picture does not stop the registration.
Sprite Lookup(const SpriteCache& sprites, std::string_view name) {
    const Sprite* found = sprites.Find(std::string(name));
    return found != nullptr ? *found : Sprite();
}

// Puts the renderer on a child object of its own, which can be moved or scaled without touching
// the parent.
SpriteRenderer* AddRenderer(Scene& scene, const char* name, Transform& parent, const Sprite& sprite,
                            std::string_view layer, int order) {
    GameObject* go = scene.CreateGameObject(name, &parent);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingLayer(Constant::SortingLayerIndex(layer));
    renderer->SetSortingOrder(order);
    return renderer;
}

// Unlike AddRenderer, adds the piece to the root itself and shifts it by an offset, so a bar needs
// no child objects.
SpriteRenderer* AddBarPiece(GameObject& root, const Sprite& sprite, const Vector2& offset, int order) {
    auto* piece = root.AddComponent<SpriteRenderer>();
    piece->SetSprite(sprite);
    piece->SetOffset(offset);
    piece->SetSortingLayer(Constant::SortingLayerIndex(EnemyFactory::HP_BAR_LAYER));
    piece->SetSortingOrder(order);
    return piece;
}

// Each piece keeps a draw entry of its own, so where bars overlap in a crowd every back is drawn
// before any band and every band before any fill.
BossHpBar* BuildHpBar(GameObject& root, const EnemySprites& sprites) {
    const float width = sprites.barBack.worldSize().x;
    // The part of the picture above its pivot: a sprite 2 units high with pivot.y 0.25 reaches 1.5
    // above the root. The bar sits HP_BAR_GAP higher, starting half its width to the left.
    const float top = sprites.visual.worldSize().y * (1.0f - sprites.visual.pivot.y);
    const Vector2 offset{-width * 0.5f, top + EnemyFactory::HP_BAR_GAP};
    auto* hpBar = root.AddComponent<BossHpBar>();
    hpBar->back = AddBarPiece(root, sprites.barBack, offset, 0);
    hpBar->whiteFlash = AddBarPiece(root, sprites.barFlash, offset, 1);
    hpBar->bar = AddBarPiece(root, sprites.barFill, offset, 2);
    return hpBar;
}

// Assembles one enemy. The components are added first and then wired into Enemy's pointers, which
// its own code uses to reach them.
GameObject* Build(Scene& scene, const EnemyDataConfig& config, const EnemySprites& sprites) {
    GameObject* root = scene.CreateGameObject(config.id);
    root->SetLayer(Constant::CollisionLayerIndex("Enemy"));
    Enemy* enemy = nullptr;
    // A boss differs here only in its component and name; everything below, the health bar
    // included, is the same for both.
    if (config.isBoss) {
        auto* boss = root->AddComponent<Boss>();
        boss->bossName = config.bossName;
        enemy = boss;
    } else {
        enemy = root->AddComponent<Enemy>();
    }
    root->AddComponent<CircleCollider2D>(config.radius);

    auto* mover = root->AddComponent<EnemyMover>();
    mover->moveType = config.moveType;
    mover->evadeRange = config.evadeRange;
    auto* spriteController = root->AddComponent<EnemySpriteController>();
    spriteController->spr = AddRenderer(scene, "sprite", root->transform(), sprites.visual, "Object", 0);
    auto* impactZone = root->AddComponent<EnemyImpactZone>();
    // The same radius as the body's collider, so contact damage and collision agree on the enemy's
    // size.
    impactZone->radius = config.radius;

    enemy->enemySpriteController = spriteController;
    enemy->mover = mover;
    enemy->impactZone = impactZone;
    enemy->hpBar = BuildHpBar(*root, sprites);
    enemy->impactInterval = config.impactInterval;
    enemy->dontDropOnDie = config.dontDropOnDie;
    enemy->enemyStats = config.enemyStats;
    enemy->spriteViual = sprites.visual;
    enemy->spriteFlash = sprites.flash;
    enemy->animFrameRate = config.animFrameRate;
    enemy->flashTime = config.flashTime;
    for (size_t i = 0; i < config.skills.size(); ++i) {
        // The number passed is the skill's place in the config. A skill for which Add returns null
        // is left out of the enemy's list.
        if (EnemyAttackSkill* skill = EnemySkillFactory::Add(scene, *root, config.skills[i], static_cast<int>(i)))
            enemy->skills.push_back(skill);
    }
    return root;
}

GameObject* BuildBullet(Scene& scene, const EnemyBulletConfig& config, const Sprite& sprite) {
    GameObject* root = scene.CreateGameObject(config.id);
    root->SetLayer(Constant::CollisionLayerIndex("EnemyBullet"));
    auto* bullet = root->AddComponent<EnemyBullet>();
    auto* body = root->AddComponent<CircleCollider2D>(config.radius);
    // EnemyBullet acts on trigger contacts, so its circle must be a trigger; a solid one would not
    // reach OnTriggerEnter2D.
    body->SetIsTrigger(true);
    // Above the crowd, so a shot is never hidden behind the enemies that fired it; under the player.
    AddRenderer(scene, "sprite", root->transform(), sprite, "Flying", 0);
    // An empty name means no effect, and the bullet then skips both playing and reserving one.
    bullet->hitFx = config.hitFx.empty() ? nullptr : scene.FindTemplate(config.hitFx);
    bullet->fxScale = config.fxScale;
    bullet->piecring = config.piecring;
    bullet->isRotate = config.isRotate;
    bullet->stay = config.stay;
    bullet->rotateSpeed = config.rotateSpeed;
    bullet->radius = config.radius;
    return root;
}

// <id> EnemyZoneDamage; shape: scaled to the area, holding the outline and the marker that grows.
GameObject* BuildZone(Scene& scene, const EnemyZoneConfig& config, const Sprite& outline, const Sprite& marker) {
    GameObject* root = scene.CreateGameObject(config.id);
    auto* zone = root->AddComponent<EnemyZoneDamage>();
    GameObject* shape = scene.CreateGameObject("shape", &root->transform());
    // A circle is given by its radius but scaled by its diameter: radius 1.5 makes a shape 3 by 3.
    const Vector2 area = config.circle ? Vector2{config.radius * 2.0f, config.radius * 2.0f} : config.boxSize;
    shape->transform().SetLocalScale({area.x, area.y, 1.0f});
    // Over the walking enemies, so a crowd never hides where the blow lands.
    AddRenderer(scene, "outline", shape->transform(), outline, "EnemyZone", 0);
    // A child of the scaled shape, so the marker's own scale is a share of the area: 0.5 spans
    // half of it each way.
    zone->childIcon = &AddRenderer(scene, "marker", shape->transform(), marker, "EnemyZone", 1)->transform();
    // A radius of zero is what tells a box zone from a round one.
    zone->circleRadius = config.circle ? config.radius : 0.0f;
    zone->boxSize = config.boxSize;
    zone->fx = config.fx.empty() ? nullptr : scene.FindTemplate(config.fx);
    zone->fxScale = config.fxScale;
    return root;
}

GameObject* BuildRope(Scene& scene, const EnemyRopeConfig& config, const Sprite& sprite) {
    GameObject* root = scene.CreateGameObject(config.id);
    auto* rope = root->AddComponent<SpidermanRope>();
    AddRenderer(scene, "sprite", root->transform(), sprite, "Flying", 0);
    GameObject* end = scene.CreateGameObject("end", &root->transform());
    // One unit along the rope, so stretching the root's x scale to 5 carries the end 5 units out.
    end->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    rope->childTransform = &end->transform();
    return root;
}

}  // namespace

// The builders capture their config and sprites by value, so the templates do not depend on data
// or sprites once this returns.
void EnemyFactory::RegisterTemplates(Scene& scene, const DataEnemy& data, const SpriteCache& sprites) {
    for (const auto& [id, config] : data.dicEnemy) scene.RegisterTemplate(MakeTemplate(config, sprites));
    for (const auto& [id, config] : data.dicEnemyBullet) {
        const Sprite sprite = Lookup(sprites, config.sprite);
        scene.RegisterTemplate(
            Template(id, [bullet = config, sprite](Scene& s) { return BuildBullet(s, bullet, sprite); }));
    }
    for (const auto& [id, config] : data.dicEnemyZone) {
        // Looked up outside the builder, so the search by name is done once per template and not
        // for each zone placed.
        const Sprite outline = Lookup(sprites, config.outlineSprite);
        const Sprite marker = Lookup(sprites, config.markerSprite);
        scene.RegisterTemplate(Template(
            id, [zone = config, outline, marker](Scene& s) { return BuildZone(s, zone, outline, marker); }));
    }
    for (const auto& [id, config] : data.dicEnemyRope) {
        const Sprite sprite = Lookup(sprites, config.sprite);
        scene.RegisterTemplate(
            Template(id, [rope = config, sprite](Scene& s) { return BuildRope(s, rope, sprite); }));
    }
}

Template EnemyFactory::MakeTemplate(const EnemyDataConfig& config, const SpriteCache& sprites) {
    // Filled by position: the order must match the fields of EnemySprites. They all share one
    // type, so a swap would still compile and show the wrong picture.
    EnemySprites looks{Lookup(sprites, config.spriteViual), Lookup(sprites, config.spriteFlash),
                       Lookup(sprites, HP_BAR_BACK_SPRITE), Lookup(sprites, HP_BAR_FLASH_SPRITE),
                       Lookup(sprites, HP_BAR_FILL_SPRITE)};
    return Template(config.id, [config, looks](Scene& scene) { return Build(scene, config, looks); });
}
