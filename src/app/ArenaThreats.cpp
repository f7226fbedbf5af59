#include "app/ArenaThreats.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "arena/MapController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAttackSkill.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyChargeSkill.h"
#include "enemies/EnemyImpactZone.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyZoneDamage.h"
#include "platform/Easing.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace {

// Bullets and walking bodies are foreseen this many seconds ahead: long enough to step out of a
// bullet's line, short enough that the walks the bot weighs still differ.
constexpr float MOVER_HORIZON = 0.6f;
// An enemy's body is only foreseen this far ahead: the hero outpaces the walkers, so only a touch it can
// no longer avoid counts.
constexpr float BODY_HORIZON = 0.25f;
// Circling bullets are sampled this often over MOVER_HORIZON; between samples they move on a chord.
constexpr int ORBIT_SAMPLES = 12;
// A rush is sampled this many times from its start to its end.
constexpr int RUSH_SAMPLES = 10;
// Passing within this much of a touch still counts, in part: aim, walls and turning are not exact.
constexpr float MARGIN = 0.25f;
constexpr float MIN_LENGTH = 1e-4f;
// Like a person, the bot reacts to a new bullet, marker or red charger only after this long.
constexpr double REACTION_SECONDS = 0.2;

// The smallest |a + b t| for t in [0, duration].
float ClosestApproach(const Vector2& a, const Vector2& b, float duration) {
    const float bb = Vector2::Dot(b, b);
    const float t =
        bb > MIN_LENGTH * MIN_LENGTH ? std::clamp(-Vector2::Dot(a, b) / bb, 0.0f, duration) : 0.0f;
    return (a + b * t).Magnitude();
}

// The smallest distance between two points each moving straight from its first to its second place.
float ClosestBetween(const Vector2& fromA, const Vector2& toA, const Vector2& fromB, const Vector2& toB) {
    const Vector2 start = fromA - fromB;
    return ClosestApproach(start, (toA - toB) - start, 1.0f);
}

// How far a point lies outside a circle or a turned box.
float DistanceOutside(const Shape2D& shape, const Vector2& point) {
    const Vector2 d = point - shape.center;
    if (!shape.isBox()) return std::max(0.0f, d.Magnitude() - shape.radius);
    const Vector2 side{-shape.axis.y, shape.axis.x};
    const float x = Vector2::Dot(d, shape.axis);
    const float y = Vector2::Dot(d, side);
    const float outX = std::max(0.0f, std::fabs(x) - shape.halfSize.x);
    const float outY = std::max(0.0f, std::fabs(y) - shape.halfSize.y);
    return std::sqrt(outX * outX + outY * outY);
}

// A touch counts whole; a near miss counts less the wider it misses.
float Exposure(float distance, float reach) {
    if (distance < reach) return 1.0f;
    return std::max(0.0f, 1.0f - (distance - reach) / MARGIN);
}

float AngleOf(const Vector2& d) {
    return std::atan2(d.y, d.x);
}

// The turn from one angle to another, the short way round.
float Turn(float from, float to) {
    return std::remainder(to - from, 2.0f * std::numbers::pi_v<float>);
}

}  // namespace

// Room for a crowded boss fight from the start, so that looking does not allocate while it plays.
ArenaThreats::ArenaThreats() {
    constexpr size_t BULLETS = 128;
    constexpr size_t BODIES = 64;
    constexpr size_t ORBITS = 16;
    constexpr size_t ZONES = 32;
    constexpr size_t RUSHES = 8;
    bullets_.reserve(BULLETS);
    bodies_.reserve(BODIES);
    orbits_.reserve(ORBITS);
    paths_.reserve(ORBITS * (ORBIT_SAMPLES + 1));
    zones_.reserve(ZONES);
    rushes_.reserve(RUSHES);
    remembered_.reserve(BULLETS + ORBITS + RUSHES);
    seen_.reserve(BULLETS + ORBITS + RUSHES);
}

void ArenaThreats::Look(const Vector2& body, float bodyRadius, float stride, double now) {
    body_ = body;
    bodyRadius_ = bodyRadius;
    stride_ = stride;
    bullets_.clear();
    bodies_.clear();
    orbits_.clear();
    paths_.clear();
    zones_.clear();
    rushes_.clear();
    seen_.clear();
    if (EnemySpawner::Instance() != nullptr) {
        LookAtBullets(now);
        LookAtZones();
        LookAtEnemies(now);
    }
    std::swap(seen_, remembered_);
    lookedAt_ = now;
}

bool ArenaThreats::InReach(const Vector2& at, float radius, float seconds) const {
    const float reach = radius + bodyRadius_ + MARGIN + stride_ * seconds;
    return (at - body_).SqrMagnitude() < reach * reach;
}

ArenaThreats::Memory ArenaThreats::Note(const void* who, const Vector2& at, float angle, double now) {
    Memory before{who, now, at, at, angle};
    for (const Memory& m : remembered_) {
        if (m.who == who) {
            before = m;
            break;
        }
    }
    seen_.push_back({who, before.firstSeen, before.firstAt, at, angle});
    return before;
}

