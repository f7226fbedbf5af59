/*
 * Replaces the projectile with direct strikes. Shot strikes the target, then whatever stands
 * around it, and StrikeFrom applies each strike and draws its line. No motion follows, so
 * AttackDone is called at once, even when the target is already gone.
 */
#include "weapons/ThunderStaff.h"

#include <array>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "weapons/LightningTrail.h"
#include "weapons/WeaponLook.h"

void ThunderStaff::ApplyLook(const WeaponLook& look, const Scene& scene) {
    if (!look.pref.weaponFx.empty()) lightningPrf = scene.FindTemplate(look.pref.weaponFx);
}

void ThunderStaff::Shot() {
    if (GameObject* struck = target.get()) {
        // Taken before the first strike, which may kill the target; the search and the leaps'
        // lines still start from here.
        const Vector3 center = struck->transform().position();
        StrikeFrom(firePos != nullptr ? firePos->position() : center, *struck, damageSource);
        std::array<Collider2D*, STRIKE_CAPACITY> found;
        const int count = OverlapEnemyLayer(center, CHAIN_RANGE_FACTOR * UnitRange(), struck, found);
        constexpr DamageSource chain = DamageSource::Shared(DamageSource::CHAIN);
        for (int i = 0; i < count; ++i) StrikeFrom(center, found[i]->gameObject(), chain);
    }
    AttackDone();
}

void ThunderStaff::StrikeFrom(const Vector3& from, GameObject& struck, DamageSource source) {
    const Vector3 to = struck.transform().position();
    if (StrikeAndHit(struck, Damage(), pushBackBase, crit, source) && lightningPrf != nullptr)
        LightningTrail::SpawnLine(*lightningPrf, from, to);
}
