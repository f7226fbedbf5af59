#pragma once

#include <vector>

#include "platform/Ease.h"
#include "platform/Shape2D.h"
#include "platform/Vector2.h"

class Enemy;
class EnemyBullet;
class EnemyChargeSkill;

// What the bot sees that may hurt its hero in the next moments: enemy bullets flying or circling a
// boss, warning zones about to strike, red chargers about to rush (or rushing), and the enemies'
// bodies. It looks once a frame into buffers kept from frame to frame, then weighs how much harm a
// short walk of the hero would meet.
class ArenaThreats {
public:
    // The hero walks at `velocity` for `duration` seconds, then stands still.
    struct Walk {
        Vector2 velocity{};
        float duration = 0.0f;
    };

    ArenaThreats();

    // Looks around the hero's body of `bodyRadius` at `body`; `stride` (units a second) bounds how far
    // the hero could walk, so what cannot reach it in time is left out. `now` is the scaled clock.
    void Look(const Vector2& body, float bodyRadius, float stride, double now);
    // Something may hurt the hero in the coming moments, so its walks are worth weighing.
    bool Threatened() const {
        return !bullets_.empty() || !bodies_.empty() || !orbits_.empty() || !zones_.empty() ||
               !rushes_.empty();
    }
    // The damage the walk would likely take, near misses counted in part; the count stops as soon as
    // it passes `enough`, when more than that makes no difference to the caller.
    float Harm(const Walk& walk, float enough) const;

private:
    // Something moving in a straight line at a steady speed: a flying bullet, or an enemy walking.
    struct Mover {
        Vector2 position{};
        Vector2 velocity{};
        // Centre distance at which it touches the hero.
        float reach = 0.0f;
        float damage = 0.0f;
    };
    // A bullet circling a point; its positions over the coming moments are sampled into paths_.
    struct Orbit {
        int firstSample = 0;
        float reach = 0.0f;
        float damage = 0.0f;
    };
    struct Zone {
        Shape2D shape{};
        float timeLeft = 0.0f;
        float damage = 0.0f;
    };
    // A red charger: it stood at `from` when it turned red and rushes once the red is full.
    struct Rush {
        Vector2 from{};
        // Seconds until it sets off (zero once it runs) and how far into its rush it already is.
        float startsIn = 0.0f;
        float elapsed = 0.0f;
        // Set once it runs: the direction it took.
        Vector2 heading{};
        float range = 0.0f;
        float speed = 0.0f;
        Ease curve = Ease::Linear;
        float reach = 0.0f;
        float damage = 0.0f;
    };
    // What the bot remembers of one thing from the frame before: when and where it first saw it, and
    // where it was (and, for a circling bullet, its angle about its centre) last frame.
    struct Memory {
        const void* who = nullptr;
        double firstSeen = 0.0;
        Vector2 firstAt{};
        Vector2 lastAt{};
        float lastAngle = 0.0f;
    };

    void LookAtBullets(double now);
    void LookAtBullet(const EnemyBullet& bullet, const Vector2& at, double now);
    void LookAtOrbit(const EnemyBullet& bullet, const Vector2& at, double now);
    void LookAtZones();
    void LookAtEnemies(double now);
    void LookAtCharge(const Enemy& enemy, const Vector2& at, const EnemyChargeSkill& skill, double now);
    void LookAtBody(const Enemy& enemy, const Vector2& at);
    // Remembers the thing as seen now, and returns what was remembered of it (itself, when it is new).
    Memory Note(const void* who, const Vector2& at, float angle, double now);
    static bool Noticed(const Memory& memory, double now);
    bool InReach(const Vector2& at, float radius, float seconds) const;

    float MoverHarm(const Mover& mover, const Walk& walk, float horizon) const;
    float OrbitHarm(const Orbit& orbit, const Walk& walk) const;
    float ZoneHarm(const Zone& zone, const Walk& walk) const;
    float RushHarm(const Rush& rush, const Walk& walk) const;
    Vector2 HeroAt(const Walk& walk, float t) const;

    Vector2 body_{};
    float bodyRadius_ = 0.0f;
    float stride_ = 0.0f;
    double lookedAt_ = 0.0;
    std::vector<Mover> bullets_;
    std::vector<Mover> bodies_;
    std::vector<Orbit> orbits_;
    std::vector<Vector2> paths_;
    std::vector<Zone> zones_;
    std::vector<Rush> rushes_;
    std::vector<Memory> remembered_;
    std::vector<Memory> seen_;
};
