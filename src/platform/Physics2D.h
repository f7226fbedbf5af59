#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/CollisionMatrix.h"
#include "platform/ObjectId.h"
#include "platform/Shape2D.h"
#include "platform/SpatialGrid.h"
#include "platform/Vector2.h"

class Behaviour;
class Collider2D;
class GameObject;
class Scene;

// Trigger detection and overlap queries over the live colliders of one world.
//
// Step (once per fixed step) reads every collider's transform into a dense record array kept in
// serial order, rebuilds the grid, finds the overlapping pairs in which at least one collider is a
// trigger and whose layers interact, compares them with the previous step's pairs and calls
// OnTriggerEnter2D, OnTriggerStay2D or OnTriggerExit2D on every live behaviour of both objects,
// each with the other collider. A pair belongs to its trigger (of two triggers, to the lower
// serial); events go out by the trigger's serial, then the other's, the trigger's object first.
// Two colliders of one object never pair; objects waiting for destruction pair with nothing. An
// object none of whose behaviours overrides a callback is passed by for it, as it would hear nothing.
//
// All events of a step are collected before the first is delivered, and each call is checked again
// just before it is made, so callbacks may enable, disable, destroy or create colliders freely: a
// pair broken meanwhile gets no further enter or stay.
//
// A collider that stops being live (disabled, deactivated, destroyed) while in pairs sends the exits
// of those pairs while both objects are still in memory: at once, or, when it leaves inside a
// trigger callback, right after the events already queued, so callbacks never nest. Exits go only
// to the sides that were told of the enter, so every side sees enter and exit in balance.
//
// Queries write into the caller's buffer, at most capacity colliders, and return how many they
// wrote. They search the records of the last refresh if it happened in the current frame, and
// refresh first otherwise, so a query sees transforms, layers and destruction marks as they were at
// the first step or query of the frame. Colliders that left since are never returned, colliders
// registered since are tested directly, and shape setters force a refresh.
//
// Results come in grid order: the colliders of the refresh by the grid row of their centre from the
// lowest y up, then by cell from the lowest x, then by serial inside a cell; those larger than a
// cell after them by serial; those registered since the refresh last, by serial. A full buffer keeps
// the first of that order. The order depends only on the colliders, their registration order, their
// footprints at the refresh and the cell size, so the same world asked the same gives the same list.
class Physics2D {
public:
    Physics2D() = default;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    CollisionMatrix& collisionMatrix() { return matrix_; }
    const CollisionMatrix& collisionMatrix() const { return matrix_; }
    float cellSize() const { return grid_.cellSize(); }
    void SetCellSize(float size);

    void Step();

    int OverlapCircle(const Vector2& center, float radius, uint32_t layerMask, Collider2D** results,
                      int capacity);
    int OverlapBox(const Vector2& center, const Vector2& size, float angleDegrees, uint32_t layerMask,
                   Collider2D** results, int capacity);
    int OverlapPoint(const Vector2& point, uint32_t layerMask, Collider2D** results, int capacity);