bool ArenaThreats::Noticed(const Memory& memory, double now) {
    return now - memory.firstSeen >= REACTION_SECONDS;
}

void ArenaThreats::LookAtBullets(double now) {
    for (const EnemyBullet* bullet : EnemySpawner::Instance()->listEnemyBullet) {
        if (bullet == nullptr || !bullet->gameObject().activeInHierarchy()) continue;
        const Vector2 at(bullet->transform().position());
        if (bullet->FlightDirection() == Vector2{}) {
            LookAtOrbit(*bullet, at, now);
        } else {
            LookAtBullet(*bullet, at, now);
        }
    }
}

void ArenaThreats::LookAtBullet(const EnemyBullet& bullet, const Vector2& at, double now) {
    if (!InReach(at, bullet.radius + bullet.bulletSpeed * MOVER_HORIZON, MOVER_HORIZON)) return;
    if (!Noticed(Note(&bullet, at, 0.0f, now), now)) return;
    bullets_.push_back({at, bullet.FlightDirection() * bullet.bulletSpeed, bullet.radius + bodyRadius_,
                        bullet.bulletDamage});
}

// A bullet that does not fly circles whatever holds it (or stands, when nothing does): its centre and
// its turn since the last frame tell where it will be.
void ArenaThreats::LookAtOrbit(const EnemyBullet& bullet, const Vector2& at, double now) {
    const Transform* holder = bullet.transform().parent();
    const Vector2 centre = holder != nullptr ? Vector2(holder->position()) : at;
    const float radius = (at - centre).Magnitude();
    const float angle = AngleOf(at - centre);
    const Memory before = Note(&bullet, centre, angle, now);
    if (!Noticed(before, now)) return;
    const auto dt = static_cast<float>(now - lookedAt_);
    const float spin = dt > 0.0f ? Turn(before.lastAngle, angle) / dt : 0.0f;
    const Vector2 drift = dt > 0.0f ? (centre - before.lastAt) / dt : Vector2{};
    const float sweep = radius * std::fabs(spin) + drift.Magnitude();
    if (!InReach(at, bullet.radius + sweep * MOVER_HORIZON, MOVER_HORIZON)) return;
    orbits_.push_back({static_cast<int>(paths_.size()), bullet.radius + bodyRadius_, bullet.bulletDamage});
    for (int k = 0; k <= ORBIT_SAMPLES; ++k) {
        const float t = MOVER_HORIZON * static_cast<float>(k) / ORBIT_SAMPLES;
        const float a = angle + spin * t;
        paths_.push_back(centre + drift * t + Vector2{std::cos(a), std::sin(a)} * radius);
    }
}

void ArenaThreats::LookAtZones() {
    for (const EnemyZoneDamage* zone : EnemySpawner::Instance()->listZoneDamage) {
        if (zone == nullptr || !zone->gameObject().activeInHierarchy()) continue;
        const Vector2 at(zone->transform().position());
        const Shape2D shape =
            zone->IsCircle() ? Shape2D::Circle(at, zone->circleRadius * zone->size)
                             : Shape2D::Box(at, zone->boxSize * zone->size, zone->transform().rotation());
        const float timeLeft = zone->TimeLeft();
        if (zone->delayCast - timeLeft < REACTION_SECONDS || !InReach(at, shape.radius, timeLeft)) continue;
        zones_.push_back({shape, timeLeft, zone->damageCast});
    }
}

void ArenaThreats::LookAtEnemies(double now) {
    for (const Enemy* enemy : EnemySpawner::Instance()->listActiveEnemy) {
        if (enemy == nullptr || !enemy->isAlive) continue;
        const Vector2 at(enemy->transform().position());
        for (const EnemyAttackSkill* skill : enemy->skills) {
            if (!skill->IsActing()) continue;
            if (const auto* charge = dynamic_cast<const EnemyChargeSkill*>(skill))
                LookAtCharge(*enemy, at, *charge, now);
        }
        LookAtBody(*enemy, at);
    }
}

// A red charger rushes when its red is full, towards where the hero then stands.
void ArenaThreats::LookAtCharge(const Enemy& enemy, const Vector2& at, const EnemyChargeSkill& skill,
                                double now) {
    const Memory seen = Note(&skill, at, 0.0f, now);
    if (!Noticed(seen, now)) return;
    const float radius = enemy.impactZone != nullptr ? enemy.impactZone->radius : 0.0f;
    const auto sinceRed = static_cast<float>(now - seen.firstSeen);
    const float startsIn = std::max(0.0f, skill.skillPlayTime - sinceRed);
    const float seconds =
        startsIn + (skill.chargeSpeed > 0.0f ? skill.chargeRange / skill.chargeSpeed : 0.0f);
    if (!InReach(seen.firstAt, radius + skill.chargeRange, seconds)) return;
    Rush rush;
    rush.from = seen.firstAt;
    rush.startsIn = startsIn;
    rush.elapsed = std::max(0.0f, sinceRed - skill.skillPlayTime);
    const Vector2 run = at - seen.firstAt;
    if (run.SqrMagnitude() > MIN_LENGTH) rush.heading = run.Normalized();
    rush.range = skill.chargeRange;
    rush.speed = skill.chargeSpeed;
    rush.curve = skill.chargeCurve;
    rush.reach = radius + bodyRadius_;
    rush.damage = enemy.impactDamage;
    rushes_.push_back(rush);
}

