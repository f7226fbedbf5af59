#include "app/ArenaPilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "arena/IngameObject.h"
#include "arena/MapController.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyImpactZone.h"
#include "enemies/EnemySpawner.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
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
// Stick directions weighed while dodging, besides the wanted one and letting go.
constexpr int DODGE_DIRECTIONS = 16;
// Each direction is weighed as a walk that stops after one of these times: one step aside may be
// safer than a long run, and a long run may outpace a charger.
constexpr std::array<float, 3> WALK_SECONDS{2.5f, 0.6f, 0.25f};
// Harm is counted in hit points; turning away from the wanted direction costs at most this many, and
// keeping last frame's direction saves a little, so that the thumb does not dither.
constexpr float DETOUR_COST = 2.0f;
constexpr float STEADINESS = 0.5f;
// A body this near a fence may be held back by it, which says nothing about its pace.
constexpr float FENCE_SLACK = 0.05f;
constexpr float MAP_BOUND = 1e6f;
// A boss is held this far beyond touching when the weapons reach further than that; the pull towards
// (or push from) that distance grows over BOSS_SPRING units to BOSS_PULL.
constexpr float BOSS_GAP = 0.8f;
constexpr float BOSS_SPRING = 1.0f;
constexpr float BOSS_PULL = 6.0f;
// A hero that fires only while standing stands while the pull towards its boss is under this share.
constexpr float BOSS_HOLD_SHARE = 0.5f;

Vector3 Flat(Vector3 v) {
    v.z = 0.0f;
    return v;
}
}  // namespace

ArenaPilot::ArenaPilot(Engine& engine) : thumb_(engine.input()) {}

void ArenaPilot::StartDay() {
    const auto [longest, shortest] = WeaponReach();
    engageRange_ = std::max(longest * ENGAGE_SHARE, MIN_ENGAGE);
    bossRange_ = std::max(shortest * ENGAGE_SHARE, MIN_ENGAGE);
    body_ = Player::Instance()->gameObject().GetComponent<CircleCollider2D>();
    if (const MapController* map = MapController::Instance()) {
        mapMin_ = map->ClampInMap({-MAP_BOUND, -MAP_BOUND});
        mapMax_ = map->ClampInMap({MAP_BOUND, MAP_BOUND});
    } else {
        mapMin_ = {-MAP_BOUND, -MAP_BOUND};
        mapMax_ = {MAP_BOUND, MAP_BOUND};
    }
}

void ArenaPilot::ReleaseStick() {
    thumb_.Lift();
}

void ArenaPilot::Steer() {
    const Player* player = Player::Instance();
    const Shape2D shape = body_ != nullptr ? body_->WorldShape()
                                           : Shape2D::Circle(Vector2(player->transform().position()), 0.0f);
    bodyAt_ = shape.center;
    bodyRadius_ = shape.radius;
    thumb_.Feel(bodyAt_, NearFence(bodyAt_));
    pace_ = thumb_.Pace();
    threats_.Look(bodyAt_, bodyRadius_, std::max(pace_.x, pace_.y), Time::time());
    Vector3 want = ChooseDirection();
    Vector2 stick = want.SqrMagnitude() < 0.01f ? Vector2{} : Vector2(want).Normalized();
    if (threats_.Threatened()) stick = Dodge(stick);
    thumb_.Push(stick);
}

bool ArenaPilot::NearFence(const Vector2& body) const {
    return body.x < mapMin_.x + FENCE_SLACK || body.x > mapMax_.x - FENCE_SLACK ||
           body.y < mapMin_.y + FENCE_SLACK || body.y > mapMax_.y - FENCE_SLACK;
}

