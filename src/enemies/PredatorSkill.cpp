/*
 * Turns the pivot bulletBase on every update and hangs bullets on it one by one. An execution tops
 * up the orbit, fires a ring and then charges. Missing health sets the wanted number,
 * lstBulletAround holds the bullets so far, and OnDisable gives them back.
 */
#include "enemies/PredatorSkill.h"

#include <cmath>

#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"
#include "services/Helper.h"

void PredatorSkill::Configure(const EnemySkillConfig& config, const Scene& scene) {
    EnemyChargeSkill::Configure(config, scene);
    aroundBulletPrefabs = Find(scene, config.aroundBulletPrefabs);
    aroundBulletNumb = config.aroundBulletNumb;
    bulletDistance = config.bulletDistance;
    rotateSpeed = config.rotateSpeed;
    // Room for the largest orbit: aroundBulletNumb with all health lost, plus the one held at full
    // health.
    lstBulletAround.reserve(static_cast<size_t>(aroundBulletNumb) + 1);
}

void PredatorSkill::OnInit() {
    EnemyChargeSkill::OnInit();
    lstBulletAround.clear();
}

void PredatorSkill::OnUpdate(float t) {
    bulletBase->SetLocalRotation(bulletBase->localRotation() + rotateSpeed * t);
}

int PredatorSkill::WantedOrbitCount() const {
    // With 100 maximum health, 50 left and aroundBulletNumb 6, lost is 3 and the result 4.
    const float maxHp = Owner->MaxHP();
    const float lost =
        maxHp > 0.0f ? (maxHp - Owner->CurrentHp()) * static_cast<float>(aroundBulletNumb) / maxHp : 0.0f;
    // Halves round to even, as the default rounding mode does.
    return static_cast<int>(std::nearbyint(lost)) + 1;
}

void PredatorSkill::ExcuteSkill() {
    GrowOrbit();
    if (bulletPrefabs != nullptr) ShootRing(*bulletPrefabs, aroundBulletNumb);
    Charge();
}

// At most one more per charge.
void PredatorSkill::GrowOrbit() {
    if (aroundBulletPrefabs == nullptr || static_cast<int>(lstBulletAround.size()) >= WantedOrbitCount())
        return;
    auto* bullet = Helper::Spawn<EnemyBullet>(*aroundBulletPrefabs, SkillPosition(), bulletBase);
    if (bullet == nullptr) return;
    bullet->InitBullet(damage, bulletSpeed, Owner, {1.0f, 1.0f});
    // A tween still running on the transform could pull the bullet off the slot set below.
    engine().scheduler().KillTweens(&bullet->transform());
    // n is the count before this bullet joins. Slots lie on one line at 1, 2 and 3 times
    // bulletDistance, then 5, 6, 7, then 9: one place is skipped after every third.
    const int n = static_cast<int>(lstBulletAround.size());
    const float d = bulletDistance;
    bullet->transform().SetLocalPosition(
        {d * static_cast<float>(n + 1) + d * static_cast<float>(n / 3), 0.0f, 0.0f});
    lstBulletAround.push_back(bullet);
}

void PredatorSkill::OnDisable() {
    for (EnemyBullet* bullet : lstBulletAround) bullet->Despawn();
    lstBulletAround.clear();
    EnemyChargeSkill::OnDisable();
}
