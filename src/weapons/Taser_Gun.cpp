/*
 * Spreads a hit on one enemy to its surroundings. OnHit applies the base effects and the slow to
 * the enemy hit, gathers the colliders around it without that enemy, and passes each to Shock. A
 * line is drawn only where Shock reports that something took the damage.
 */
#include "weapons/Taser_Gun.h"

#include <array>

#include "arena/FoodCan.h"
#include "enemies/Enemy.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "services/SoundManager.h"
#include "weapons/LightningTrail.h"
#include "weapons/WeaponLook.h"

// The weapon's effect is the shock's line, not a muzzle flash, so the gun's own look is not taken.
void Taser_Gun::ApplyLook(const WeaponLook& look, const Scene& scene) {
    if (!look.pref.weaponFx.empty()) lightningPrf = scene.FindTemplate(look.pref.weaponFx);
}

void Taser_Gun::OnHit(Enemy& target) {
    Weapon::OnHit(target);
    target.AddSlowHit(static_cast<float>(EffectHit()));
    SoundManager::Play(&SoundManager::lightningZapSfx);
    const Vector3 center = target.transform().position();
    // A fixed buffer on the stack, so one hit shocks at most STRIKE_CAPACITY colliders.
    std::array<Collider2D*, STRIKE_CAPACITY> found;
    const int count =
        OverlapEnemyLayer(center, CHAIN_RANGE_FACTOR * UnitRange(), &target.gameObject(), found);
    for (int i = 0; i < count; ++i) {
        GameObject& struck = found[i]->gameObject();
        // Read before the shock, whose damage may kill the object the line has to end at.
        const Vector3 to = struck.transform().position();
        if (Shock(struck) && lightningPrf != nullptr) LightningTrail::SpawnLine(*lightningPrf, center, to);
    }
}

bool Taser_Gun::Shock(GameObject& struck) {
    const float damage = Damage() * CHAIN_DAMAGE_SHARE;
    if (Enemy* enemy = struck.GetComponent<Enemy>()) {
        if (!enemy->IsAlive()) return false;
        enemy->TakeDamage(damage, pushBackBase, nullptr, false, crit, DamageSource::Shared(DamageSource::CHAIN));
        enemy->AddSlowHit(static_cast<float>(EffectHit()));
        // The base step alone: a shock does not leap on from the enemies it reaches.
        Weapon::OnHit(*enemy);
        return true;
    }
    // A can takes the damage alone, with no slow and no on-hit effects.
    FoodCan* can = struck.GetComponent<FoodCan>();
    if (can == nullptr || !can->IsAlive()) return false;
    can->TakeDamage(damage, crit);
    return true;
}
