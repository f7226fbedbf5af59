/*
 * Moves one value over time on a transform, a colour target or through a setter function. An Init
 * method resets the object and stores target and end value; the setters then adjust it. Step
 * counts down the delay, has Begin capture the start value on the first step past it, advances
 * elapsed_ and hands a progress from 0 to 1 to Apply, which eases it and writes the result.
 * ApplyFinal takes the same route straight to the end state. Neither tests TargetAlive() nor runs
 * the update and complete callbacks; both are left to the caller.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/AnimationCurve.h"
#include "platform/ColorTarget.h"
#include "platform/Easing.h"
#include "platform/GameObject.h"
#include "platform/Prefetch.h"
#include "platform/Transform.h"

namespace {

// Weighted sums rather than from + (to - from) * t: exact at both ends, so a finished tween rests on
// its end value to the last bit.
double Mix(double from, double to, float t) {
    return from * (1.0 - t) + to * t;
}

Vector3 Mix(const Vector3& from, const Vector3& to, float t) {
    return from * (1.0f - t) + to * t;
}

Color Mix(const Color& from, const Color& to, float t) {
    float s = 1.0f - t;
    return {from.r * s + to.r * t, from.g * s + to.g * t, from.b * s + to.b * t, from.a * s + to.a * t};
}

Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
    float u2 = u * u;
    float u3 = u2 * u;
    // Gives p1 at u = 0 and p2 at u = 1, so the curve runs through its points; p0 and p3 only bend
    // it.
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

float ColorDistance(const Color& a, const Color& b) {
    float dr = a.r - b.r;
    float dg = a.g - b.g;
    float db = a.b - b.b;
    float da = a.a - b.a;
    return std::sqrt(dr * dr + dg * dg + db * db + da * da);
}

}  // namespace

// Leaves callbacks, setters and path_ alone. Clear drops those; without it an earlier tween's
// onUpdate_ and onComplete_ would carry over to the next one.
void Tween::Reset(Kind kind, float duration) {
    kind_ = kind;
    mode_ = TimeMode::Scaled;
    ease_ = DEFAULT_EASE;
    loopType_ = LoopType::Restart;
    speedBased_ = false;
    started_ = false;
    loops_ = 1;
    loopsDone_ = 0;
    duration_ = std::max(0.0f, duration);
    delayLeft_ = 0.0;
    elapsed_ = 0.0;
    curve_ = nullptr;
    key_ = nullptr;
    link_ = nullptr;
    linkDestroyed_ = false;
    transform_ = nullptr;
    colorTarget_ = nullptr;
}

void Tween::LinkTo(Transform& target) {
    transform_ = &target;
    key_ = &target;
    SetLink(target.gameObject());
}

void Tween::InitTransform(Kind kind, Transform& target, const Vector3& to, float duration) {
    Reset(kind, duration);
    LinkTo(target);
    toVector_ = to;
}

void Tween::InitRotation(Kind kind, Transform& target, float toDegrees, float duration) {
    Reset(kind, duration);
    LinkTo(target);
    toValue_ = toDegrees;
}

void Tween::InitColor(ColorTarget& target, const Color& to, float duration) {
    Reset(Kind::Color, duration);
    colorTarget_ = &target;
    key_ = &target;
    if (const GameObject* owner = target.ColorOwner()) SetLink(*owner);
    toColor_ = to;
}

void Tween::InitAlpha(ColorTarget& target, float to, float duration) {
    InitColor(target, Color{}, duration);
    kind_ = Kind::Alpha;
    toValue_ = to;
}

void Tween::InitFloat(float from, float to, float duration, std::function<void(float)> setter) {
    Reset(Kind::Float, duration);
    fromValue_ = from;
    toValue_ = to;
    floatSetter_ = std::move(setter);
}

void Tween::InitInt(int from, int to, float duration, std::function<void(int)> setter) {
    Reset(Kind::Int, duration);
    fromValue_ = from;
    toValue_ = to;
    intSetter_ = std::move(setter);
}

void Tween::InitPath(Transform& target, std::span<const Vector3> waypoints, PathType type, float duration) {
    Reset(Kind::Path, duration);
    LinkTo(target);
    pathType_ = type;
    // The first point becomes the start position once the tween starts.
    path_.assign(1, Vector3{});
    path_.insert(path_.end(), waypoints.begin(), waypoints.end());
}

void Tween::InitJump(Transform& target, const Vector3& to, float power, int jumps, float duration) {
    Reset(Kind::Jump, duration);
    LinkTo(target);
    toVector_ = to;
    jumpPower_ = power;
    jumpCount_ = std::max(1, jumps);
}

void Tween::SetEase(Ease ease) {
    ease_ = ease;
    // Eased prefers a curve whenever one is set, so it has to go for the named ease to count.
    curve_ = nullptr;
}

void Tween::SetEase(const AnimationCurve& curve) {
    curve_ = &curve;
}

void Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops == -1 ? -1 : std::max(1, loops);
    loopType_ = type;
}

void Tween::SetDelay(float seconds) {
    delayLeft_ = std::max(0.0f, seconds);
}

void Tween::SetLink(const GameObject& owner) {
    link_ = &owner;
    linkDestroyed_ = owner.destroyed();
}

void Tween::PrefetchStep() const {
    // The range starts at the object itself, so the member order decides what it covers; path_,
    // pathLengths_ and intSetter_ are declared after jumpPower_.
    PrefetchUpTo(this, &jumpPower_);
}

void Tween::NotifyComplete() const {
    if (onComplete_) onComplete_();
}

void Tween::Clear() {
    floatSetter_ = nullptr;
    intSetter_ = nullptr;
    onUpdate_ = nullptr;
    onComplete_ = nullptr;
    path_.clear();
}

Tween::Progress Tween::Step(float scaledDelta, float realDelta) {
    double delta = mode_ == TimeMode::Real ? realDelta : scaledDelta;
    if (delayLeft_ > 0.0) {
        delayLeft_ -= delta;
        if (delayLeft_ > TIME_TOLERANCE) return Progress::Waiting;
        // What the frame has left after the delay goes into the tween: 0.1 of delay and a step of
        // 0.25 start it 0.15 in.
        delta = std::max(0.0, -delayLeft_);
        delayLeft_ = 0.0;
    }
    if (!started_) Begin();
    elapsed_ += delta;
    // One long step may cover several loops: with duration 0.25, three loops and a step of 0.6,
    // elapsed_ drops to 0.35, then 0.1, so the third loop stands at 0.4. The tolerance ends a loop
    // whose summed steps fall just short through rounding.
    while (elapsed_ >= duration_ - TIME_TOLERANCE) {
        ++loopsDone_;
        if (loops_ != -1 && loopsDone_ >= loops_) {
            // Taken from the loop settings, not from elapsed_, so the end value does not depend on
            // how far the last step overshot.
            Apply(FinalProgress());
            return Progress::Finished;
        }
        elapsed_ = std::max(0.0, elapsed_ - duration_);
        // An endless zero-length tween would never leave this loop.
        if (duration_ <= TIME_TOLERANCE) break;
    }
    Apply(LoopProgress());
    return Progress::Running;
}

void Tween::ApplyFinal() {
    if (!started_) Begin();
    Apply(FinalProgress());
}

void Tween::Begin() {
    started_ = true;
    switch (kind_) {
        case Kind::Move:
        case Kind::Jump:
            fromVector_ = transform_->position();
            break;
        case Kind::LocalMove:
            fromVector_ = transform_->localPosition();
            break;
        case Kind::Rotate:
            fromValue_ = transform_->rotation();
            break;
        case Kind::LocalRotate:
            fromValue_ = transform_->localRotation();
            break;
        case Kind::Scale:
            fromVector_ = transform_->localScale();
            break;
        case Kind::Color:
            fromColor_ = colorTarget_->GetColor();
            break;
        case Kind::Alpha:
            fromValue_ = colorTarget_->GetColor().a;
            break;
        case Kind::Path:
            // Has to come before the lengths, since the first segment starts at this point.
            path_.front() = transform_->position();
            BuildPathLengths();
            break;
        case Kind::Float:
        case Kind::Int:
            break;
    }
    // Until now a speed-based tween kept its speed in duration_.
    if (speedBased_) duration_ = duration_ > 0.0 ? Distance() / duration_ : 0.0;
}

void Tween::BuildPathLengths() {
    pathLengths_.assign(1, 0.0f);
    for (size_t i = 1; i < path_.size(); ++i) {
        pathLengths_.push_back(pathLengths_.back() + Vector3::Distance(path_[i - 1], path_[i]));
    }
}

// Valid only after Begin has captured the start value or built the path lengths. A move over 20
// units at speed 5 gets a duration of 4 from it.
double Tween::Distance() const {
    switch (kind_) {
        case Kind::Move:
        case Kind::LocalMove:
        case Kind::Scale:
        case Kind::Jump:
            return Vector3::Distance(fromVector_, toVector_);
        case Kind::Color:
            return ColorDistance(fromColor_, toColor_);
        case Kind::Path:
            return pathLengths_.back();
        case Kind::Rotate:
        case Kind::LocalRotate:
        case Kind::Alpha:
        case Kind::Float:
        case Kind::Int:
            break;
    }
    return std::fabs(toValue_ - fromValue_);
}

// A zero duration counts as fully played. In Yoyo the second loop and every other one after it run
// backwards: 0.3 into it gives 0.7, eased afterwards, so the way back retraces the same values.
double Tween::LoopProgress() const {
    double t = duration_ > 0.0 ? std::clamp(elapsed_ / duration_, 0.0, 1.0) : 1.0;
    bool backwards = loopType_ == LoopType::Yoyo && loopsDone_ % 2 == 1;
    return backwards ? 1.0 - t : t;
}

// The last loop, counted from 0, decides: Yoyo with two loops ends back at the start, with three
// at the end value. An endless tween uses the loop it is in.
double Tween::FinalProgress() const {
    int lastLoop = loops_ == -1 ? loopsDone_ : loops_ - 1;
    return loopType_ == LoopType::Yoyo && lastLoop % 2 == 1 ? 0.0 : 1.0;
}

float Tween::Eased(double progress) const {
    auto t = static_cast<float>(progress);
    if (curve_ == nullptr) return Easing::Evaluate(ease_, t);
    // Stretches progress over the curve's own time span: from 2 to 6, a progress of 0.25 reads it
    // at 3. A curve whose last value is 0.5 therefore leaves the target halfway.
    return curve_->Evaluate(curve_->startTime() + t * (curve_->endTime() - curve_->startTime()));
}

void Tween::Apply(double progress) {
    float e = Eased(progress);
    switch (kind_) {
        case Kind::Move:
            transform_->SetPosition(Mix(fromVector_, toVector_, e));
            break;
        case Kind::LocalMove:
            transform_->SetLocalPosition(Mix(fromVector_, toVector_, e));
            break;
        case Kind::Rotate:
            // Plain numbers with no wrapping: 350 to 10 turns back through 180 rather than on
            // through 360.
            transform_->SetRotation(static_cast<float>(Mix(fromValue_, toValue_, e)));
            break;
        case Kind::LocalRotate:
            transform_->SetLocalRotation(static_cast<float>(Mix(fromValue_, toValue_, e)));
            break;
        case Kind::Scale:
            transform_->SetLocalScale(Mix(fromVector_, toVector_, e));
            break;
        case Kind::Color:
            colorTarget_->SetColor(Mix(fromColor_, toColor_, e));
            break;
        case Kind::Alpha:
            // Reads the colour afresh, so changes made to r, g and b meanwhile are kept.
            colorTarget_->SetColor(
                colorTarget_->GetColor().WithAlpha(static_cast<float>(Mix(fromValue_, toValue_, e))));
            break;
        case Kind::Float:
            if (floatSetter_) floatSetter_(static_cast<float>(Mix(fromValue_, toValue_, e)));
            break;
        case Kind::Int:
            if (intSetter_) intSetter_(static_cast<int>(std::lround(Mix(fromValue_, toValue_, e))));
            break;
        case Kind::Path:
            transform_->SetPosition(PathPoint(e));
            break;
        case Kind::Jump:
            transform_->SetPosition(JumpPoint(e));
            break;
    }
}

Vector3 Tween::PathPoint(float progress) const {
    float total = pathLengths_.back();
    // Eases that overshoot stop at the path's ends. A path with no waypoints has no length and
    // returns here too, so at least two points exist below.
    if (progress >= 1.0f || total <= 0.0f) return path_.back();
    if (progress <= 0.0f) return path_.front();
    float s = progress * total;
    auto after = std::upper_bound(pathLengths_.begin(), pathLengths_.end(), s);
    size_t last = path_.size() - 2;
    // With lengths 0, 3, 7 and progress 0.5, s is 3.5; the first larger entry is number 2, so
    // segment 1 is used with u = 0.5 / 4 = 0.125. The upper cap covers s rounding up to the total.
    size_t i = std::min(static_cast<size_t>(std::max<ptrdiff_t>(after - pathLengths_.begin() - 1, 0)), last);
    float segment = pathLengths_[i + 1] - pathLengths_[i];
    float u = segment > 0.0f ? (s - pathLengths_[i]) / segment : 1.0f;
    if (pathType_ == PathType::Linear) return Mix(path_[i], path_[i + 1], u);
    const Vector3& before = path_[i == 0 ? 0 : i - 1];
    const Vector3& beyond = path_[std::min(i + 2, path_.size() - 1)];
    return CatmullRom(before, path_[i], path_[i + 1], beyond, u);
}

Vector3 Tween::JumpPoint(float progress) const {
    Vector3 point = Mix(fromVector_, toVector_, progress);
    float hops = progress * static_cast<float>(jumpCount_);
    // How much of the current jump is done: with two jumps, progress 0.25 gives 0.5, the first
    // peak. At progress 1 it is 0, so the target lands on toVector_.
    float phase = hops - std::floor(hops);
    // One parabola per jump, peaking at the jump power halfway through it.
    point.y += jumpPower_ * 4.0f * phase * (1.0f - phase);
    return point;
}
