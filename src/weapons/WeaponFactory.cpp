/*
 * Turns the weapon data into templates from which weapons and their projectiles are built.
 * Register gathers what is known of each weapon into a WeaponLook, then registers a builder for
 * the weapon and, when it names a bullet, one for the projectile. The builders look up the
 * behaviour class by name, add picture, colliders and trails, and let the new component take its
 * own settings last. Combat numbers are not set here; they arrive when WeaponArm mounts a copy and
 * calls InitWeapon.
 */
#include "weapons/WeaponFactory.h"

#include <array>
#include <string_view>

#include "core/Constant.h"
#include "data/DataPlayerUnit.h"
#include "data/DataWeapon.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteCache.h"
#include "platform/SpriteRenderer.h"
#include "platform/TrailRenderer.h"
#include "platform/Transform.h"
#include "player/SpriteLookup.h"
#include "weapons/Acupuncture.h"
#include "weapons/BoomerangBullet.h"
#include "weapons/BouncingBullet.h"
#include "weapons/BowWeapon.h"
#include "weapons/CatiClub.h"
#include "weapons/CatiSpike.h"
#include "weapons/DarkSoulBowBullet.h"
#include "weapons/ExploseBullet.h"
#include "weapons/FairyWand.h"
#include "weapons/GunWeapon.h"
#include "weapons/MagicWandBullet.h"
#include "weapons/MeleWeapon.h"
#include "weapons/Mjolnir.h"
#include "weapons/MolotovBullet.h"
#include "weapons/RangeWeapon.h"
#include "weapons/ShortGun.h"
#include "weapons/Taser_Gun.h"
#include "weapons/ThunderStaff.h"
#include "weapons/ThunderSuriken.h"
#include "weapons/TimerBomb.h"
#include "weapons/TimerBombBullet.h"
#include "weapons/TimerBombHurtBox.h"
#include "weapons/Torch.h"
#include "weapons/WeaponBullet.h"
#include "weapons/WeaponHurtBox.h"
#include "weapons/WeaponRange.h"

