#include "app/StickThumb.h"

#include <cmath>

#include "platform/Input.h"
#include "platform/Time.h"

namespace {

// Until the thumb has pushed a little it takes the hero to cover this many units a second, and it
// forgets old pushes at this rate each frame, so items that change the pace are soon learnt.
constexpr float FIRST_PACE_GUESS = 3.0f;
constexpr float PACE_MEMORY = 0.98f;
// Seconds of pushing along an axis before its pace is trusted.
constexpr float ENOUGH_PUSHING = 0.1f;
// Physics steps at 50 a second against 60 frames, so a single frame without a step is normal; this many
// in a row mean the stick is dead.
constexpr int STUCK_FRAMES = 3;

}  // namespace

void StickThumb::Feel(const Vector2& body, bool nearFence) {
    const float dt = Time::deltaTime();
    const Vector2 step = body - lastBody_;
    lastBody_ = body;
    if (pushing_ == Vector2{} || !(dt > 0.0f)) return;
    stillFrames_ = step == Vector2{} ? stillFrames_ + 1 : 0;
    if (stillFrames_ >= STUCK_FRAMES) {
        stillFrames_ = 0;
        Lift();
        return;
    }
    if (nearFence) return;
    moved_ = moved_ * PACE_MEMORY + Vector2{std::fabs(step.x), std::fabs(step.y)};
    pushed_ = pushed_ * PACE_MEMORY + Vector2{std::fabs(pushing_.x), std::fabs(pushing_.y)} * dt;
}

void StickThumb::Push(const Vector2& stick) {
    if (stick == Vector2{}) {
        Lift();
        return;
    }
    pushing_ = stick;
    if (!down_) {
        input_.InjectPointer(PointerPhase::Down, POINTER_ID, STICK_ORIGIN.x, STICK_ORIGIN.y);
        down_ = true;
    }
    // The canvas grows downward while the world grows upward.
    input_.InjectPointer(PointerPhase::Move, POINTER_ID, STICK_ORIGIN.x + stick.x * STICK_REACH,
                         STICK_ORIGIN.y - stick.y * STICK_REACH);
}

void StickThumb::Lift() {
    pushing_ = {};
    if (!down_) return;
    input_.InjectPointer(PointerPhase::Up, POINTER_ID, STICK_ORIGIN.x, STICK_ORIGIN.y);
    down_ = false;
}

Vector2 StickThumb::Pace() const {
    auto pace = [](float moved, float pushed) {
        return pushed > ENOUGH_PUSHING ? moved / pushed : FIRST_PACE_GUESS;
    };
    return {pace(moved_.x, pushed_.x), pace(moved_.y, pushed_.y)};
}
