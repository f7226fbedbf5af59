#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/Color.h"
#include "platform/Disposable.h"
#include "platform/PathType.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"
#include "platform/TaskPool.h"
#include "platform/Time.h"
#include "platform/TimeMode.h"
#include "platform/Timer.h"
#include "platform/Tween.h"
#include "platform/TweenHandle.h"
#include "platform/TweenTargetIndex.h"
#include "platform/Vector3.h"

class Behaviour;
class ColorTarget;
class Component;
class GameObject;
class OwnedTween;
class Transform;

// Drives the world's time-spread work once per frame: timers, then tweens (the pooled ones, then those
// their owners keep, see OwnedTween), then step routines, each in creation order. Work created during
// a frame starts counting in the next one, so a half-second timer made in Update fires 30 frames later
// at 60 frames per second. Records are pooled; steady-state frames allocate nothing as long as
// callbacks fit std::function's small buffer (two pointers).
// Lives inside an Engine: it reads the frame count from Time. Disposables and handles it gives out must
// not be used after it is gone.
class Scheduler {
public:
    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void Advance(float scaledDelta, float realDelta);

    // Timers. Disposing the handle cancels the timer, also from inside its own callback.
    Disposable After(float seconds, std::function<void()> fn, TimeMode mode = TimeMode::Scaled);
    Disposable Every(float seconds, std::function<void()> fn, TimeMode mode = TimeMode::Scaled);
    Disposable EveryFrames(int frames, std::function<void()> fn);
    size_t timerCount() const { return timers_.liveCount(); }
    // Room for this many more timers than are live now, made ahead of a burst that needs them.
    void ReserveTimers(size_t more) { timers_.Reserve(timers_.liveCount() + more); }

    // Tweens, eased OutQuad unless the handle sets otherwise; they start on the next frame.
    TweenHandle TweenMove(Transform& target, const Vector3& to, float duration);
    TweenHandle TweenLocalMove(Transform& target, const Vector3& to, float duration);
    TweenHandle TweenRotate(Transform& target, float toDegrees, float duration);
    TweenHandle TweenLocalRotate(Transform& target, float toDegrees, float duration);
    TweenHandle TweenScale(Transform& target, const Vector3& to, float duration);
    TweenHandle TweenScale(Transform& target, float to, float duration) {
        return TweenScale(target, Vector3{to, to, to}, duration);
    }
    TweenHandle TweenColor(ColorTarget& target, const Color& to, float duration);
    TweenHandle TweenAlpha(ColorTarget& target, float to, float duration);
    TweenHandle TweenFloat(float from, float to, float duration, std::function<void(float)> setter);
    TweenHandle TweenInt(int from, int to, float duration, std::function<void(int)> setter);
    // Moves from where the target is through every waypoint, at even speed along the way.
    TweenHandle TweenPath(Transform& target, std::span<const Vector3> waypoints, float duration,
                          PathType type = PathType::Linear);
    // Moves to a world position in jumps arcs rising power units above the straight line.
    TweenHandle TweenJump(Transform& target, const Vector3& to, float power, int jumps, float duration);
    // Kills every tween on target (a transform, a colour target or a key given to SetTarget).
    void KillTweens(const void* target, bool complete = false);
    void KillTweens(const ColorTarget* target, bool complete = false) {
        KillTweens(static_cast<const void*>(target), complete);
    }
    size_t tweenCount() const { return tweens_.liveCount(); }
    // Room for this many more tweens than are live now, in the pool and in its indexes.
    void ReserveTweens(size_t more);
    // Told by the scene the moment owner counts as destroyed: the tweens linked to it stop silently when
    // their turn comes, as if each had looked for its owner then.
    void EndLinkedTweens(const GameObject& owner);
    size_t ownedTweenCount() const { return ownedLive_; }
    // Room for this many more owned tweens than run now. Stopped ones hold their place until the list
    // is full or the frame's pass is over, so the room wanted is about twice the most that run at once.
    void ReserveOwnedTweens(size_t more);

    // Routines. An owned routine also stops when its owner is disabled or destroyed; starting runs it at
    // once up to its first wait.
    RoutineHandle StartRoutine(Routine routine, Behaviour* owner = nullptr);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Component& owner);
    bool IsRunning(RoutineHandle handle) const { return routines_.IsLive(handle.index, handle.generation); }
    size_t routineCount() const { return routines_.liveCount(); }

private:
    friend class OwnedTween;
    friend class TweenHandle;

    static constexpr size_t OWNED_PREFETCH_AHEAD = 8;
    // Stopped ones leave holes until the end of the frame's pass, so that indices hold during it.
    struct OwnedEntry {
        OwnedTween* tween = nullptr;
        int64_t bornFrame = 0;
    };

    struct RoutineTask {
        Routine::Handle frame;
        Behaviour* owner = nullptr;
        bool running = false;

        void Clear() {}
    };

    template <class Start>
    Disposable AddTimer(Start&& start);
    void CancelTimer(uint32_t index, uint32_t generation);
    void AdvanceTimers(float scaledDelta, float realDelta);

    template <class Init>
    TweenHandle AddTween(Init&& init);
    Tween* FindTween(uint32_t index, uint32_t generation);
    void KillTween(uint32_t index, uint32_t generation, bool complete);
    void KillTweenAt(uint32_t index, bool complete);
    void CompleteTween(uint32_t index);
    void AdvanceTweens(float scaledDelta, float realDelta);
    void RunOwned(OwnedTween& tween);
    void StopOwned(OwnedTween& tween);
    void AdvanceOwnedTweens(float scaledDelta, float realDelta);
    void SqueezeOwned();

    void Resume(uint32_t index);
    void StopRoutineAt(uint32_t index);
    static void DestroyFrame(RoutineTask& task);
    void AdvanceRoutines(float scaledDelta, float realDelta);

    // Records a tween under its current target, after creation and after SetTarget.
    void IndexTween(uint32_t index);
    // Records a tween under the object it is linked to, after creation and after SetLink.
    void IndexLink(uint32_t index);
    bool IsCurrentFor(const void* target, const TweenTargetIndex::Entry& e);
    // Sizes both indexes for every slot of the tween pool, whenever the pool has grown.
    void FitTweenIndexes();

    TaskPool<Timer> timers_;
    TaskPool<Tween> tweens_;
    size_t indexedTweenSlots_ = 0;
    TweenTargetIndex tweensByTarget_;
    std::vector<TweenTargetIndex::Entry> killScratch_;
    TweenTargetIndex tweensByLink_;
    std::vector<TweenTargetIndex::Entry> linkScratch_;
    std::vector<OwnedEntry> owned_;
    size_t ownedLive_ = 0;
    bool advancingOwned_ = false;
    TaskPool<RoutineTask> routines_;
};

template <class Start>
Disposable Scheduler::AddTimer(Start&& start) {
    uint32_t index = timers_.Add(Time::frameCount());
    start(timers_[index]);
    return Disposable(
        [this, index, generation = timers_.generation(index)] { CancelTimer(index, generation); });
}

template <class Init>
TweenHandle Scheduler::AddTween(Init&& init) {
    uint32_t index = tweens_.Add(Time::frameCount());
    if (tweens_.capacity() != indexedTweenSlots_) FitTweenIndexes();
    init(tweens_[index]);
    IndexTween(index);
    IndexLink(index);
    return TweenHandle(this, index, tweens_.generation(index));
}