namespace {

// A weapon drawn without a picture still gets a blade this long and thin.
constexpr Vector2 DEFAULT_WEAPON_SIZE{0.6f, 0.15f};
constexpr float MELE_TRAIL_TIME = 0.12f;
constexpr float MELE_TRAIL_WIDTH = 0.12f;
constexpr float BULLET_TRAIL_TIME = 0.08f;

// The picture's size and where its pivot (the grip) sits inside it, in world units.
void Footprint(const Sprite& sprite, Vector2& size, Vector2& pivot) {
    size = sprite.valid() ? sprite.worldSize() : DEFAULT_WEAPON_SIZE;
    // With the default size of 0.6 by 0.15 this puts the grip 0.12 from the left end and at half
    // height, leaving 0.48 between grip and tip.
    pivot = sprite.valid() ? sprite.pivot : Vector2{0.2f, 0.5f};
}

SpriteRenderer* AddPicture(GameObject& go, const Sprite& sprite, const char* layer) {
    auto* renderer = go.AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingLayer(Constant::SortingLayerIndex(layer));
    return renderer;
}

// Gives the different component types one function signature, so that a plain function pointer in
// a table can stand for each of them.
template <class T>
Weapon* AddWeapon(GameObject& go) {
    return go.AddComponent<T>();
}

template <class T>
WeaponBullet* AddProjectile(GameObject& go) {
    return go.AddComponent<T>();
}

// Pairs the behaviour name used in the weapon data with the function that adds that component.
struct WeaponKind {
    std::string_view name;
    Weapon* (*add)(GameObject&);
};

struct BulletKind {
    std::string_view name;
    WeaponBullet* (*add)(GameObject&);
};

// A new weapon class needs a row here; until it has one, its name falls through to MeleWeapon in
// AddBehaviour.
constexpr std::array WEAPON_KINDS = {
    WeaponKind{"MeleWeapon", AddWeapon<MeleWeapon>},
    WeaponKind{"RangeWeapon", AddWeapon<RangeWeapon>},
    WeaponKind{"BowWeapon", AddWeapon<BowWeapon>},
    WeaponKind{"GunWeapon", AddWeapon<GunWeapon>},
    WeaponKind{"Mjolnir", AddWeapon<Mjolnir>},
    WeaponKind{"Acupuncture", AddWeapon<Acupuncture>},
    WeaponKind{"CatiClub", AddWeapon<CatiClub>},
    WeaponKind{"TimerBomb", AddWeapon<TimerBomb>},
    WeaponKind{"Torch", AddWeapon<Torch>},
    WeaponKind{"FairyWand", AddWeapon<FairyWand>},
    WeaponKind{"ThunderStaff", AddWeapon<ThunderStaff>},
    WeaponKind{"ShortGun", AddWeapon<ShortGun>},
    WeaponKind{"Taser_Gun", AddWeapon<Taser_Gun>},
    WeaponKind{"ThunderSuriken", AddWeapon<ThunderSuriken>},
};

// The same kind of table for projectiles, matched against the bullet name in the weapon's template
// settings.
constexpr std::array BULLET_KINDS = {
    BulletKind{"WeaponBullet", AddProjectile<WeaponBullet>},
    BulletKind{"ExploseBullet", AddProjectile<ExploseBullet>},
    BulletKind{"BoomerangBullet", AddProjectile<BoomerangBullet>},
    BulletKind{"BouncingBullet", AddProjectile<BouncingBullet>},
    BulletKind{"DarkSoulBowBullet", AddProjectile<DarkSoulBowBullet>},
    BulletKind{"MagicWandBullet", AddProjectile<MagicWandBullet>},
    BulletKind{"MolotovBullet", AddProjectile<MolotovBullet>},
    BulletKind{"CatiSpike", AddProjectile<CatiSpike>},
    BulletKind{"TimerBombBullet", AddProjectile<TimerBombBullet>},
};

Weapon* AddBehaviour(GameObject& go, std::string_view behaviour) {
    for (const WeaponKind& kind : WEAPON_KINDS) {
        if (kind.name == behaviour) return kind.add(go);
    }
    // An unknown or empty name still yields a working component, so the callers use the result
    // without a null check.
    return go.AddComponent<MeleWeapon>();
}

WeaponBullet* AddBullet(GameObject& go, std::string_view kind) {
    for (const BulletKind& bullet : BULLET_KINDS) {
        if (bullet.name == kind) return bullet.add(go);
    }
    // An unknown name gives the plain straight-flying bullet.
    return go.AddComponent<WeaponBullet>();
}

void FitMele(Scene& scene, GameObject& root, MeleWeapon& weapon, Transform& tip, const Vector2& size,
             const Vector2& pivot) {
    auto* box = root.AddComponent<BoxCollider2D>(size);
    // The object's origin is the grip, while a box is centred on its offset. For a size of 0.6 by
    // 0.15 and a pivot of (0.2, 0.5) the offset is (0.18, 0), so the box covers the picture
    // exactly.
    box->SetOffset({size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y)});
    box->SetIsTrigger(true);
    // The box starts switched off, so a weapon merely held touches nothing.
    box->SetEnabled(false);
    // The timer bomb's touch plants its bomb instead of dealing damage.
    weapon.weaponHurtBox = dynamic_cast<TimerBomb*>(&weapon) != nullptr
                               ? root.AddComponent<TimerBombHurtBox>(box)
                               : root.AddComponent<WeaponHurtBox>(box);
    weapon.weaponEnd = &tip;
    weapon.GetWeaponLenght();
    // Hanging the trail on the tip makes it follow the blade's end through the swing. It starts
    // disabled too, and is handed to the weapon to control.
    GameObject* trailObject = scene.CreateGameObject("Trail", &tip);
    auto* trail = trailObject->AddComponent<TrailRenderer>();
    trail->SetTime(MELE_TRAIL_TIME);
    trail->SetStartWidth(MELE_TRAIL_WIDTH);
    trail->SetEndWidth(0.0f);
    trail->SetStartColor(Color::White().WithAlpha(0.6f));
    trail->SetEndColor(Color::White().WithAlpha(0.0f));
    trail->SetSortingLayer(Constant::SortingLayerIndex("Bullet"));
    trail->SetEnabled(false);
    weapon.meleTrail = trail;
}

