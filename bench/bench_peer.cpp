// Our trigger physics against Box2D 2.4 on one arena: the same colliders at the same positions, the
// same pairs and query hits, checked before anything is timed.
//
// Box2D's side is its broadphase as a game would drive it for sensors, not a b2World. Our Physics2D
// does no dynamics: a step finds the overlapping trigger pairs and tells enter, stay and exit. A
// b2World step would add integration, islands and the contact manager's per-contact bookkeeping,
// and its sensors report only begin and end, so the stays would need a list kept beside it anyway.
// So every collider is a proxy with a fat AABB in one b2DynamicTree (our grid also holds every
// collider), each moved collider calls MoveProxy, every trigger queries the tree with its AABB, the
// candidates are filtered by layer and tested circle against circle exactly, and the sorted pairs
// are compared with the last step's to give the enters and exits. The triggers query rather than
// b2BroadPhase::UpdatePairs, which would report every fat-AABB pair of each reinserted proxy,
// the crowd's enemy-enemy pairs included, only for the layer filter to drop them. The buffers are
// reserved up front, so a steady step allocates nothing.
//
// Motion is applied outside the timing on both sides: the crowd moves in plain arrays, and only our
// side then writes its transforms. Reading the positions in (our refresh, Box2D's MoveProxy) is timed.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/b2_dynamic_tree.h>
#include <fmt/format.h>

#include "platform/Behaviour.h"
#include "platform/CircleCollider2D.h"
#include "platform/CollisionMatrix.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "support/FrameTimer.h"

namespace {

constexpr int PLAYER = 0;
constexpr int ENEMY = 1;
constexpr int PLAYER_BULLET = 3;
constexpr int ENEMY_COUNT = 10000;
constexpr int BULLET_COUNT = 1000;
constexpr float ARENA_HALF = 30.0f;
constexpr float QUERY_RADIUS = 3.0f;
constexpr int QUERY_CENTRES = 1024;
constexpr int RESULT_CAPACITY = 256;
// Steps compared before timing: the first finds every pair as an enter, the later ones exercise the
// stays and exits.
constexpr int CHECKED_STEPS = 8;
constexpr uint64_t SEED = 12345;

uint32_t EnemyMask() { return CollisionMatrix::LayerBit(ENEMY); }

uint32_t MaskOf(int layer) {
    return layer == ENEMY ? CollisionMatrix::LayerBit(PLAYER) | CollisionMatrix::LayerBit(PLAYER_BULLET)
                          : EnemyMask();
}

// A pair of colliders by index, the trigger's above the other's, so pairs sort by trigger.
uint64_t PairKey(uint32_t trigger, uint32_t other) { return (uint64_t{trigger} << 32) | other; }

std::string DescribePair(uint64_t key) {
    return fmt::format("trigger {} with collider {}", key >> 32, static_cast<uint32_t>(key));
}

std::string DescribeCollider(uint64_t index) { return fmt::format("collider {}", index); }

// The first value in one sorted list and not in the other, described; empty when the lists are equal.
std::string FirstDifference(const std::vector<uint64_t>& ours, const std::vector<uint64_t>& box2d,
                            std::string (*describe)(uint64_t)) {
    auto [o, b] = std::mismatch(ours.begin(), ours.end(), box2d.begin(), box2d.end());
    if (o == ours.end() && b == box2d.end()) return {};
    bool onlyOurs = b == box2d.end() || (o != ours.end() && *o < *b);
    return onlyOurs ? fmt::format("{} only in ours", describe(*o))
                    : fmt::format("{} only in Box2D's", describe(*b));
}

struct Body {
    float radius = 0.0f;
    int layer = 0;
    bool trigger = false;
};

// The arena of a busy day: a still player in the middle, enemies crowding the arena, bullets flying
// among them, all bouncing off the walls. Index 0 is the player, then the enemies, then the bullets.
class Crowd {
public:
    Crowd() {
        Random rng(SEED);
        Add(rng, {0.5f, PLAYER, true}, 0.0f);
        for (int i = 0; i < ENEMY_COUNT; ++i) Add(rng, {0.4f, ENEMY, false}, 2.0f);
        for (int i = 0; i < BULLET_COUNT; ++i) Add(rng, {0.15f, PLAYER_BULLET, true}, 12.0f);
        for (int i = 0; i < QUERY_CENTRES; ++i) centres_.push_back(RandomPoint(rng));
        Reset();
    }

