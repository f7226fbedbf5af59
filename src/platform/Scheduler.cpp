/*
 * Runs delayed callbacks, tweens and coroutines from one Advance call per frame. Timers, pooled
 * tweens and routines are addressed by slot index plus generation, so a handle kept after its
 * record has died matches nothing. Owned tweens are listed by pointer instead, and each stores its
 * slot in that list. Callbacks may start or stop work while a pass is running, so the code
 * rechecks liveness after them and marks records dead before announcing completion. Indexes by
 * target and by linked object find pooled tweens without scanning the pool.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/OwnedTween.h"
#include "platform/Time.h"

namespace {

// One frame of a tween; a finished one is handed to complete.
template <class Complete>
void StepTween(Tween& tween, float scaledDelta, float realDelta, Complete&& complete) {
    // Running announces the new value here, but Finished does not: complete calls NotifyUpdate
    // itself, because it must check whether that callback stopped the tween before going on to
    // NotifyComplete.
    switch (tween.Step(scaledDelta, realDelta)) {
        case Tween::Progress::Waiting:
            break;
        case Tween::Progress::Running:
            tween.NotifyUpdate();
            break;
        case Tween::Progress::Finished:
            complete();
            break;
    }
}

}  // namespace

// Room for the tweens of one target up front, so a first kill or destruction in mid-game allocates nothing.
Scheduler::Scheduler() {
    killScratch_.reserve(64);
    linkScratch_.reserve(64);
}

Scheduler::~Scheduler() {
    // Owners are gone by now (the scene goes first), so only the frames are left to destroy. Their
    // locals may still dispose timers, which is why this runs before the pools die.
    routines_.ForEachLive([](uint32_t, RoutineTask& task) { DestroyFrame(task); });
    for (const OwnedEntry& entry : owned_) {
        if (entry.tween != nullptr) entry.tween->scheduler_ = nullptr;
    }
}

void Scheduler::Advance(float scaledDelta, float realDelta) {
    AdvanceTimers(scaledDelta, realDelta);
    AdvanceTweens(scaledDelta, realDelta);
    AdvanceOwnedTweens(scaledDelta, realDelta);
    AdvanceRoutines(scaledDelta, realDelta);
    // Settled only after all four passes, since a callback in a later pass can still kill records
    // of an earlier one, such as a routine disposing a timer.
    timers_.Settle();
    tweens_.Settle();
    routines_.Settle();
}

Disposable Scheduler::After(float seconds, std::function<void()> fn, TimeMode mode) {
    return AddTimer(
        [&](Timer& timer) { timer.StartSeconds(Timer::Kind::Once, seconds, mode, std::move(fn)); });
}

Disposable Scheduler::Every(float seconds, std::function<void()> fn, TimeMode mode) {
    return AddTimer(
        [&](Timer& timer) { timer.StartSeconds(Timer::Kind::Repeat, seconds, mode, std::move(fn)); });
}

Disposable Scheduler::EveryFrames(int frames, std::function<void()> fn) {
    return AddTimer([&](Timer& timer) { timer.StartFrames(frames, std::move(fn)); });
}

// A Disposable can outlive its timer. The generation check keeps a late dispose from cancelling
// another timer that has since taken the slot.
void Scheduler::CancelTimer(uint32_t index, uint32_t generation) {
    if (timers_.IsLive(index, generation)) timers_.Kill(index);
}

// A timer fires at most once per pass, however long the frame: an Every of 0.1 seconds gets one
// call in a frame of 0.35 seconds, not three.
void Scheduler::AdvanceTimers(float scaledDelta, float realDelta) {
    timers_.ForEachBornBefore(Time::frameCount(), [&](uint32_t index, Timer& timer) {
        if (!timer.Step(scaledDelta, realDelta)) return;
        timer.Fire();
        if (!timers_.IsLive(index)) return;
        if (timer.repeats()) {
            timer.Rearm();
        } else {
            timers_.Kill(index);
        }
    });
}

TweenHandle Scheduler::TweenMove(Transform& target, const Vector3& to, float duration) {
    return AddTween([&](Tween& tween) { tween.InitTransform(Tween::Kind::Move, target, to, duration); });
}

TweenHandle Scheduler::TweenLocalMove(Transform& target, const Vector3& to, float duration) {
    return AddTween([&](Tween& tween) { tween.InitTransform(Tween::Kind::LocalMove, target, to, duration); });
}

TweenHandle Scheduler::TweenRotate(Transform& target, float toDegrees, float duration) {
    return AddTween(
        [&](Tween& tween) { tween.InitRotation(Tween::Kind::Rotate, target, toDegrees, duration); });
}

TweenHandle Scheduler::TweenLocalRotate(Transform& target, float toDegrees, float duration) {
    return AddTween(
        [&](Tween& tween) { tween.InitRotation(Tween::Kind::LocalRotate, target, toDegrees, duration); });
}

TweenHandle Scheduler::TweenScale(Transform& target, const Vector3& to, float duration) {
    return AddTween([&](Tween& tween) { tween.InitTransform(Tween::Kind::Scale, target, to, duration); });
}

TweenHandle Scheduler::TweenColor(ColorTarget& target, const Color& to, float duration) {
    return AddTween([&](Tween& tween) { tween.InitColor(target, to, duration); });
}

TweenHandle Scheduler::TweenAlpha(ColorTarget& target, float to, float duration) {
    return AddTween([&](Tween& tween) { tween.InitAlpha(target, to, duration); });
}

TweenHandle Scheduler::TweenFloat(float from, float to, float duration, std::function<void(float)> setter) {
    return AddTween([&](Tween& tween) { tween.InitFloat(from, to, duration, std::move(setter)); });
}

TweenHandle Scheduler::TweenInt(int from, int to, float duration, std::function<void(int)> setter) {
    return AddTween([&](Tween& tween) { tween.InitInt(from, to, duration, std::move(setter)); });
}

TweenHandle Scheduler::TweenPath(Transform& target, std::span<const Vector3> waypoints, float duration,
                                 PathType type) {
    return AddTween([&](Tween& tween) { tween.InitPath(target, waypoints, type, duration); });
}

TweenHandle Scheduler::TweenJump(Transform& target, const Vector3& to, float power, int jumps,
                                 float duration) {
    return AddTween([&](Tween& tween) { tween.InitJump(target, to, power, jumps, duration); });
}

Tween* Scheduler::FindTween(uint32_t index, uint32_t generation) {
    return tweens_.IsLive(index, generation) ? &tweens_[index] : nullptr;
}

void Scheduler::ReserveTweens(size_t more) {
    tweens_.Reserve(tweens_.liveCount() + more);
    FitTweenIndexes();
}

void Scheduler::FitTweenIndexes() {
    indexedTweenSlots_ = tweens_.capacity();
    tweensByTarget_.Reserve(indexedTweenSlots_);
    tweensByLink_.Reserve(indexedTweenSlots_);
}

void Scheduler::IndexTween(uint32_t index) {
    const void* target = tweens_[index].key();
    if (target == nullptr) return;
    tweensByTarget_.Add(target, {index, tweens_.generation(index)});
}

void Scheduler::IndexLink(uint32_t index) {
    const Tween& tween = tweens_[index];
    // A tween linked to an object already destroyed is marked so at once and needs no entry.
    if (tween.link() == nullptr || !tween.TargetAlive()) return;
    tweensByLink_.Add(tween.link(), {index, tweens_.generation(index)});
}

void Scheduler::EndLinkedTweens(const GameObject& owner) {
    tweensByLink_.Take(&owner, linkScratch_);
    for (const TweenTargetIndex::Entry& e : linkScratch_) {
        if (tweens_.IsLive(e.index, e.generation) && tweens_[e.index].link() == &owner) {
            tweens_[e.index].MarkLinkDestroyed();
        }
    }
}

// Rejects two kinds of stale entry. If slot 5 was recorded at generation 2 and now holds
// generation 3, it is a different tween; if the generation matches but the key differs, the tween
// has been given another target.
bool Scheduler::IsCurrentFor(const void* target, const TweenTargetIndex::Entry& e) {
    return tweens_.IsLive(e.index, e.generation) && tweens_[e.index].key() == target;
}

void Scheduler::KillTweens(const void* target, bool complete) {
    if (target == nullptr) return;
    // Taken out first: completing a tween may start new ones on the same target, which must survive.
    std::vector<TweenTargetIndex::Entry> entries;
    // Borrows the scratch storage instead of filling it in place: a completion callback may call
    // KillTweens again, and that nested call then uses its own vector and leaves the entries being
    // walked here alone.
    entries.swap(killScratch_);
    tweensByTarget_.Take(target, entries);
    for (const TweenTargetIndex::Entry& e : entries) {
        if (IsCurrentFor(target, e)) KillTweenAt(e.index, complete);
    }
    entries.swap(killScratch_);
}

void Scheduler::KillTween(uint32_t index, uint32_t generation, bool complete) {
    if (tweens_.IsLive(index, generation)) KillTweenAt(index, complete);
}

// A plain kill leaves the target's value as it is. Completing writes the end value and then
// announces update and completion, unless the target is gone, in which case it falls back to the
// plain kill.
void Scheduler::KillTweenAt(uint32_t index, bool complete) {
    Tween& tween = tweens_[index];
    if (!complete || !tween.TargetAlive()) {
        tweens_.Kill(index);
        return;
    }
    tween.ApplyFinal();
    CompleteTween(index);
}

// The reference is held across callbacks that may add tweens and is used again after Kill, so the
// pool must neither move records nor clear a killed one before this returns.
void Scheduler::CompleteTween(uint32_t index) {
    Tween& tween = tweens_[index];
    tween.NotifyUpdate();
    if (!tweens_.IsLive(index)) return;
    // Dead before OnComplete runs, so a callback that kills by target cannot complete it twice.
    tweens_.Kill(index);
    tween.NotifyComplete();
}

void Scheduler::AdvanceTweens(float scaledDelta, float realDelta) {
    tweens_.ForEachBornBefore(Time::frameCount(), [&](uint32_t index, Tween& tween) {
        if (!tween.TargetAlive()) {
            tweens_.Kill(index);
            return;
        }
        StepTween(tween, scaledDelta, realDelta, [&] { CompleteTween(index); });
    });
}

// Grows by doubling: a crowd spawning reserves a little more for every enemy.
void Scheduler::ReserveOwnedTweens(size_t more) {
    const size_t wanted = ownedLive_ + more;
    if (wanted > owned_.capacity()) owned_.reserve(std::max(wanted, 2 * owned_.capacity()));
}

void Scheduler::RunOwned(OwnedTween& tween) {
    // A full list with holes is squeezed rather than grown: 64 entries with 40 live leave room for
    // 24. During the pass that would shift entries under the loop's index, so the list grows
    // instead.
    if (owned_.size() == owned_.capacity() && owned_.size() > ownedLive_ && !advancingOwned_) SqueezeOwned();
    tween.scheduler_ = this;
    tween.slot_ = static_cast<uint32_t>(owned_.size());
    owned_.push_back({&tween, Time::frameCount()});
    ++ownedLive_;
}

// Only for a tween that is listed now, since slot_ is used unchecked. Leaves a hole instead of
// erasing, so the slots of the others stay right.
void Scheduler::StopOwned(OwnedTween& tween) {
    owned_[tween.slot_].tween = nullptr;
    tween.scheduler_ = nullptr;
    --ownedLive_;
}

void Scheduler::AdvanceOwnedTweens(float scaledDelta, float realDelta) {
    const int64_t frame = Time::frameCount();
    advancingOwned_ = true;
    // By index: callbacks may run and stop owned tweens; those run meanwhile wait for the next frame.
    for (size_t i = 0; i < owned_.size(); ++i) {
        // The owners' tweens lie scattered over the heap.
        if (i + OWNED_PREFETCH_AHEAD < owned_.size() && owned_[i + OWNED_PREFETCH_AHEAD].tween != nullptr)
            owned_[i + OWNED_PREFETCH_AHEAD].tween->tween_.PrefetchStep();
        OwnedTween* owned = owned_[i].tween;
        if (owned == nullptr || owned_[i].bornFrame >= frame) continue;
        Tween& tween = owned->tween_;
        StepTween(tween, scaledDelta, realDelta, [&] {
            tween.NotifyUpdate();
            // Looked up again through owned_, because the update callback may have run another
            // tween and reallocated the list. A tween stopped there, even if run again since, no
            // longer stands at i.
            if (owned_[i].tween != owned) return;
            // Taken off the list before NotifyComplete, so a callback that runs the same tween
            // again adds a new entry that is not removed afterwards.
            StopOwned(*owned);
            tween.NotifyComplete();
        });
    }
    advancingOwned_ = false;
    SqueezeOwned();
}

// Moves live entries forward in their order and updates each slot_ to match: A, hole, B, hole, C
// becomes A, B, C in slots 0, 1, 2. Writing in place works because kept never passes the entry
// being read.
void Scheduler::SqueezeOwned() {
    size_t kept = 0;
    for (const OwnedEntry& entry : owned_) {
        if (entry.tween == nullptr) continue;
        entry.tween->slot_ = static_cast<uint32_t>(kept);
        owned_[kept++] = entry;
    }
    owned_.resize(kept);
}

RoutineHandle Scheduler::StartRoutine(Routine routine, Behaviour* owner) {
    Routine::Handle frame = routine.Release();
    if (!frame) return {};
    uint32_t index = routines_.Add(Time::frameCount());
    RoutineTask& task = routines_[index];
    // Every field is set here, because slots are reused and RoutineTask::Clear resets nothing.
    task.frame = frame;
    task.owner = owner;
    task.running = false;
    if (owner != nullptr) ++owner->routineCount_;
    // Taken before the first run, which may already finish the routine; the handle returned is
    // then stale and IsRunning is false for it.
    RoutineHandle handle{index, routines_.generation(index)};
    Resume(index);
    return handle;
}

void Scheduler::StopRoutine(RoutineHandle handle) {
    if (IsRunning(handle)) StopRoutineAt(handle.index);
}

void Scheduler::StopRoutines(const Component& owner) {
    // Runs whenever any component stops being live, so the common case must cost next to nothing.
    if (routines_.liveCount() == 0) return;
    const auto* behaviour = dynamic_cast<const Behaviour*>(&owner);
    if (behaviour == nullptr || behaviour->routineCount_ == 0) return;
    routines_.ForEachLive([&](uint32_t index, RoutineTask& task) {
        if (task.owner == behaviour) StopRoutineAt(index);
    });
}

void Scheduler::Resume(uint32_t index) {
    RoutineTask& task = routines_[index];
    // While this is set, StopRoutineAt leaves the frame alone: a coroutine may only be destroyed
    // while it is suspended.
    task.running = true;
    task.frame.promise().ResumeInnermost();
    task.running = false;
    // For a routine that has just finished, StopRoutineAt destroys the frame itself, and
    // DestroyFrame below then finds an empty handle and does nothing.
    if (task.frame.done()) StopRoutineAt(index);
    // A routine stopped while it ran keeps its frame until it has suspended.
    if (!routines_.IsLive(index)) DestroyFrame(task);
}

// Kill returns false for a routine already dead, so the owner's count drops once however often the
// routine is stopped.
void Scheduler::StopRoutineAt(uint32_t index) {
    if (!routines_.Kill(index)) return;
    RoutineTask& task = routines_[index];
    if (task.owner != nullptr) --task.owner->routineCount_;
    if (!task.running) DestroyFrame(task);
}

void Scheduler::DestroyFrame(RoutineTask& task) {
    // Cleared first: the frame's destructors may stop routines, this one included.
    Routine::Handle frame = std::exchange(task.frame, {});
    if (frame) frame.destroy();
}

void Scheduler::AdvanceRoutines(float scaledDelta, float realDelta) {
    // Routines started this frame are passed over: StartRoutine has already run them to their
    // first wait, which begins counting next frame.
    routines_.ForEachBornBefore(Time::frameCount(), [&](uint32_t index, RoutineTask& task) {
        if (task.frame.promise().Due(scaledDelta, realDelta)) Resume(index);
    });
}