ArenaThreats::Walk ArenaPilot::WalkAlong(const Vector2& stick, float duration) const {
    const Vector2 velocity{stick.x * pace_.x, stick.y * pace_.y};
    // The fence stops the walk.
    auto until = [](float at, float speed, float low, float high) {
        if (speed > 0.0f) return (high - at) / speed;
        if (speed < 0.0f) return (low - at) / speed;
        return std::numeric_limits<float>::infinity();
    };
    const float fence = std::min(until(bodyAt_.x, velocity.x, mapMin_.x, mapMax_.x),
                                 until(bodyAt_.y, velocity.y, mapMin_.y, mapMax_.y));
    return {velocity, std::max(0.0f, std::min(duration, fence))};
}

// The harm of the safest walk along the stick, once it is known to be under `worthy`; a harmless walk
// ends the search, and so does any walk that cannot beat `worthy`.
float ArenaPilot::WalkHarm(const Vector2& stick, float worthy) const {
    if (stick == Vector2{}) return threats_.Harm({}, worthy);
    float harm = std::numeric_limits<float>::infinity();
    for (float seconds : WALK_SECONDS) {
        harm = std::min(harm, threats_.Harm(WalkAlong(stick, seconds), std::min(harm, worthy)));
        if (harm <= 0.0f) break;
    }
    return harm;
}

// The wanted direction when it is safe; otherwise the least harmful of letting go, the wanted direction
// and a ring of directions, the nearer to the wanted one the better among equals.
Vector2 ArenaPilot::Dodge(const Vector2& wanted) const {
    constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();
    const float wantedHarm = wanted != Vector2{} ? WalkHarm(wanted, UNBOUNDED) : 0.0f;
    if (wanted != Vector2{} && wantedHarm <= 0.0f) return wanted;
    auto detour = [&wanted](const Vector2& stick) {
        if (wanted == Vector2{}) return stick == Vector2{} ? 0.0f : 0.5f;
        if (stick == Vector2{}) return 0.5f;
        return (1.0f - Vector2::Dot(stick, wanted)) * 0.5f;
    };
    // What a stick costs besides its harm.
    auto bias = [&](const Vector2& stick) {
        return DETOUR_COST * detour(stick) - STEADINESS * Vector2::Dot(stick, thumb_.pushing());
    };
    Vector2 best{};
    float bestScore = WalkHarm(best, UNBOUNDED) + bias(best);
    auto consider = [&](const Vector2& stick, float harm) {
        const float s = harm + bias(stick);
        if (s < bestScore) {
            best = stick;
            bestScore = s;
        }
    };
    if (wanted != Vector2{}) consider(wanted, wantedHarm);
    for (int i = 0; i < DODGE_DIRECTIONS; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / DODGE_DIRECTIONS;
        const Vector2 stick{std::cos(angle), std::sin(angle)};
        consider(stick, WalkHarm(stick, bestScore - bias(stick)));
    }
    return best;
}

Vector3 ArenaPilot::ChooseDirection() const {
    Vector3 from = Player::Instance()->transform().position();
    from.z = 0.0f;
    const Boss* boss = NearestBoss(from);
    const Enemy* nearest = NearestEnemy(from);
    const float distance = nearest != nullptr ? Flat(nearest->transform().position() - from).Magnitude()
                                              : std::numeric_limits<float>::infinity();
    const Vector3 hunt = boss != nullptr ? FaceBoss(from, *boss) : Hunt(from, nearest, distance);
    if (HoldsGround(boss != nullptr, distance, hunt)) return {};
    Vector3 flee = AvoidEnemies(from);
    Vector3 greed = SeekPickup(from);
    // Greed fades as danger grows, so the bot only picks coins up when it is safe enough.
    float danger = std::min(1.0f, flee.Magnitude());
    return flee * FLEE_WEIGHT + greed * (1.0f - 0.7f * danger) + hunt + StayInArena(from);
}

// A hero whose weapons fire only while it stands still holds its ground until enemies come near, or,
// facing a boss, while it stands at its fighting distance.
bool ArenaPilot::HoldsGround(bool facingBoss, float distance, const Vector3& hunt) const {
    if (!StatsController::Instance()->CannotMovingAttack.Value()) return false;
    return facingBoss ? hunt.Magnitude() < BOSS_PULL * BOSS_HOLD_SHARE : distance > HOLD_RADIUS;
}