    const std::vector<Body>& bodies() const { return bodies_; }
    const std::vector<Vector2>& positions() const { return positions_; }
    const std::vector<Vector2>& centres() const { return centres_; }

    void Reset() {
        positions_ = startPositions_;
        velocities_ = startVelocities_;
    }

    // One fixed step of motion.
    void Move() {
        for (size_t i = 0; i < positions_.size(); ++i) {
            Vector2& p = positions_[i];
            Vector2& v = velocities_[i];
            p.x += v.x * Time::FIXED_STEP;
            p.y += v.y * Time::FIXED_STEP;
            if (p.x < -ARENA_HALF || p.x > ARENA_HALF) v.x = -v.x;
            if (p.y < -ARENA_HALF || p.y > ARENA_HALF) v.y = -v.y;
        }
    }

private:
    static Vector2 RandomPoint(Random& rng) {
        return {rng.Range(-ARENA_HALF, ARENA_HALF), rng.Range(-ARENA_HALF, ARENA_HALF)};
    }

    void Add(Random& rng, const Body& body, float speed) {
        bodies_.push_back(body);
        if (speed == 0.0f) {
            startPositions_.push_back({});
            startVelocities_.push_back({});
            return;
        }
        startPositions_.push_back(RandomPoint(rng));
        Vector2 heading = Vector2{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)}.Normalized();
        startVelocities_.push_back(heading * speed);
    }

    std::vector<Body> bodies_;
    std::vector<Vector2> startPositions_;
    std::vector<Vector2> startVelocities_;
    std::vector<Vector2> positions_;
    std::vector<Vector2> velocities_;
    std::vector<Vector2> centres_;
};

// On every trigger: counts the enters, and while a sink is set writes the step's pairs into it.
struct PairRecorder : Behaviour {
    void OnTriggerEnter2D(Collider2D& other) override {
        ++enters;
        Record(other);
    }
    void OnTriggerStay2D(Collider2D& other) override { Record(other); }
    void OnTriggerExit2D(Collider2D&) override { ++exits; }

    void Record(const Collider2D& other) const {
        if (sink != nullptr) sink->push_back(PairKey(self, indexOf->at(&other)));
    }

    uint32_t self = 0;
    static inline int64_t enters = 0;
    static inline int64_t exits = 0;
    static inline std::vector<uint64_t>* sink = nullptr;
    static inline const std::unordered_map<const Collider2D*, uint32_t>* indexOf = nullptr;
};

class ProjectSide {
public:
    explicit ProjectSide(const Crowd& crowd) {
        CollisionMatrix& m = engine_.physics().collisionMatrix();
        for (int layer : {PLAYER, ENEMY, PLAYER_BULLET}) m.SetLayerMask(layer, MaskOf(layer));
        const std::vector<Body>& bodies = crowd.bodies();
        for (size_t i = 0; i < bodies.size(); ++i) {
            GameObject* go = engine_.scene().CreateGameObject(bodies[i].trigger ? "trigger" : "enemy");
            go->SetLayer(bodies[i].layer);
            auto* c = go->AddComponent<CircleCollider2D>(bodies[i].radius);
            c->SetIsTrigger(bodies[i].trigger);
            if (bodies[i].trigger) go->AddComponent<PairRecorder>()->self = static_cast<uint32_t>(i);
            indexOf_[c] = static_cast<uint32_t>(i);
            transforms_.push_back(&go->transform());
        }
        PairRecorder::indexOf = &indexOf_;
    }

    Physics2D& physics() { return engine_.physics(); }

    void Place(const std::vector<Vector2>& positions) {
        for (size_t i = 0; i < positions.size(); ++i) transforms_[i]->SetLocalPosition(positions[i].ToVector3());
    }

    void Step() { engine_.physics().Step(); }

    // Steps and returns the pairs of the step, sorted.
    std::vector<uint64_t> RecordedStep() {
        std::vector<uint64_t> pairs;
        PairRecorder::sink = &pairs;
        Step();
        PairRecorder::sink = nullptr;
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }

    std::vector<uint64_t> Query(const Vector2& centre) {
        Collider2D* found[RESULT_CAPACITY];
        int count = engine_.physics().OverlapCircle(centre, QUERY_RADIUS, EnemyMask(), found, RESULT_CAPACITY);
        std::vector<uint64_t> hits;
        for (int i = 0; i < count; ++i) hits.push_back(indexOf_.at(found[i]));
        std::sort(hits.begin(), hits.end());
        return hits;
    }

private:
    Engine engine_;
    std::vector<Transform*> transforms_;
    std::unordered_map<const Collider2D*, uint32_t> indexOf_;
};

class Box2dSide {
public:
    explicit Box2dSide(const Crowd& crowd) {
        const std::vector<Body>& bodies = crowd.bodies();
        size_t count = bodies.size();
        positions_ = crowd.positions();
        for (size_t i = 0; i < count; ++i) {
            radius_.push_back(bodies[i].radius);
            layerBit_.push_back(CollisionMatrix::LayerBit(bodies[i].layer));
            mask_.push_back(MaskOf(bodies[i].layer));
            trigger_.push_back(bodies[i].trigger);
            if (bodies[i].trigger) triggers_.push_back(static_cast<uint32_t>(i));
            proxies_.push_back(tree_.CreateProxy(Bounds(i), IndexAsUserData(i)));
        }
        for (auto* list : {&pairs_, &nextPairs_, &enters_, &exits_}) list->reserve(count);
        hits_.resize(count);
    }

    size_t pairCount() const { return pairs_.size(); }
    size_t enterCount() const { return enters_.size(); }
    size_t exitCount() const { return exits_.size(); }
    const std::vector<uint64_t>& pairs() const { return pairs_; }

    void Teleport(const std::vector<Vector2>& positions) { Move(positions, false); }

    void Step(const std::vector<Vector2>& positions) {
        Move(positions, true);
        FindPairs();
        Diff();
        std::swap(pairs_, nextPairs_);
    }

    // Writes the indices of the colliders on the masked layers that overlap the circle, at most
    // capacity, and returns how many.
    int Query(const Vector2& centre, float radius, uint32_t mask, uint32_t* out, int capacity) const {
        Search search{this, centre, radius, mask, UINT32_MAX, out, static_cast<size_t>(capacity)};
        tree_.Query(&search, Box(centre, radius));
        return static_cast<int>(search.count);
    }

    std::vector<uint64_t> Query(const Vector2& centre) const {
        uint32_t found[RESULT_CAPACITY];
        int count = Query(centre, QUERY_RADIUS, EnemyMask(), found, RESULT_CAPACITY);
        std::vector<uint64_t> hits(found, found + count);
        std::sort(hits.begin(), hits.end());
        return hits;
    }

private:
    // The tree calls QueryCallback for every proxy whose fat AABB meets the searched box.
    struct Search {
        const Box2dSide* side;
        Vector2 centre;
        float radius;
        uint32_t mask;
        uint32_t self;
        uint32_t* out;
        size_t capacity;
        size_t count = 0;