// An enemy walks straight at the hero; only those near enough to touch it soon count.
void ArenaThreats::LookAtBody(const Enemy& enemy, const Vector2& at) {
    if (enemy.impactZone == nullptr || !(enemy.impactDamage > 0.0f)) return;
    const float radius = enemy.impactZone->radius;
    const float speed = enemy.MoveSpeed();
    if (!InReach(at, radius + speed * BODY_HORIZON, BODY_HORIZON)) return;
    bodies_.push_back({at, (body_ - at).Normalized() * speed, radius + bodyRadius_, enemy.impactDamage});
}

float ArenaThreats::Harm(const Walk& walk, float enough) const {
    float harm = 0.0f;
    for (const Rush& r : rushes_) harm += RushHarm(r, walk);
    for (const Zone& z : zones_) harm += ZoneHarm(z, walk);
    for (const Mover& m : bullets_) {
        if (harm > enough) return harm;
        harm += MoverHarm(m, walk, MOVER_HORIZON);
    }
    for (const Orbit& o : orbits_) harm += OrbitHarm(o, walk);
    for (const Mover& m : bodies_) {
        if (harm > enough) return harm;
        harm += MoverHarm(m, walk, BODY_HORIZON);
    }
    return harm;
}

Vector2 ArenaThreats::HeroAt(const Walk& walk, float t) const {
    return body_ + walk.velocity * std::min(t, walk.duration);
}

// The hero's path bends once, where it stops; each straight part is a closed-form closest approach.
float ArenaThreats::MoverHarm(const Mover& mover, const Walk& walk, float horizon) const {
    const float walking = std::min(walk.duration, horizon);
    const Vector2 start = body_ - mover.position;
    const Vector2 closing = walk.velocity - mover.velocity;
    float nearest = ClosestApproach(start, closing, walking);
    if (walking < horizon)
        nearest =
            std::min(nearest, ClosestApproach(start + closing * walking, -mover.velocity, horizon - walking));
    return mover.damage * Exposure(nearest, mover.reach);
}

float ArenaThreats::OrbitHarm(const Orbit& orbit, const Walk& walk) const {
    float nearest = (body_ - paths_[static_cast<size_t>(orbit.firstSample)]).Magnitude();
    Vector2 heroBefore = body_;
    for (int k = 1; k <= ORBIT_SAMPLES; ++k) {
        const Vector2 hero = HeroAt(walk, MOVER_HORIZON * static_cast<float>(k) / ORBIT_SAMPLES);
        const auto at = static_cast<size_t>(orbit.firstSample + k);
        nearest = std::min(nearest, ClosestBetween(heroBefore, hero, paths_[at - 1], paths_[at]));
        heroBefore = hero;
    }
    return orbit.damage * Exposure(nearest, orbit.reach);
}

float ArenaThreats::ZoneHarm(const Zone& zone, const Walk& walk) const {
    return zone.damage * Exposure(DistanceOutside(zone.shape, HeroAt(walk, zone.timeLeft)), bodyRadius_);
}

// A charger still winding up aims where this walk puts the hero when it sets off; one already
// running keeps its line. Either way it stops after its range, or at the fence.
float ArenaThreats::RushHarm(const Rush& rush, const Walk& walk) const {
    Vector2 heading = rush.heading;
    if (heading == Vector2{}) heading = (HeroAt(walk, rush.startsIn) - rush.from).Normalized();
    Vector2 goal = rush.from + heading * rush.range;
    if (const MapController* map = MapController::Instance()) goal = map->ClampInMap(goal);
    const float length = (goal - rush.from).Magnitude();
    if (!(rush.speed > 0.0f) || length < MIN_LENGTH) return 0.0f;
    const float duration = length / rush.speed;
    if (rush.elapsed >= duration) return 0.0f;
    float nearest = 0.0f;
    Vector2 heroBefore{};
    Vector2 chargerBefore{};
    for (int j = 0; j <= RUSH_SAMPLES; ++j) {
        const float into = rush.elapsed + (duration - rush.elapsed) * static_cast<float>(j) / RUSH_SAMPLES;
        const Vector2 charger =
            rush.from + (goal - rush.from) * Easing::Evaluate(rush.curve, into / duration);
        const Vector2 hero = HeroAt(walk, rush.startsIn + into - rush.elapsed);
        nearest = j == 0 ? (hero - charger).Magnitude()
                         : std::min(nearest, ClosestBetween(heroBefore, hero, chargerBefore, charger));
        heroBefore = hero;
        chargerBefore = charger;
    }
    return rush.damage * Exposure(nearest, rush.reach);
}