    size_t colliderCount() const { return liveCount_; }
    size_t triggerPairCount() const { return pairs_.size(); }

private:
    friend class Collider2D;
    friend class GameObject;

    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Record {
        Shape2D shape;
        ObjectId id{};
        int layer = 0;
        uint32_t serial = 0;
        bool trigger = false;
        // The object's (GameObject::triggerCallbacks).
        uint8_t callbacks = 0;
    };
    static constexpr uint8_t TRIGGER_SIDE = 1;
    static constexpr uint8_t OTHER_SIDE = 2;
    static constexpr uint8_t BOTH_SIDES = TRIGGER_SIDE | OTHER_SIDE;
    // The key is the trigger's serial above the other's, so pairs sort by trigger, then other.
    // entered holds the sides whose behaviours were told of the enter; the callbacks are those of
    // both objects at the refresh of the step that found the pair.
    struct Pair {
        uint64_t key = 0;
        Collider2D* trigger = nullptr;
        Collider2D* other = nullptr;
        ObjectId triggerId{};
        ObjectId otherId{};
        uint8_t entered = 0;
        uint8_t triggerCallbacks = 0;
        uint8_t otherCallbacks = 0;
    };
    struct TriggerEvent {
        Phase phase = Phase::Enter;
        uint8_t sides = BOTH_SIDES;
        uint8_t triggerCallbacks = 0;
        uint8_t otherCallbacks = 0;
        uint64_t key = 0;
        Collider2D* trigger = nullptr;
        Collider2D* other = nullptr;
        ObjectId triggerId{};
        ObjectId otherId{};
        // membershipChanges_ when queued.
        uint64_t membership = 0;
    };
    static uint32_t TriggerSerial(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
    static uint32_t OtherSerial(uint64_t key) { return static_cast<uint32_t>(key); }

    // Holes left by leaving colliders are squeezed out once the array is this much larger than twice
    // the live count, even if no step or query comes to do it.
    static constexpr size_t COMPACT_SLACK = 64;
    // The refresh asks for a collider's memory this many slots before it reads it.
    static constexpr size_t PREFETCH_AHEAD = 8;

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void MarkStale() { stale_ = true; }
    void TriggerCallbacksGrew(const GameObject& object);

    void Compact();
    void PrefetchAhead(size_t slot) const;
    void Refresh();
    void ReservePairs(size_t colliders);
    void RefreshIfOutdated();
    void DropFromGrid(uint32_t slot);
    static uint32_t LayerBitOf(const Collider2D& collider);
    // Writes the grid slots of the records overlapping the query into out, in grid order; out must
    // hold the grid's collectCapacity().
    size_t CollectHits(const Shape2D& query, uint32_t layerMask, uint32_t* out) const;
    int Overlap(const Shape2D& query, uint32_t layerMask, Collider2D** results, int capacity);

    void FindTriggerPairs();
    void QueueChanges();
    void QueueEvent(Phase phase, uint8_t sides, const Pair& pair);
    void ExitPairsOf(Collider2D& collider);
    void Deliver();
    bool MayHear(const TriggerEvent& event, uint8_t side) const;
    void DeliverTo(const TriggerEvent& event, uint8_t side);
    bool StillDeliverable(const TriggerEvent& event) const;
    void MarkEntered(uint64_t key, uint8_t side);
    static uint8_t CallbackOf(Phase phase);
    static void Call(Phase phase, Behaviour& behaviour, Collider2D& other);

    CollisionMatrix matrix_;
    SpatialGrid grid_;
    Scene* scene_ = nullptr;
    // In serial order; leaving colliders leave holes until the next compaction, so indices stay
    // those of the records between refreshes.
    std::vector<Collider2D*> colliders_;
    size_t liveCount_ = 0;
    uint32_t lastSerial_ = 0;
    // Counts registrations and departures.
    uint64_t membershipChanges_ = 0;
    std::vector<Record> records_;
    std::vector<GridEntry> entries_;
    std::vector<uint32_t> triggers_;
    // colliders_[0, refreshedCount_) are described by records_ and the grid; later ones are new.
    size_t refreshedCount_ = 0;
    int64_t refreshFrame_ = -1;
    bool stale_ = true;
    std::vector<Pair> pairs_;
    std::vector<Pair> nextPairs_;
    std::vector<TriggerEvent> events_;
    bool delivering_ = false;
    // Counts objects with registered colliders gaining a trigger callback; the stays of a step rely on
    // the callbacks in their pairs while it reads as it did when the step began.
    uint64_t callbackGrowth_ = 0;
    uint64_t callbackGrowthAtStep_ = 0;
    // The collider in each grid slot.
    std::vector<Collider2D*> gridColliders_;
    std::vector<uint32_t> hits_;
};
