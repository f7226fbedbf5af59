#include "platform/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Prefetch.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace {

// Most trigger hit lists are short, where insertion sort beats the set-up of anything else; a swing
// through a crowd packed on the player can hold every enemy, where it would be quadratic.
constexpr size_t INSERTION_SORT_LIMIT = 32;

void SortHits(uint32_t* values, size_t count) {
    if (count > INSERTION_SORT_LIMIT) {
        std::sort(values, values + count);
        return;
    }
    for (size_t i = 1; i < count; ++i) {
        uint32_t v = values[i];
        size_t j = i;
        for (; j > 0 && values[j - 1] > v; --j) values[j] = values[j - 1];
        values[j] = v;
    }
}

}  // namespace

void Physics2D::SetCellSize(float size) {
    grid_.SetCellSize(size);
    stale_ = true;
}

void Physics2D::Register(Collider2D& collider) {
    if (collider.registered()) return;
    if (scene_ == nullptr) scene_ = &collider.scene();
    if (colliders_.size() >= 2 * liveCount_ + COMPACT_SLACK) {
        Compact();
        stale_ = true;
    }
    collider.serial_ = ++lastSerial_;
    ++membershipChanges_;
    collider.slot_ = static_cast<uint32_t>(colliders_.size());
    collider.pairCount_ = 0;
    colliders_.push_back(&collider);
    ++liveCount_;
}

void Physics2D::TriggerCallbacksGrew(const GameObject& object) {
    for (const auto& component : object.components()) {
        const auto* collider = dynamic_cast<const Collider2D*>(component.get());
        if (collider != nullptr && collider->registered()) {
            ++callbackGrowth_;
            return;
        }
    }
}

void Physics2D::Unregister(Collider2D& collider) {
    if (!collider.registered()) return;
    DropFromGrid(collider.slot_);
    colliders_[collider.slot_] = nullptr;
    collider.slot_ = Collider2D::NOT_REGISTERED;
    --liveCount_;
    ++membershipChanges_;
    if (collider.pairCount_ > 0) ExitPairsOf(collider);
}

// Queries until the next refresh go on reading the grid, which must not hand out a collider that
// left. A stale grid is rebuilt before it is read, and its records may no longer match the slots.
void Physics2D::DropFromGrid(uint32_t slot) {
    if (stale_ || slot >= refreshedCount_) return;
    // The entries were made in record order, and a record is its collider's slot.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), slot,
                               [](const GridEntry& e, uint32_t record) { return e.record < record; });
    if (it != entries_.end() && it->record == slot)
        grid_.Remove(grid_.SlotOf(static_cast<size_t>(it - entries_.begin())));
}

void Physics2D::Compact() {
    size_t out = 0;
    for (Collider2D* c : colliders_) {
        if (c == nullptr) continue;
        c->slot_ = static_cast<uint32_t>(out);
        colliders_[out++] = c;
    }
    colliders_.resize(out);
}

uint32_t Physics2D::LayerBitOf(const Collider2D& collider) {
    return collider.gameObject().destroyed() ? 0u : CollisionMatrix::LayerBit(collider.layer());
}

// The colliders, their objects and transforms lie scattered over the heap: each is asked for a few
// slots before it is read, the collider first and then what it points to.
void Physics2D::PrefetchAhead(size_t slot) const {
    if (slot + 2 * PREFETCH_AHEAD < colliders_.size()) Prefetch(colliders_[slot + 2 * PREFETCH_AHEAD]);
    if (slot + PREFETCH_AHEAD >= colliders_.size()) return;
    if (const Collider2D* c = colliders_[slot + PREFETCH_AHEAD]) {
        Prefetch(&c->gameObject());
        c->transform().Prefetch();
    }
}

