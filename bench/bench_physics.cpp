/*
 * Times the physics step and circle queries over one crowded scene that all the benchmarks share.
 * The scene is built on first use and never rebuilt, so positions, the cell size and the enter
 * count carry over from one benchmark to the next. The step benchmarks move the bodies before each
 * step, while the query benchmarks leave them still and cycle through centres drawn in advance.
 * The grid query and the naive scan use the same centres, radius and layer mask, so their times
 * and hit counts can be compared.
 */
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/Behaviour.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace {

constexpr int PLAYER = 0;
constexpr int ENEMY = 1;
constexpr int PLAYER_BULLET = 3;
constexpr int ENEMY_COUNT = 10000;
constexpr int BULLET_COUNT = 1000;
constexpr float ARENA_HALF = 30.0f;
constexpr float QUERY_RADIUS = 3.0f;
constexpr int QUERY_CENTRES = 1024;
// An even spread puts about 101 enemies in reach of a query: 10000 / 3600 per square unit, times
// pi * 3.4 squared, where 3.4 is the query radius plus the enemy's 0.4. So 256 slots leave ample
// room.
constexpr int RESULT_CAPACITY = 256;

struct EnterCounter : Behaviour {
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
    // Shared by the player and all bullets and never reset, so a reader must take the difference
    // of two readings.
    static inline int64_t enters = 0;
};

struct Mover {
    Transform* transform;
    Vector2 velocity;
};

// The arena of a busy day: enemies crowd a 60 x 60 arena around the player, bullets fly among them.
class Arena {
public:
    // With a fixed seed the layout depends only on the order of the draws; reordering the spawns
    // or the centres changes what is measured.
    Arena() : rng_(12345) {
        CollisionMatrix& m = engine_.physics().collisionMatrix();
        m.SetLayerMask(PLAYER, CollisionMatrix::LayerBit(ENEMY));
        m.SetLayerMask(PLAYER_BULLET, CollisionMatrix::LayerBit(ENEMY));
        // The enemy mask leaves out its own layer, so the crowd does not pair with itself, and
        // names the two layers that name it above.
        m.SetLayerMask(ENEMY, CollisionMatrix::LayerBit(PLAYER) | CollisionMatrix::LayerBit(PLAYER_BULLET));
        Spawn("player", PLAYER, 0.5f, true, 0.0f)->AddComponent<EnterCounter>();
        for (int i = 0; i < ENEMY_COUNT; ++i) Spawn("enemy", ENEMY, 0.4f, false, 2.0f);
        for (int i = 0; i < BULLET_COUNT; ++i)
            Spawn("bullet", PLAYER_BULLET, 0.15f, true, 12.0f)->AddComponent<EnterCounter>();
        for (int i = 0; i < QUERY_CENTRES; ++i) centres_.push_back(RandomPoint());
    }

    Engine& engine() { return engine_; }
    Physics2D& physics() { return engine_.physics(); }
    const std::vector<Vector2>& centres() const { return centres_; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

    // One fixed step of motion, bouncing off the arena walls.
    void Move() {
        for (Mover& m : movers_) {
            Vector3 p = m.transform->localPosition();
            p.x += m.velocity.x * Time::FIXED_STEP;
            p.y += m.velocity.y * Time::FIXED_STEP;
            // The position is not clamped; the flipped velocity brings the body back on the next
            // step. At 0.04 a step, 29.98 goes to 30.02, flips, and returns to 29.98.
            if (p.x < -ARENA_HALF || p.x > ARENA_HALF) m.velocity.x = -m.velocity.x;
            if (p.y < -ARENA_HALF || p.y > ARENA_HALF) m.velocity.y = -m.velocity.y;
            m.transform->SetLocalPosition(p);
        }
    }

private:
    Vector2 RandomPoint() {
        // Braces fix the order of the two draws, x before y, which the arguments of a plain
        // function call would not.
        return {rng_.Range(-ARENA_HALF, ARENA_HALF), rng_.Range(-ARENA_HALF, ARENA_HALF)};
    }

    GameObject* Spawn(const char* name, int layer, float radius, bool trigger, float speed) {
        GameObject* go = engine_.scene().CreateGameObject(name);
        go->SetLayer(layer);
        // A speed of zero means a body that stands at the origin: it draws no random numbers and
        // gets no Mover.
        go->transform().SetPosition(speed > 0.0f ? RandomPoint().ToVector3() : Vector3{});
        auto* c = go->AddComponent<CircleCollider2D>(radius);
        c->SetIsTrigger(trigger);
        colliders_.push_back(c);
        if (speed > 0.0f) {
            // Normalizing gives all bodies of a kind the same speed whatever their heading.
            Vector2 heading = Vector2{rng_.Range(-1.0f, 1.0f), rng_.Range(-1.0f, 1.0f)}.Normalized();
            movers_.push_back({&go->transform(), heading * speed});
        }
        return go;
    }

    // Declared first and so destroyed last, because the movers and colliders below point into its
    // scene.
    Engine engine_;
    Random rng_;
    std::vector<Mover> movers_;
    std::vector<Collider2D*> colliders_;
    std::vector<Vector2> centres_;
};

Arena& SharedArena() {
    static std::unique_ptr<Arena> arena = std::make_unique<Arena>();
    return *arena;
}

// The argument is the grid's cell size in tenths of a unit.
void UseCellSize(Arena& arena, const benchmark::State& state) {
    arena.physics().SetCellSize(static_cast<float>(state.range(0)) / 10.0f);
    // This untimed step absorbs whatever the change of cell size costs the next step, so the
    // measured loop starts settled.
    arena.physics().Step();
}

void PhysicsStep(benchmark::State& state) {
    Arena& arena = SharedArena();
    UseCellSize(arena, state);
    // Read after the step in UseCellSize, so that enters raised there are not counted.
    int64_t entersBefore = EnterCounter::enters;
    size_t pairs = 0;
    for (auto _ : state) {
        // Motion is kept out of the timing here; MoveAndPhysicsStep below includes it.
        state.PauseTiming();
        arena.Move();
        state.ResumeTiming();
        arena.physics().Step();
        pairs += arena.physics().triggerPairCount();
    }
    // kAvgIterations divides the total by the iteration count, giving pairs per step.
    state.counters["pairs"] =
        benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kAvgIterations);
    state.counters["enters"] = benchmark::Counter(static_cast<double>(EnterCounter::enters - entersBefore),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond)->Arg(5)->Arg(10)->Arg(15)->Arg(20);

void MoveAndPhysicsStep(benchmark::State& state) {
    Arena& arena = SharedArena();
    // The arena may still hold the cell size of an earlier benchmark, so it is set explicitly.
    arena.physics().SetCellSize(SpatialGrid::DEFAULT_CELL_SIZE);
    for (auto _ : state) {
        arena.Move();
        arena.physics().Step();
    }
}
BENCHMARK(MoveAndPhysicsStep)->Unit(benchmark::kMicrosecond);

void OverlapCircleGrid(benchmark::State& state) {
    Arena& arena = SharedArena();
    UseCellSize(arena, state);
    Collider2D* found[RESULT_CAPACITY];
    size_t next = 0;
    int64_t hits = 0;
    uint32_t mask = CollisionMatrix::LayerBit(ENEMY);
    for (auto _ : state) {
        // The modulo wraps the index after 1024 queries, so any number of iterations stays within
        // the centres.
        const Vector2& c = arena.centres()[next++ % QUERY_CENTRES];
        int count = arena.physics().OverlapCircle(c, QUERY_RADIUS, mask, found, RESULT_CAPACITY);
        benchmark::DoNotOptimize(found);
        hits += count;
    }
    state.counters["hits"] =
        benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(OverlapCircleGrid)->Unit(benchmark::kNanosecond)->Arg(5)->Arg(10)->Arg(15)->Arg(20);

// What a query costs without the broadphase: every collider's shape read from its transform and tested.
void OverlapCircleNaiveScan(benchmark::State& state) {
    Arena& arena = SharedArena();
    Collider2D* found[RESULT_CAPACITY];
    size_t next = 0;
    int64_t hits = 0;
    uint32_t mask = CollisionMatrix::LayerBit(ENEMY);
    for (auto _ : state) {
        Shape2D query = Shape2D::Circle(arena.centres()[next++ % QUERY_CENTRES], QUERY_RADIUS);
        int count = 0;
        for (Collider2D* c : arena.colliders()) {
            // The cheap tests come first: WorldShape is computed only for colliders on a wanted
            // layer, and only while the buffer has room.
            if ((CollisionMatrix::LayerBit(c->layer()) & mask) != 0 && count < RESULT_CAPACITY &&
                Shape2D::Overlap(c->WorldShape(), query)) {
                found[count++] = c;
            }
        }
        benchmark::DoNotOptimize(found);
        hits += count;
    }
    state.counters["hits"] =
        benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(OverlapCircleNaiveScan)->Unit(benchmark::kNanosecond);

}  // namespace