// A boss is fought at a distance that keeps every weapon on it and the hero off its body.
Vector3 ArenaPilot::FaceBoss(const Vector3& from, const Boss& boss) const {
    const Vector3 to = Flat(boss.transform().position() - from);
    const float radius = boss.impactZone != nullptr ? boss.impactZone->radius : 0.0f;
    const float standoff = std::max(radius + bossRange_, radius + bodyRadius_ + BOSS_GAP);
    const float d = to.Magnitude();
    return to.Normalized() * (BOSS_PULL * std::clamp((d - standoff) / BOSS_SPRING, -1.0f, 1.0f));
}

// The push from one enemy at distance d is FLEE_WEIGHT / d and the pull matches it at the engage
// distance, so a lone enemy is held just inside the weapons' reach.
Vector3 ArenaPilot::Hunt(const Vector3& from, const Enemy* nearest, float distance) const {
    if (nearest == nullptr || distance <= engageRange_) return {};
    return Flat(nearest->transform().position() - from).Normalized() * (FLEE_WEIGHT / engageRange_);
}

// Bosses are kept at their own distance by Hunt.
Vector3 ArenaPilot::AvoidEnemies(const Vector3& from) const {
    Vector3 push;
    for (const Enemy* e : EnemySpawner::Instance()->listActiveEnemy) {
        if (e == nullptr || !e->isAlive) continue;
        Vector3 away = Flat(from - e->transform().position());
        float d2 = away.SqrMagnitude();
        if (d2 > DANGER_RADIUS * DANGER_RADIUS || d2 < 1e-6f || IsBoss(*e)) continue;
        push += away / d2;
    }
    return push;
}

bool ArenaPilot::IsBoss(const Enemy& enemy) {
    const std::vector<Boss*>& bosses = EnemySpawner::Instance()->listActiveBoss;
    return std::find(bosses.begin(), bosses.end(), &enemy) != bosses.end();
}

const Boss* ArenaPilot::NearestBoss(const Vector3& from) const {
    const Boss* best = nullptr;
    float bestD2 = 0.0f;
    for (const Boss* b : EnemySpawner::Instance()->listActiveBoss) {
        if (b == nullptr || !b->isAlive) continue;
        float d2 = Flat(b->transform().position() - from).SqrMagnitude();
        if (best == nullptr || d2 < bestD2) {
            best = b;
            bestD2 = d2;
        }
    }
    return best;
}

// The longest and the shortest reach among the weapons held.
std::pair<float, float> ArenaPilot::WeaponReach() const {
    std::vector<Weapon*> weapons;
    Player::Instance()->gameObject().GetComponentsInChildren(weapons);
    float longest = 0.0f;
    float shortest = std::numeric_limits<float>::infinity();
    for (const Weapon* weapon : weapons) {
        if (!weapon->gameObject().activeInHierarchy()) continue;
        longest = std::max(longest, weapon->UnitRange());
        shortest = std::min(shortest, weapon->UnitRange());
    }
    return {longest, std::min(shortest, longest)};
}

const Enemy* ArenaPilot::NearestEnemy(const Vector3& from) const {
    const Enemy* best = nullptr;
    float bestD2 = 0.0f;
    for (const Enemy* e : EnemySpawner::Instance()->listActiveEnemy) {
        if (e == nullptr || !e->isAlive) continue;
        float d2 = Flat(e->transform().position() - from).SqrMagnitude();
        if (best == nullptr || d2 < bestD2) {
            best = e;
            bestD2 = d2;
        }
    }
    return best;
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
    for (const Pickup* p : pooler->listItemInGames) consider(static_cast<const IngameObject*>(p));
    for (const Pickup* p : pooler->lstCoin) consider(static_cast<const IngameObject*>(p));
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