// Squeezes out the holes of leaving colliders on the way, as it reads every collider anyway.
void Physics2D::Refresh() {
    size_t count = liveCount_;
    records_.resize(count);
    ReservePairs(count);
    entries_.clear();
    triggers_.clear();
    size_t i = 0;
    const size_t slots = colliders_.size();
    for (size_t s = 0; s < slots; ++s) {
        PrefetchAhead(s);
        Collider2D* c = colliders_[s];
        if (c == nullptr) continue;
        c->slot_ = static_cast<uint32_t>(i);
        colliders_[i] = c;
        const GameObject& owner = c->gameObject();
        Record& r = records_[i];
        r.shape = c->WorldShape();
        r.id = owner.id();
        r.layer = owner.layer();
        r.serial = c->serial_;
        r.trigger = c->isTrigger_;
        r.callbacks = owner.triggerCallbacks();
        auto index = static_cast<uint32_t>(i++);
        bool placed = std::isfinite(r.shape.center.x) && std::isfinite(r.shape.center.y);
        uint32_t bit = placed && !owner.destroyed() ? CollisionMatrix::LayerBit(r.layer) : 0u;
        if (bit == 0) continue;
        uint32_t flags = r.shape.isBox() ? GridEntry::BOX : 0u;
        entries_.push_back({r.shape.center.x, r.shape.center.y, r.shape.radius, bit, index, flags});
        if (r.trigger) triggers_.push_back(index);
    }
    colliders_.resize(count);
    grid_.Build(entries_);
    gridColliders_.resize(entries_.size());
    for (size_t e = 0; e < entries_.size(); ++e)
        gridColliders_[grid_.SlotOf(e)] = colliders_[entries_[e].record];
    hits_.resize(grid_.collectCapacity());
    refreshedCount_ = count;
    refreshFrame_ = Time::frameCount();
    stale_ = false;
}

// A pair needs a trigger, and the triggers (weapons, bullets, pickups) are few beside the bodies they
// meet, so a crowd pressing on them stays well inside one pair per collider. The lists get that room
// when the colliders first grow to their number, not in the middle of a busy step.
void Physics2D::ReservePairs(size_t colliders) {
    const auto reserve = [colliders](auto& list) {
        if (list.capacity() < colliders) list.reserve(std::max(colliders, 2 * list.capacity()));
    };
    reserve(pairs_);
    reserve(nextPairs_);
    reserve(events_);
}

void Physics2D::RefreshIfOutdated() {
    if (stale_ || refreshFrame_ != Time::frameCount()) Refresh();
}

size_t Physics2D::CollectHits(const Shape2D& query, uint32_t layerMask, uint32_t* out) const {
    uint32_t flagsSeen = 0;
    size_t count = grid_.Collect({query.center, query.radius, query.Extents(), layerMask}, out, flagsSeen);
    // The grid compares bounding circles, which for two circles is already the exact test.
    if (!query.isBox() && (flagsSeen & GridEntry::BOX) == 0) return count;
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (Shape2D::Overlap(records_[grid_.RecordAt(out[i])].shape, query)) out[kept++] = out[i];
    }
    return kept;
}

int Physics2D::OverlapCircle(const Vector2& center, float radius, uint32_t layerMask, Collider2D** results,
                             int capacity) {
    return Overlap(Shape2D::Circle(center, radius), layerMask, results, capacity);
}

int Physics2D::OverlapBox(const Vector2& center, const Vector2& size, float angleDegrees, uint32_t layerMask,
                          Collider2D** results, int capacity) {
    return Overlap(Shape2D::Box(center, size, angleDegrees), layerMask, results, capacity);
}

int Physics2D::OverlapPoint(const Vector2& point, uint32_t layerMask, Collider2D** results, int capacity) {
    return Overlap(Shape2D::Circle(point, 0.0f), layerMask, results, capacity);
}

