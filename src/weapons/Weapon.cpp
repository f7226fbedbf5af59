/*
 * Holds what all weapons share: values worked out from base numbers and stats, the attack cycle
 * and the on-hit effects. InitWeapon fills the base numbers first. Update then looks for a target
 * whenever CannotAttack allows it, and Attack starts the cooldown and hands over to PerformAttack.
 * Hits return through OnHit, which rolls the effects. Stats and player are looked up on each call,
 * and the values fall back to simpler ones without them.
 */
#include "weapons/Weapon.h"

#include <cmath>

#include "arena/FoodCan.h"
#include "core/Constant.h"
#include "data/WeaponConfig.h"
#include "enemies/Enemy.h"
#include "platform/Collider2D.h"
#include "platform/CollisionMatrix.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "player/Player.h"
#include "player/TankMovement.h"
#include "services/Helper.h"
#include "stats/StatsController.h"
#include "weapons/WeaponArm.h"
#include "weapons/WeaponRange.h"

namespace {

// Only a third of the range bonuses reach melee weapons.
constexpr float MELE_RANGE_SHARE = 1.0f / 3.0f;
// Every weapon attacks faster while the gun-reload condition holds.
constexpr float GUN_RELOAD_ATTACK_SPEED = 100.0f;
// Beyond this angle from the +x axis a weapon points left and is drawn mirrored.
constexpr float MIRROR_ANGLE = 90.0f;

// The bonus is in percent points: 20 with a bonus of 50 gives 30, and a bonus of -100 gives 0.
float Percent(float base, float bonus) {
    return base * (bonus + 100.0f) / 100.0f;
}

}  // namespace

StatsController* Weapon::stats() const {
    return StatsController::Instance();
}

int Weapon::Roll() {
    return Engine::Instance()->random().Range(0, ROLL_RANGE);
}

int Weapon::OverlapEnemyLayer(const Vector3& center, float radius, const GameObject* leaveOut,
                              std::span<Collider2D*> found) {
    const uint32_t mask = CollisionMatrix::LayerBit(Constant::CollisionLayerIndex("Enemy"));
    // The search writes straight into the caller's buffer, whose size is its limit. The object to
    // leave out is removed afterwards, so it can take up one of the places.
    const int count = Engine::Instance()->physics().OverlapCircle(Vector2(center), radius, mask, found.data(),
                                                                  static_cast<int>(found.size()));
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        // Kept entries slide forward within the same buffer; only the returned count is valid, and
        // what lies behind it is stale.
        if (&found[i]->gameObject() != leaveOut) found[kept++] = found[i];
    }
    return kept;
}

bool Weapon::StrikeAndHit(GameObject& struck, float damage, float force, bool critical, DamageSource source) {
    if (Enemy* enemy = struck.GetComponent<Enemy>()) {
        if (!enemy->IsAlive()) return false;
        enemy->TakeDamage(damage, force, nullptr, false, critical, source);
        // The damage comes first, so the base OnHit gives no effects when this strike killed the
        // enemy. The strike still counts as landed.
        OnHit(*enemy);
        return true;
    }
    FoodCan* can = struck.GetComponent<FoodCan>();
    if (can == nullptr || !can->IsAlive()) return false;
    can->TakeDamage(damage, critical);
    OnHit(*can);
    return true;
}

float Weapon::ClassBonus(EBaseAttribute attribute) const {
    const StatsController* s = stats();
    if (s == nullptr) return 0.0f;
    return s->GetClassAttributeAdd(attribute) + s->GetClassOnly(class1, attribute) +
           s->GetClassOnly(class2, attribute);
}

float Weapon::Damage() const {
    const StatsController* s = stats();
    if (s == nullptr) return damageBase;
    // All bonuses are summed before they are applied once: 30 and 20 on a base of 10 give 15, not
    // 15.6.
    const float bonus = s->Damage.Value() + s->CoinDamageAdd.Value() + s->OnHitDamageAdd.Value() +
                        s->BerserkDamageAdd.Value() + ClassBonus(EBaseAttribute::Damage);
    return Percent(damageBase, bonus);
}

float Weapon::AttackSpeed() const {
    const StatsController* s = stats();
    if (s == nullptr) return attackSpeedBase;
    const float typeBonus =
        weaponType == EWeaponType::Mele ? s->ASWithMeleWeapon.Value() : s->ASWithRangeWeapon.Value();
    const float bonus = s->AttackSpeed.Value() + typeBonus + s->MultiWeaponAS.Value() +
                        ClassBonus(EBaseAttribute::AttackSpeed) +
                        (s->GunReload.Value() ? GUN_RELOAD_ATTACK_SPEED : 0.0f);
    return Percent(attackSpeedBase, bonus);
}