// Every weapon of a kind sounds alike: its swing, thrust, shot or throw, and what its hits sound like.
const char* AttackSound(const WeaponLook& look) {
    const std::string& behaviour = look.pref.behaviour;
    // Order matters here: melee is settled before the behaviour name is looked at, and a throw
    // comes before the bow and gun names, so a thrown weapon of any behaviour gets the throw
    // sound.
    if (look.weaponType == EWeaponType::Mele) return look.attackType == EAttackType::Sweep ? "swingSfx" : "thrustSfx";
    if (look.attackType == EAttackType::Throw) return "throwSfx";
    if (behaviour == "BowWeapon") return "bowShotSfx";
    if (behaviour == "GunWeapon" || behaviour == "ShortGun" || behaviour == "Taser_Gun") return "gunShotSfx";
    return "magicShotSfx";
}

const char* HitSound(const WeaponLook& look) {
    const std::string& bullet = look.pref.bullet;
    // The bullet's name outranks the weapon type, so a melee weapon that plants a TimerBombBullet
    // still sounds like an explosion.
    if (bullet == "ExploseBullet" || bullet == "MolotovBullet" || bullet == "TimerBombBullet") return "explosionSfx";
    return look.weaponType == EWeaponType::Mele ? "meleeHitSfx" : "bulletHitSfx";
}

// A projectile's own picture when it names one; a thrown weapon flies as itself; otherwise the look
// of its weapon kind.
Sprite BulletSprite(const WeaponLook& look, const DataPlayerUnit& unit, const SpriteCache& sprites) {
    if (!look.pref.bulletSprite.empty()) return SpriteLookup::Find(sprites, look.pref.bulletSprite);
    const auto kindSprite = unit.bulletSprite.find(look.pref.behaviour);
    // A throw uses the weapon's own picture even when its behaviour has an entry in the table; a
    // behaviour without an entry falls back to the same picture.
    if (look.attackType == EAttackType::Throw || kindSprite == unit.bulletSprite.end()) return look.sprite;
    return SpriteLookup::Find(sprites, kindSprite->second);
}

}  // namespace

// Builds the object a mounted weapon is copied from. The tip and range child are made for both
// melee and ranged weapons, then the casts decide what the tip is for: the end of a blade with its
// hurt box, or the point shots leave from.
GameObject* WeaponFactory::BuildWeapon(Scene& scene, const WeaponLook& look) {
    GameObject* root = scene.CreateGameObject(TemplateName(look.id));
    root->SetLayer(Constant::CollisionLayerIndex("PlayerBullet"));
    Weapon* weapon = AddBehaviour(*root, look.pref.behaviour);
    weapon->icon = AddPicture(*root, look.sprite, "Bullet");
    Vector2 size;
    Vector2 pivot;
    Footprint(look.sprite, size, pivot);
    GameObject* tip = scene.CreateGameObject("WeaponEnd", &root->transform());
    // The part of the width to the right of the pivot: a picture 1 unit wide with its pivot at
    // 0.25 has its tip at 0.75, level with the grip.
    tip->transform().SetLocalPosition({size.x * (1.0f - pivot.x), 0.0f, 0.0f});
    weapon->weaponRange = scene.CreateGameObject("Range", &root->transform())->AddComponent<WeaponRange>();
    if (auto* mele = dynamic_cast<MeleWeapon*>(weapon)) {
        FitMele(scene, *root, *mele, tip->transform(), size, pivot);
    } else if (auto* ranged = dynamic_cast<RangeWeapon*>(weapon)) {
        ranged->firePos = &tip->transform();
        // Found by name, which is why Register puts the bullet's template in before the weapon's.
        ranged->bulletPref = scene.FindTemplate(BulletTemplateName(look.id));
        ranged->bulletSpeed = look.pref.bulletSpeed;
    }
    weapon->attackSfx = look.attackSfx;
    if (auto* mele = dynamic_cast<MeleWeapon*>(weapon)) mele->hitSfx = look.hitSfx;
    // Comes last so that a subclass finds its picture, tip, range and sounds already in place.
    weapon->ApplyLook(look, scene);
    return root;
}