int Physics2D::Overlap(const Shape2D& query, uint32_t layerMask, Collider2D** results, int capacity) {
    if (results == nullptr || capacity <= 0 || layerMask == 0) return 0;
    RefreshIfOutdated();
    size_t hitCount = CollectHits(query, layerMask, hits_.data());
    int count = static_cast<int>(std::min(hitCount, static_cast<size_t>(capacity)));
    for (int i = 0; i < count; ++i) results[i] = gridColliders_[hits_[static_cast<size_t>(i)]];
    // Registered after the refresh, so not in the grid.
    for (size_t i = refreshedCount_; i < colliders_.size() && count < capacity; ++i) {
        Collider2D* c = colliders_[i];
        if (c != nullptr && (LayerBitOf(*c) & layerMask) != 0 && Shape2D::Overlap(c->WorldShape(), query)) {
            results[count++] = c;
        }
    }
    return count;
}

void Physics2D::Step() {
    Refresh();
    callbackGrowthAtStep_ = callbackGrowth_;
    FindTriggerPairs();
    QueueChanges();
    std::swap(pairs_, nextPairs_);
    Deliver();
}

void Physics2D::FindTriggerPairs() {
    nextPairs_.clear();
    uint32_t* hits = hits_.data();
    for (uint32_t t : triggers_) {
        const Record& trigger = records_[t];
        size_t found = CollectHits(trigger.shape, matrix_.MaskFor(trigger.layer), hits);
        size_t kept = 0;
        for (size_t i = 0; i < found; ++i) {
            uint32_t r = grid_.RecordAt(hits[i]);
            const Record& other = records_[r];
            // Two triggers find each other; the lower one keeps the pair.
            bool foundTwice = other.trigger && r < t;
            if (other.id != trigger.id && !foundTwice) hits[kept++] = r;
        }
        // Sorted per trigger, so the whole list comes out in key order.
        SortHits(hits, kept);
        for (size_t i = 0; i < kept; ++i) {
            const Record& other = records_[hits[i]];
            uint64_t key = (uint64_t{trigger.serial} << 32) | other.serial;
            nextPairs_.push_back({key, colliders_[t], colliders_[hits[i]], trigger.id, other.id, 0,
                                  trigger.callbacks, other.callbacks});
        }
    }
}

void Physics2D::QueueChanges() {
    for (const Pair& p : pairs_) p.trigger->pairCount_ = p.other->pairCount_ = 0;
    for (const Pair& p : nextPairs_) {
        ++p.trigger->pairCount_;
        ++p.other->pairCount_;
    }
    size_t i = 0;
    size_t j = 0;
    while (i < pairs_.size() || j < nextPairs_.size()) {
        if (j == nextPairs_.size() || (i < pairs_.size() && pairs_[i].key < nextPairs_[j].key)) {
            QueueEvent(Phase::Exit, pairs_[i].entered, pairs_[i]);
            ++i;
        } else if (i == pairs_.size() || nextPairs_[j].key < pairs_[i].key) {
            QueueEvent(Phase::Enter, BOTH_SIDES, nextPairs_[j]);
            ++j;
        } else {
            nextPairs_[j].entered = pairs_[i].entered;
            QueueEvent(Phase::Stay, nextPairs_[j].entered, nextPairs_[j]);
            ++i;
            ++j;
        }
    }
}

void Physics2D::QueueEvent(Phase phase, uint8_t sides, const Pair& pair) {
    if (sides == 0) return;
    events_.push_back({phase, sides, pair.triggerCallbacks, pair.otherCallbacks, pair.key, pair.trigger,
                       pair.other, pair.triggerId, pair.otherId, membershipChanges_});
}

void Physics2D::ExitPairsOf(Collider2D& collider) {
    auto kept = pairs_.begin();
    for (const Pair& p : pairs_) {
        if (p.trigger != &collider && p.other != &collider) {
            *kept++ = p;
            continue;
        }
        --(p.trigger == &collider ? p.other : p.trigger)->pairCount_;
        QueueEvent(Phase::Exit, p.entered, p);
    }
    pairs_.erase(kept, pairs_.end());
    collider.pairCount_ = 0;
    Deliver();
}