float Weapon::AttackRange() const {
    const StatsController* s = stats();
    if (s == nullptr) return rangeBase;
    float bonus = s->AttackRange.Value() + ClassBonus(EBaseAttribute::AttackRange);
    // This shrinks penalties as well as gains: a bonus of 30 lengthens a melee range of 150 by 10
    // percent, to 165.
    if (weaponType == EWeaponType::Mele) bonus *= MELE_RANGE_SHARE;
    return Percent(rangeBase, bonus);
}

float Weapon::UnitRange() const {
    const Player* player = Player::Instance();
    if (player == nullptr) return AttackRange() / 100.0f;
    // Turns range points into world units: 200 points at a rangeRatio of 100 with a baseRange of 1
    // reach 3 units. Without a player the ratio is 100 and nothing is added.
    return AttackRange() / player->rangeRatio + player->baseRange;
}

float Weapon::ExploseRange() const {
    const StatsController* s = stats();
    const Player* player = Player::Instance();
    const float radiusBonus = s != nullptr ? s->ExploseRadius.Value() : 0.0f;
    const float ratio = player != nullptr ? player->rangeRatio : 100.0f;
    // EffectHit serves as the base size here: 300 with a bonus of 50 at a ratio of 100 gives 4.5
    // units.
    return Percent(static_cast<float>(EffectHit()), radiusBonus) / ratio;
}

float Weapon::CritChance() const {
    const StatsController* s = stats();
    // Critical bonuses are added as points, not as a percentage of the base: 5 and 10 make 15.
    return critBase + (s != nullptr ? s->CritChance.Value() : 0.0f) + ClassBonus(EBaseAttribute::CritChance);
}

float Weapon::LifeLeechChance() const {
    const StatsController* s = stats();
    return (s != nullptr ? s->LifeLeech.Value() : 0.0f) + ClassBonus(EBaseAttribute::LifeLeech);
}

int32_t Weapon::BulletNumb() const {
    const StatsController* s = stats();
    const int32_t extra = s != nullptr && HasClass(EWeaponClass::Bow) ? s->ExtraArrow.Value() : 0;
    return bulletNumbBase + extra;
}

float Weapon::SlowHitValue() const {
    const StatsController* s = stats();
    return s != nullptr ? s->SlowHit.Value() : 0.0f;
}

bool Weapon::CannotMovingAttack() const {
    const StatsController* s = stats();
    return s != nullptr && s->CannotMovingAttack.Value();
}

bool Weapon::CannotAttack() const {
    if (attackCooling) return true;
    const Player* player = Player::Instance();
    if (player == nullptr || !player->IsAlive()) return true;
    return CannotMovingAttack() && player->tankMovement != nullptr && player->tankMovement->IsMoving();
}

bool Weapon::RollCrit() const {
    // The comparison is strict and rolls start at 0, so a chance of 0 never succeeds and a chance
    // of 5 succeeds on rolls 0 to 4.
    return CritChance() > static_cast<float>(Roll());
}

void Weapon::InitWeapon(const WeaponConfig& config, WeaponArm* arm) {
    currentArm = arm;
    WeaponName = config.WeaponName;
    weaponType = config.weaponType;
    attackType = config.attackType;
    damageBase = config.damage;
    attackSpeedBase = config.attackSpeed;
    rangeBase = config.range;
    critBase = config.critChance;
    pushBackBase = config.pushBack;
    bulletNumbBase = config.bulletNumb;
    piecrcingBase = config.piecrcing;
    effectHitBase = config.effectHit;
    stars = config.stars;
    rarity = config.rarity;
    class1 = config.class1;
    class2 = config.class2;
    const StatsController* s = stats();
    const DamageLedger* ledger = s != nullptr ? s->damageLedger() : nullptr;
    damageSource = ledger != nullptr ? ledger->SourceOf(config) : DamageSource{};
    specialValueFloat = config.specialValueFloat;
    specialValueInt = config.specialValueInt;
    if (arm != nullptr && arm->HandSlot != nullptr) transform().SetParent(arm->HandSlot, false);
    transform().SetLocalPosition(Vector3::Zero());
    transform().SetLocalRotation(0.0f);
    Player* player = Player::Instance();
    if (weaponRange != nullptr) {
        // The range hangs on the player, not on the weapon, so it does not turn with the hand. It
        // also does not go away with the weapon's object, which is why DropRange destroys it
        // separately.
        if (player != nullptr) weaponRange->transform().SetParent(&player->transform(), true);
        // UnitRange reads the base range, type and classes, so those must be set above.
        weaponRange->InitRange(UnitRange());
    }
}