        bool QueryCallback(int32 proxy) {
            auto i = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(side->tree_.GetUserData(proxy)));
            if (i == self || (side->layerBit_[i] & mask) == 0) return true;
            // The same expression as our grid's, so both sides agree on touching circles too.
            float dx = side->positions_[i].x - centre.x;
            float dy = side->positions_[i].y - centre.y;
            float reach = side->radius_[i] + radius;
            if (dx * dx + dy * dy <= reach * reach) out[count++] = i;
            return count < capacity;
        }
    };

    static void* IndexAsUserData(size_t i) { return reinterpret_cast<void*>(static_cast<uintptr_t>(i)); }

    static b2AABB Box(const Vector2& centre, float radius) {
        b2AABB box;
        box.lowerBound.Set(centre.x - radius, centre.y - radius);
        box.upperBound.Set(centre.x + radius, centre.y + radius);
        return box;
    }

    b2AABB Bounds(size_t i) const { return Box(positions_[i], radius_[i]); }

    // A moving proxy's fat AABB reaches ahead by its displacement; a teleport passes none, as
    // b2Body::SetTransform does, or the jump would leave huge boxes in the tree.
    void Move(const std::vector<Vector2>& positions, bool moving) {
        for (size_t i = 0; i < positions.size(); ++i) {
            Vector2 p = positions[i];
            Vector2 from = positions_[i];
            if (p.x == from.x && p.y == from.y) continue;
            positions_[i] = p;
            b2Vec2 displacement = moving ? b2Vec2(p.x - from.x, p.y - from.y) : b2Vec2_zero;
            tree_.MoveProxy(proxies_[i], Bounds(i), displacement);
        }
    }

    void FindPairs() {
        nextPairs_.clear();
        uint32_t* hits = hits_.data();
        for (uint32_t t : triggers_) {
            Search search{this, positions_[t], radius_[t], mask_[t], t, hits, hits_.size()};
            tree_.Query(&search, Bounds(t));
            // Two triggers find each other; the lower one keeps the pair.
            size_t kept = 0;
            for (size_t k = 0; k < search.count; ++k) {
                bool foundTwice = trigger_[hits[k]] && hits[k] < t;
                if (!foundTwice) hits[kept++] = hits[k];
            }
            std::sort(hits, hits + kept);
            for (size_t k = 0; k < kept; ++k) nextPairs_.push_back(PairKey(t, hits[k]));
        }
    }

    void Diff() {
        enters_.clear();
        exits_.clear();
        std::set_difference(nextPairs_.begin(), nextPairs_.end(), pairs_.begin(), pairs_.end(),
                            std::back_inserter(enters_));
        std::set_difference(pairs_.begin(), pairs_.end(), nextPairs_.begin(), nextPairs_.end(),
                            std::back_inserter(exits_));
    }

    b2DynamicTree tree_;
    std::vector<int32> proxies_;
    std::vector<Vector2> positions_;
    std::vector<float> radius_;
    std::vector<uint32_t> layerBit_;
    std::vector<uint32_t> mask_;
    std::vector<bool> trigger_;
    std::vector<uint32_t> triggers_;
    std::vector<uint32_t> hits_;
    std::vector<uint64_t> pairs_;
    std::vector<uint64_t> nextPairs_;
    std::vector<uint64_t> enters_;
    std::vector<uint64_t> exits_;
};

// Both sides over one crowd, and what the check before timing found wrong, if anything.
class Peer {
public:
    Peer() : project_(crowd_), box2d_(crowd_) { mismatch_ = Check(); }

    Crowd& crowd() { return crowd_; }
    ProjectSide& project() { return project_; }
    Box2dSide& box2d() { return box2d_; }
    const std::string& mismatch() const { return mismatch_; }

    // Back to the first positions, stepped once on both sides.
    void Restart() {
        crowd_.Reset();
        project_.Place(crowd_.positions());
        project_.Step();
        box2d_.Teleport(crowd_.positions());
        box2d_.Step(crowd_.positions());
    }

private:
    std::string Check() {
        crowd_.Reset();
        for (int step = 0; step < CHECKED_STEPS; ++step) {
            if (step > 0) crowd_.Move();
            project_.Place(crowd_.positions());
            int64_t entersBefore = PairRecorder::enters;
            int64_t exitsBefore = PairRecorder::exits;
            std::vector<uint64_t> ours = project_.RecordedStep();
            box2d_.Step(crowd_.positions());
            std::string difference = FirstDifference(ours, box2d_.pairs(), DescribePair);
            if (!difference.empty())
                return fmt::format("step {}: we find {} pairs, Box2D {}; first difference: {}", step, ours.size(),
                                   box2d_.pairCount(), difference);
            auto enters = static_cast<size_t>(PairRecorder::enters - entersBefore);
            auto exits = static_cast<size_t>(PairRecorder::exits - exitsBefore);
            if (enters != box2d_.enterCount() || exits != box2d_.exitCount())
                return fmt::format("step {}: we tell {} enters and {} exits, Box2D {} and {}", step, enters,
                                   exits, box2d_.enterCount(), box2d_.exitCount());
        }
        Restart();
        for (size_t q = 0; q < crowd_.centres().size(); ++q) {
            const Vector2& centre = crowd_.centres()[q];
            std::vector<uint64_t> ours = project_.Query(centre);
            std::vector<uint64_t> theirs = box2d_.Query(centre);
            std::string difference = FirstDifference(ours, theirs, DescribeCollider);
            if (!difference.empty())
                return fmt::format("query {} at ({}, {}): we hit {} colliders, Box2D {}; first difference: {}", q,
                                   centre.x, centre.y, ours.size(), theirs.size(), difference);
            // A full buffer would hide hits beyond it from both sides alike.
            if (ours.size() >= static_cast<size_t>(RESULT_CAPACITY))
                return fmt::format("query {} fills all {} result slots", q, RESULT_CAPACITY);
        }
        return {};
    }

