#include "app/ArenaPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "arena/EnemySpawner.h"
#include "arena/IngameObject.h"
#include "arena/MapController.h"
#include "enemies/Enemy.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "player/Player.h"
#include "services/ObjectPooler.h"
#include "stats/StatsController.h"
#include "weapons/Weapon.h"

namespace {
// Enemies nearer than this push the bot away, the nearest hardest.
constexpr float DANGER_RADIUS = 5.5f;
// Pickups within this distance are worth walking to.
constexpr float GREED_RADIUS = 9.0f;
constexpr float EDGE_MARGIN = 3.0f;
// A hero whose weapons fire only while it stands still holds its ground until enemies come this near.
constexpr float HOLD_RADIUS = 2.2f;
// Weapons are kept within this share of their reach of the nearest enemy; the push away from enemies
// balances the pull toward them, so short-reach heroes still stay clear of crowds.
constexpr float ENGAGE_SHARE = 0.8f;
constexpr float FLEE_WEIGHT = 2.0f;
// Reach is never taken as shorter than this, so the pull stays bounded.
constexpr float MIN_ENGAGE = 0.5f;
}  // namespace

void ArenaPilot::StartDay() {
    engageRange_ = std::max(WeaponReach() * ENGAGE_SHARE, MIN_ENGAGE);
}

void ArenaPilot::Steer() {
    Vector3 dir = ChooseDirection();
    if (dir.SqrMagnitude() < 0.01f) {
        ReleaseStick();
        return;
    }
    dir = dir.Normalized();
    Input& input = engine_.input();
    if (!stickDown_) {
        input.InjectPointer(PointerPhase::Down, POINTER_ID, STICK_ORIGIN.x, STICK_ORIGIN.y);
        stickDown_ = true;
    }
    // The canvas grows downward while the world grows upward.
    input.InjectPointer(PointerPhase::Move, POINTER_ID, STICK_ORIGIN.x + dir.x * STICK_REACH,
                        STICK_ORIGIN.y - dir.y * STICK_REACH);
}

void ArenaPilot::ReleaseStick() {
    if (!stickDown_) return;
    engine_.input().InjectPointer(PointerPhase::Up, POINTER_ID, STICK_ORIGIN.x, STICK_ORIGIN.y);
    stickDown_ = false;
}

Vector3 ArenaPilot::ChooseDirection() const {
    Vector3 from = Player::Instance()->transform().position();
    from.z = 0.0f;
    const StatsController* stats = StatsController::Instance();
    float nearest = NearestEnemyDistance(from);
    if (stats->CannotMovingAttack.Value() && nearest > HOLD_RADIUS) return {};
    Vector3 flee = AvoidEnemies(from);
    Vector3 greed = SeekPickup(from);
    // Greed fades as danger grows, so the bot only picks coins up when it is safe enough.
    float danger = std::min(1.0f, flee.Magnitude());
    // The push from one enemy at distance d is FLEE_WEIGHT / d; the pull matches it at the engage
    // distance, so a lone enemy is held just inside the weapons' reach.
    Vector3 hunt = nearest > engageRange_ ? TowardNearestEnemy(from) * (FLEE_WEIGHT / engageRange_) : Vector3{};
    return flee * FLEE_WEIGHT + greed * (1.0f - 0.7f * danger) + hunt + StayInArena(from);
}

Vector3 ArenaPilot::AvoidEnemies(const Vector3& from) const {
    Vector3 push;
    for (const Enemy* e : EnemySpawner::Instance()->listActiveEnemy) {
        if (e == nullptr || !e->isAlive) continue;
        Vector3 away = from - e->transform().position();
        away.z = 0.0f;
        float d2 = away.SqrMagnitude();
        if (d2 > DANGER_RADIUS * DANGER_RADIUS || d2 < 1e-6f) continue;
        push += away / d2;
    }
    return push;
}

float ArenaPilot::WeaponReach() const {
    std::vector<Weapon*> weapons;
    Player::Instance()->gameObject().GetComponentsInChildren(weapons);
    float reach = 0.0f;
    for (const Weapon* weapon : weapons) {
        if (weapon->gameObject().activeInHierarchy()) reach = std::max(reach, weapon->UnitRange());
    }
    return reach;
}

const Enemy* ArenaPilot::NearestEnemy(const Vector3& from) const {
    const Enemy* best = nullptr;
    float bestD2 = 0.0f;
    for (const Enemy* e : EnemySpawner::Instance()->listActiveEnemy) {
        if (e == nullptr || !e->isAlive) continue;
        Vector3 to = e->transform().position() - from;
        to.z = 0.0f;
        float d2 = to.SqrMagnitude();
        if (best == nullptr || d2 < bestD2) {
            best = e;
            bestD2 = d2;
        }
    }
    return best;
}

float ArenaPilot::NearestEnemyDistance(const Vector3& from) const {
    const Enemy* e = NearestEnemy(from);
    if (e == nullptr) return std::numeric_limits<float>::infinity();
    Vector3 to = e->transform().position() - from;
    to.z = 0.0f;
    return to.Magnitude();
}

Vector3 ArenaPilot::TowardNearestEnemy(const Vector3& from) const {
    const Enemy* e = NearestEnemy(from);
    if (e == nullptr) return {};
    Vector3 to = e->transform().position() - from;
    to.z = 0.0f;
    return to.Normalized();
}

Vector3 ArenaPilot::SeekPickup(const Vector3& from) const {
    const ObjectPooler* pooler = ObjectPooler::Instance();
    const IngameObject* best = nullptr;
    float bestD2 = GREED_RADIUS * GREED_RADIUS;
    auto consider = [&](const IngameObject* p) {
        if (p == nullptr) return;
        Vector3 to = p->transform().position() - from;
        to.z = 0.0f;
        float d2 = to.SqrMagnitude();
        if (d2 < bestD2) {
            bestD2 = d2;
            best = p;
        }
    };
    for (const IngameObject* p : pooler->listItemInGames) consider(p);
    for (const IngameObject* p : pooler->lstCoin) consider(p);
    if (best == nullptr) return {};
    Vector3 to = best->transform().position() - from;
    to.z = 0.0f;
    return to.Normalized();
}

Vector3 ArenaPilot::StayInArena(const Vector3& from) const {
    const MapController* map = MapController::Instance();
    if (map == nullptr) return {};
    Vector2 inside = map->ClampInMap(Vector2(from));
    // Probe a margin ahead in each direction: a wall within reach pushes back.
    Vector3 push;
    for (const Vector2& probe : {Vector2{EDGE_MARGIN, 0}, Vector2{-EDGE_MARGIN, 0}, Vector2{0, EDGE_MARGIN},
                                 Vector2{0, -EDGE_MARGIN}}) {
        Vector2 ahead = inside + probe;
        Vector2 clamped = map->ClampInMap(ahead);
        push += (clamped - ahead).ToVector3() * (1.0f / EDGE_MARGIN);
    }
    return push;
}