void Weapon::Update() {
    if (!CannotAttack()) {
        GetTarget();
        if (target) Attack();
    }
    // Done on cooldown frames too, because the arm may still be turning the weapon then.
    Mirror();
}

void Weapon::Mirror() {
    const float angle = Helper::Get180Anlge(transform().rotation());
    // A weapon at 120 degrees is flipped in y so that it does not appear upside down; at exactly
    // 90 it is not.
    const Vector3 scale{1.0f, std::fabs(angle) > MIRROR_ANGLE ? -1.0f : 1.0f, 1.0f};
    if (transform().localScale() != scale) transform().SetLocalScale(scale);
}

void Weapon::GetTarget() {
    target = weaponRange != nullptr ? weaponRange->GetTarget() : nullptr;
}

// One cooldown timer at a time: a weapon that keeps trying while the run is paused re-arms it instead
// of piling up timers that frozen time never fires.
void Weapon::Attack() {
    cooldown_.Dispose();
    cooldown_ = engine().scheduler().After(attackCooldown(), [this] { attackCooling = false; });
    if (!Player::IsGameplay()) return;
    PerformAttack();
    // Set even when PerformAttack gave up early, so an attack that came to nothing still costs the
    // full cooldown.
    attackCooling = true;
}

void Weapon::OnHit(Enemy& hit) {
    // A hit that killed its target brings no effects, life leech included.
    if (hit.IsAlive()) CheckEffect(hit);
}

void Weapon::OnHit(FoodCan& can) {
    if (can.IsAlive()) CheckEffect(can);
}

void Weapon::TryLifeLeech() const {
    Player* player = Player::Instance();
    // A count equal to the limit may still leech; only one above it stops the roll.
    if (player == nullptr || player->lifeLeechCount > Player::MAX_LIFE_LEECH_INDEX) return;
    if (LifeLeechChance() > static_cast<float>(Roll())) player->LifeLeech();
}

void Weapon::CheckEffect(Enemy& e) {
    TryLifeLeech();
    const StatsController* s = stats();
    // Each effect has a roll of its own, so one hit can leech, kill and burn together.
    if (s != nullptr && s->InstanceKill.Value() > static_cast<float>(Roll())) e.InstanceKill(damageSource);
    const float slow = SlowHitValue();
    if (slow > 0.0f) e.AddSlowHit(slow);
    if (s != nullptr && s->BurningHit.Value() > static_cast<float>(Roll())) e.AddBurning(Damage());
}

void Weapon::CheckEffect(FoodCan& c) {
    TryLifeLeech();
    const StatsController* s = stats();
    // Cans can burn, but they are neither slowed nor killed outright.
    if (s != nullptr && s->BurningHit.Value() > static_cast<float>(Roll())) c.AddBurning(Damage());
}

void Weapon::AttackDone() {
    if (currentArm != nullptr) currentArm->AttackDone();
    // A throw hides the icon when it releases its projectile, so it has to be shown again here.
    if (icon != nullptr) icon->SetEnabled(true);
}

// Destruction comes at the end of the frame: by then the arm may carry its next weapon, whose motion
// is not this weapon's to stop.
void Weapon::OnDisable() {
    Scheduler& scheduler = engine().scheduler();
    // Completion callbacks of an attack's tweens hold this weapon, so its running motions are
    // stopped before it goes.
    scheduler.KillTweens(&transform());
    if (currentArm != nullptr && currentArm->EquipedWeapon() == this) {
        scheduler.KillTweens(&currentArm->transform());
        if (currentArm->HandSlot != nullptr) scheduler.KillTweens(currentArm->HandSlot);
    }
    DropRange();
}

void Weapon::OnDestroy() {
    // The timer's callback writes to this weapon and must not fire after it is destroyed.
    cooldown_.Dispose();
    DropRange();
}

void Weapon::DropRange() {
    // Both OnDisable and OnDestroy come here; clearing the pointer makes the second call do
    // nothing.
    if (weaponRange == nullptr) return;
    scene().Destroy(&weaponRange->gameObject());
    weaponRange = nullptr;
}

void Weapon::Despawn() {
    scene().Destroy(&gameObject());
}
