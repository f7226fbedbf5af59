#pragma once

#include "platform/Vector3.h"
#include "weapons/MeleWeapon.h"

class CatiSpike;
class Template;

// A spiked club: the first enemy or food can it hits in an attack bursts into a ring of spikes that
// fly out from where it stands.
class CatiClub : public MeleWeapon {
public:
    // Spikes fly this many times the club's range.
    static constexpr float SPIKE_RANGE_FACTOR = 5.0f;
    // A spike deals this share of the club's damage.
    static constexpr float SPIKE_DAMAGE_SHARE = 1.0f / 3.0f;
    static constexpr int FULL_TURN = 360;

    void ApplyLook(const WeaponLook& look, const Scene& scene) override;
    void PerformAttack() override;
    void OnHit(Enemy& target) override;
    void OnHit(FoodCan& can) override;
    // The ring of BulletNumb spikes around the struck object, from a random whole-degree start.
    void ShotSpike(GameObject& struck);
    CatiSpike* ShotBullet(bool isCrit, const Vector3& position, float angle);

    const Template* bulletPrefabs = nullptr;
    float bulletSpeed = 0.0f;
    bool firstHit = false;

private:
    void ReleaseOnFirstHit(GameObject& struck);
};
