/*
 * Turns a named state into two parallel tweens, one for scale and one for alpha, both keyed to the
 * animator so that Stop can end them together. Play looks the state up, stops what is running,
 * writes the start values and creates the tweens; the scale tween alone reports completion,
 * through Finish.
 */
#include "platform/UiAnimator.h"

#include <algorithm>
#include <utility>

#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"

namespace {

constexpr float OPEN_DURATION = 0.25f;
constexpr float CLOSE_DURATION = 0.2f;
// One way only: with Yoyo a full pulse out and back takes 1.6.
constexpr float IDLE_DURATION = 0.8f;
constexpr float SHRUNK_SCALE = 0.8f;
constexpr float IDLE_SCALE = 1.04f;

}  // namespace

UiAnimator::UiAnimator()
    : states_{
          {"Open", SHRUNK_SCALE, 1.0f, 0.0f, 1.0f, OPEN_DURATION, Ease::OutBack, 1, LoopType::Restart},
          {"Normal", 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, Ease::Linear, 1, LoopType::Restart},
          {"Close", 1.0f, SHRUNK_SCALE, 1.0f, 0.0f, CLOSE_DURATION, Ease::InQuad, 1, LoopType::Restart},
          {"Idle", 1.0f, IDLE_SCALE, 1.0f, 1.0f, IDLE_DURATION, Ease::InOutSine, -1, LoopType::Yoyo},
      } {}

// Adding a state can move the whole vector, so pointers from FindState must not be kept across
// this call.
void UiAnimator::SetState(State state) {
    auto it =
        std::find_if(states_.begin(), states_.end(), [&](const State& s) { return s.name == state.name; });
    if (it == states_.end()) {
        states_.push_back(std::move(state));
    } else {
        *it = std::move(state);
    }
}

const UiAnimator::State* UiAnimator::FindState(std::string_view name) const {
    auto it = std::find_if(states_.begin(), states_.end(), [&](const State& s) { return s.name == name; });
    return it == states_.end() ? nullptr : &*it;
}

CanvasGroup& UiAnimator::Group() {
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) return *group;
    return *gameObject().AddComponent<CanvasGroup>();
}

void UiAnimator::Stop() {
    engine().scheduler().KillTweens(this);
    playing_ = false;
}

void UiAnimator::Finish(const std::function<void()>& onComplete) {
    // Cleared before the callback, which may call Play and set it again.
    playing_ = false;
    if (onComplete) onComplete();
}

bool UiAnimator::Play(std::string_view name, std::function<void()> onComplete) {
    const State* state = FindState(name);
    // An unknown name leaves the running state alone, as Stop comes later.
    if (state == nullptr) return false;
    Stop();
    current_ = state->name;
    CanvasGroup& group = Group();
    Transform& own = transform();
    if (state->duration <= 0.0f) {
        own.SetLocalScale({state->toScale, state->toScale, 1.0f});
        group.SetAlpha(state->toAlpha);
        Finish(onComplete);
        return true;
    }
    // Needed before the tweens start: the scale tween takes its start from the transform, whereas
    // the alpha tween is given its own.
    own.SetLocalScale({state->fromScale, state->fromScale, 1.0f});
    group.SetAlpha(state->fromAlpha);
    playing_ = true;
    Scheduler& scheduler = engine().scheduler();
    // The setter holds a reference to the group, so the link to the game object has to end this
    // tween with it.
    scheduler
        .TweenFloat(state->fromAlpha, state->toAlpha, state->duration,
                    [&group](float a) { group.SetAlpha(a); })
        .SetEase(state->ease)
        .SetLoops(state->loops, state->loopType)
        .SetLink(gameObject())
        .SetTarget(this);
    scheduler.TweenScale(own, Vector3{state->toScale, state->toScale, 1.0f}, state->duration)
        .SetEase(state->ease)
        .SetLoops(state->loops, state->loopType)
        .SetLink(gameObject())
        .SetTarget(this)
        .OnComplete([this, done = std::move(onComplete)] { Finish(done); });
    return true;
}

void UiAnimator::OnDisable() {
    Stop();
}