    Crowd crowd_;
    ProjectSide project_;
    Box2dSide box2d_;
    std::string mismatch_;
};

Peer& SharedPeer() {
    static std::unique_ptr<Peer> peer = std::make_unique<Peer>();
    return *peer;
}

// Sets up the shared peer, restarted; false, with the benchmark skipped, when the sides disagree.
Peer* ReadyPeer(benchmark::State& state) {
    Peer& peer = SharedPeer();
    if (!peer.mismatch().empty()) {
        state.SkipWithError(peer.mismatch().c_str());
        return nullptr;
    }
    peer.Restart();
    return &peer;
}

void SetPerIteration(benchmark::State& state, const char* name, int64_t total) {
    state.counters[name] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
}

void StepProject(benchmark::State& state) {
    Peer* peer = ReadyPeer(state);
    if (peer == nullptr) return;
    int64_t pairs = 0;
    int64_t entersBefore = PairRecorder::enters;
    TimeFrames(state, [&] {
        state.PauseTiming();
        peer->crowd().Move();
        peer->project().Place(peer->crowd().positions());
        state.ResumeTiming();
        peer->project().Step();
        pairs += static_cast<int64_t>(peer->project().physics().triggerPairCount());
    });
    SetPerIteration(state, "pairs", pairs);
    SetPerIteration(state, "enters", PairRecorder::enters - entersBefore);
}

void StepBox2d(benchmark::State& state) {
    Peer* peer = ReadyPeer(state);
    if (peer == nullptr) return;
    int64_t pairs = 0;
    int64_t enters = 0;
    TimeFrames(state, [&] {
        state.PauseTiming();
        peer->crowd().Move();
        state.ResumeTiming();
        peer->box2d().Step(peer->crowd().positions());
        pairs += static_cast<int64_t>(peer->box2d().pairCount());
        enters += static_cast<int64_t>(peer->box2d().enterCount());
    });
    SetPerIteration(state, "pairs", pairs);
    SetPerIteration(state, "enters", enters);
}

void QueryProject(benchmark::State& state) {
    Peer* peer = ReadyPeer(state);
    if (peer == nullptr) return;
    Physics2D& physics = peer->project().physics();
    const std::vector<Vector2>& centres = peer->crowd().centres();
    Collider2D* found[RESULT_CAPACITY];
    size_t next = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const Vector2& c = centres[next++ % QUERY_CENTRES];
        hits += physics.OverlapCircle(c, QUERY_RADIUS, EnemyMask(), found, RESULT_CAPACITY);
        benchmark::DoNotOptimize(found);
    }
    SetPerIteration(state, "hits", hits);
}

void QueryBox2d(benchmark::State& state) {
    Peer* peer = ReadyPeer(state);
    if (peer == nullptr) return;
    const Box2dSide& box2d = peer->box2d();
    const std::vector<Vector2>& centres = peer->crowd().centres();
    uint32_t found[RESULT_CAPACITY];
    size_t next = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const Vector2& c = centres[next++ % QUERY_CENTRES];
        hits += box2d.Query(c, QUERY_RADIUS, EnemyMask(), found, RESULT_CAPACITY);
        benchmark::DoNotOptimize(found);
    }
    SetPerIteration(state, "hits", hits);
}

BENCHMARK(StepProject)->Name("BM_PeerStep/project")->Unit(benchmark::kMicrosecond);
BENCHMARK(StepBox2d)->Name("BM_PeerStep/box2d")->Unit(benchmark::kMicrosecond);
BENCHMARK(QueryProject)->Name("BM_PeerQuery/project")->Unit(benchmark::kNanosecond);
BENCHMARK(QueryBox2d)->Name("BM_PeerQuery/box2d")->Unit(benchmark::kNanosecond);

}  // namespace
