#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "arena/FoodCan.h"
#include "data/EffectConfig.h"
#include "data/WeaponConfig.h"
#include "platform/Template.h"
#include "player/FightFixture.h"
#include "player/SpriteLookup.h"
#include "support/PlayerArms.h"
#include "weapons/LightningTrail.h"
#include "weapons/WeaponBullet.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponLook.h"

// A run under way with cleared stats, where a test builds weapons of any behaviour the way the
// catalogue's are built: a template record it fills in, the picture and numbers of a catalogue weapon.
class SignatureFixture : public FightFixture {
protected:
    static constexpr const char* LIGHTNING = "test_lightning";
    static constexpr const char* SPARK = "fx_hit_spark";

    void SetUp() override {
        FightFixture::SetUp();
        StartRun();
        ClearStats();
        EffectConfig line;
        line.name = LIGHTNING;
        line.behaviour = EffectConfig::LIGHTNING;
        line.frames = {"fx_spark_0"};
        line.useAnimator = true;
        line.playTime = 0.2f;
        scene().RegisterTemplate(LightningTrail::MakeTemplate(line, engine.renderer().sprites()));
    }

    // The look of a test weapon with the picture and attack kind of the catalogue weapon `like`.
    WeaponLook Look(std::string_view like, const WeaponTemplate& pref) {
        const DataWeapon& weapons = Shipped().data.dataWeapon;
        const WeaponDataConfig* entry = weapons.Find(like);
        EXPECT_NE(entry, nullptr) << like;
        WeaponLook look;
        look.id = "Test_" + pref.behaviour;
        look.pref = pref;
        if (entry != nullptr) {
            look.weaponType = entry->weaponType;
            look.attackType = entry->attackType;
        }
        if (const std::string* sprite = weapons.dicWeaponSprite.Find(like))
            look.sprite = SpriteLookup::Find(engine.renderer().sprites(), *sprite);
        look.bulletRadius = Shipped().data.dataPlayerUnit.bulletRadius;
        return look;
    }

    // Registers the look's templates and mounts the weapon alone on the first arm.
    template <class W>
    W* MountLook(const WeaponLook& look, WeaponConfig config) {
        if (!look.pref.bullet.empty()) {
            scene().RegisterTemplate(Template(WeaponFactory::BulletTemplateName(look.id), [look](Scene& s) {
                return WeaponFactory::BuildBullet(s, look);
            }));
        }
        scene().RegisterTemplate(Template(WeaponFactory::TemplateName(look.id),
                                          [look](Scene& s) { return WeaponFactory::BuildWeapon(s, look); }));
        config.ID = look.id;
        player->ClearWeapon();
        player->AddWeapon(config);
        auto* weapon = dynamic_cast<W*>(ArmOf(*player, 0).EquipedWeapon());
        EXPECT_NE(weapon, nullptr) << look.pref.behaviour;
        return weapon;
    }

    WeaponConfig Config(std::string_view like) { return *MakeWeapon(like); }

    // Objects of a pooled kind that are out of the pool and in play.
    template <class T>
    std::vector<T*> InPlay() {
        std::vector<T*> all;
        scene().FindObjectsOfType(all);
        std::erase_if(all, [](const T* t) { return t->inPool() || !t->gameObject().activeInHierarchy(); });
        if constexpr (std::is_base_of_v<WeaponBullet, T>) {
            std::erase_if(all, [](const T* t) { return !t->IsInitilize; });
        }
        return all;
    }

    // The midpoints of the lightning lines in play: each line is centred between the points it joins.
    std::vector<Vector3> LineMiddles() {
        std::vector<Vector3> middles;
        for (const LightningTrail* line : InPlay<LightningTrail>())
            middles.push_back(line->transform().position());
        return middles;
    }

    static bool HasPoint(const std::vector<Vector3>& points, const Vector3& p) {
        return std::any_of(points.begin(), points.end(),
                           [&p](const Vector3& q) { return (Vector2(q) - Vector2(p)).Magnitude() < 1e-3f; });
    }

    FoodCan* SpawnCan(const Vector3& position) {
        const Template* t = scene().FindTemplate(Shipped().data.dataArena.foodCan.name);
        EXPECT_NE(t, nullptr);
        return t != nullptr ? Helper::Spawn<FoodCan>(*t, position, nullptr) : nullptr;
    }
};