void Physics2D::Deliver() {
    // Events queued by callbacks join the end of this loop instead of nesting inside the callback.
    if (delivering_) return;
    delivering_ = true;
    for (size_t i = 0; i < events_.size(); ++i) {
        TriggerEvent event = events_[i];  // a copy: queueing may move the storage
        if (MayHear(event, TRIGGER_SIDE)) DeliverTo(event, TRIGGER_SIDE);
        if (MayHear(event, OTHER_SIDE)) DeliverTo(event, OTHER_SIDE);
    }
    events_.clear();
    delivering_ = false;
}

// A stay does nothing but call, so a side whose object overrides no stay callback is passed by without
// touching it, while no object in a pair has gained a callback since the step found the pairs. Asked
// anew for each side: the first side's callbacks may add behaviours to the second's object.
bool Physics2D::MayHear(const TriggerEvent& event, uint8_t side) const {
    if ((event.sides & side) == 0) return false;
    if (event.phase != Phase::Stay || callbackGrowth_ != callbackGrowthAtStep_) return true;
    uint8_t callbacks = side == TRIGGER_SIDE ? event.triggerCallbacks : event.otherCallbacks;
    return (callbacks & Behaviour::TRIGGER_STAY) != 0;
}

void Physics2D::DeliverTo(const TriggerEvent& event, uint8_t side) {
    if (!StillDeliverable(event)) return;
    if (event.phase == Phase::Enter) MarkEntered(event.key, side);
    Collider2D& receiver = side == TRIGGER_SIDE ? *event.trigger : *event.other;
    Collider2D& other = side == TRIGGER_SIDE ? *event.other : *event.trigger;
    const GameObject& owner = receiver.gameObject();
    if ((owner.triggerCallbacks() & CallbackOf(event.phase)) == 0) return;
    for (size_t i = 0; i < owner.behaviours().size(); ++i) {
        Behaviour* behaviour = owner.behaviours()[i];
        if (!behaviour->isActiveAndEnabled() || owner.destroyed()) continue;
        Call(event.phase, *behaviour, other);
        // The call may have destroyed either object.
        if (!StillDeliverable(event)) return;
    }
}

bool Physics2D::StillDeliverable(const TriggerEvent& event) const {
    // Memory is only freed after its colliders leave, and both colliders of an enter or stay were
    // registered when it was queued: while nobody joined or left since, the event still holds.
    if (event.phase != Phase::Exit && event.membership == membershipChanges_) return true;
    if (!scene_->IsAlive(event.triggerId) || !scene_->IsAlive(event.otherId)) return false;
    if (event.phase == Phase::Exit) return true;
    // A collider that left, even if it came back since, has broken the pair.
    return event.trigger->registered() && event.trigger->serial_ == TriggerSerial(event.key) &&
           event.other->registered() && event.other->serial_ == OtherSerial(event.key);
}

void Physics2D::MarkEntered(uint64_t key, uint8_t side) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    if (it != pairs_.end() && it->key == key) it->entered |= side;
}

uint8_t Physics2D::CallbackOf(Phase phase) {
    switch (phase) {
        case Phase::Enter:
            return Behaviour::TRIGGER_ENTER;
        case Phase::Stay:
            return Behaviour::TRIGGER_STAY;
        case Phase::Exit:
            return Behaviour::TRIGGER_EXIT;
    }
    return 0;
}

void Physics2D::Call(Phase phase, Behaviour& behaviour, Collider2D& other) {
    switch (phase) {
        case Phase::Enter:
            behaviour.OnTriggerEnter2D(other);
            break;
        case Phase::Stay:
            behaviour.OnTriggerStay2D(other);
            break;
        case Phase::Exit:
            behaviour.OnTriggerExit2D(other);
            break;
    }
}