GameObject* WeaponFactory::BuildBullet(Scene& scene, const WeaponLook& look) {
    GameObject* root = scene.CreateGameObject(BulletTemplateName(look.id));
    root->SetLayer(Constant::CollisionLayerIndex("PlayerBullet"));
    WeaponBullet* bullet = AddBullet(*root, look.pref.bullet);
    AddPicture(*root, look.bulletSprite, "Bullet");
    // As a trigger the circle reports contacts to OnTriggerEnter2D without pushing what it meets.
    auto* body = root->AddComponent<CircleCollider2D>(look.bulletRadius);
    body->SetIsTrigger(true);
    // A thrown weapon flies as itself, and a planted bomb riding on its target would only smear one.
    if (look.attackType != EAttackType::Throw && look.pref.bulletSpeed > 0.0f) {
        auto* trail = root->AddComponent<TrailRenderer>();
        trail->SetTime(BULLET_TRAIL_TIME);
        // The trail starts half as wide as the bullet, since the radius is used as a full width,
        // and narrows to nothing.
        trail->SetStartWidth(look.bulletRadius);
        trail->SetEndWidth(0.0f);
        trail->SetStartColor(Color::White().WithAlpha(0.5f));
        trail->SetEndColor(Color::White().WithAlpha(0.0f));
        trail->SetSortingLayer(Constant::SortingLayerIndex("Bullet"));
        // Bullets that skip this block keep a null trail, which Launch checks for.
        bullet->trail = trail;
    }
    bullet->hitSfx = look.hitSfx;
    // WeaponBullet looks up its hit effect in the scene during this call, so that effect's
    // template must be registered by the time a bullet is built.
    bullet->ApplyLook(look, scene);
    return root;
}

void WeaponFactory::Register(Scene& scene, const DataWeapon& weapons, const DataPlayerUnit& unit,
                             const SpriteCache& sprites) {
    for (const auto& [id, entry] : weapons.dicWeapon) {
        WeaponLook look;
        look.id = id;
        look.weaponType = entry.weaponType;
        look.attackType = entry.attackType;
        // An id missing from the settings or sprite table keeps the look's defaults and is still
        // registered.
        if (const WeaponTemplate* pref = weapons.dicWeaponPref.Find(id)) look.pref = *pref;
        if (const std::string* sprite = weapons.dicWeaponSprite.Find(id))
            look.sprite = SpriteLookup::Find(sprites, *sprite);
        look.bulletRadius = unit.bulletRadius;
        // Both sound choices read the types and the template settings, so those have to be filled
        // in above.
        look.attackSfx = AttackSound(look);
        look.hitSfx = HitSound(look);
        // A weapon that names no bullet gets only its own template.
        if (!look.pref.bullet.empty()) {
            look.bulletSprite = BulletSprite(look, unit, sprites);
            for (const std::string& frame : look.pref.tickFrames)
                look.tickSprites.push_back(SpriteLookup::Find(sprites, frame));
            // The builder captures the look by value because it can run after this loop has moved
            // on. Sprites are resolved beforehand, so it needs neither the cache nor the data
            // tables.
            scene.RegisterTemplate(
                Template(BulletTemplateName(id), [look](Scene& s) { return BuildBullet(s, look); }));
        }
        scene.RegisterTemplate(Template(TemplateName(id), [look](Scene& s) { return BuildWeapon(s, look); }));
    }
}
