#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/Color.h"
#include "platform/Ease.h"
#include "platform/LoopType.h"
#include "platform/PathType.h"
#include "platform/TimeMode.h"
#include "platform/Vector3.h"

class AnimationCurve;
class ColorTarget;
class GameObject;
class Transform;

// One pooled tween of the scheduler: what it animates, how, and how far it has got. Start values are
// read from the target when the tween starts (after its delay), so a tween created on a moving object
// begins where the object is by then.
class Tween {
public:
    enum class Kind : uint8_t {
        Move,
        LocalMove,
        Rotate,
        LocalRotate,
        Scale,
        Color,
        Alpha,
        Float,
        Int,
        Path,
        Jump
    };
    enum class Progress : uint8_t { Waiting, Running, Finished };

    static constexpr Ease DEFAULT_EASE = Ease::OutQuad;

    void InitTransform(Kind kind, Transform& target, const Vector3& to, float duration);
    void InitRotation(Kind kind, Transform& target, float toDegrees, float duration);
    void InitColor(ColorTarget& target, const Color& to, float duration);
    void InitAlpha(ColorTarget& target, float to, float duration);
    void InitFloat(float from, float to, float duration, std::function<void(float)> setter);
    void InitInt(int from, int to, float duration, std::function<void(int)> setter);
    void InitPath(Transform& target, std::span<const Vector3> waypoints, PathType type, float duration);
    void InitJump(Transform& target, const Vector3& to, float power, int jumps, float duration);

    void SetEase(Ease ease);
    // The curve is not copied: it must outlive the tween, as authored curves outlive their users.
    void SetEase(const AnimationCurve& curve);
    // Non-positive counts other than -1 mean once; -1 loops until killed.
    void SetLoops(int loops, LoopType type);
    void SetMode(TimeMode mode) { mode_ = mode; }
    void SetDelay(float seconds);
    // Read when the tween starts: the duration then counts as units (distance, degrees, value) per second.
    void SetSpeedBased(bool speedBased) { speedBased_ = speedBased; }
    void SetKey(const void* key) { key_ = key; }
    void SetLink(const GameObject& owner);
    void SetOnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); }
    void SetOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

    // Advances by one frame and writes the target.
    Progress Step(float scaledDelta, float realDelta);
    // Writes the state the last loop ends in, starting the tween first if its delay still runs.
    void ApplyFinal();
    // False once the object the target belongs to is destroyed; such a tween must not touch it.
    bool TargetAlive() const { return !linkDestroyed_; }
    // The object whose destruction ends the tween, if any; its scheduler reports that destruction.
    const GameObject* link() const { return link_; }
    void MarkLinkDestroyed() { linkDestroyed_ = true; }
    const void* key() const { return key_; }
    void NotifyUpdate() const {
        if (onUpdate_) onUpdate_();
    }
    void NotifyComplete() const;
    // Asks for the memory a step reads, for every kind but paths and jumps.
    void PrefetchStep() const;
    void Clear();

private:
    void Reset(Kind kind, float duration);
    void LinkTo(Transform& target);
    void Begin();
    void BuildPathLengths();
    double Distance() const;
    double LoopProgress() const;
    double FinalProgress() const;
    float Eased(double progress) const;
    void Apply(double progress);
    Vector3 PathPoint(float progress) const;
    Vector3 JumpPoint(float progress) const;

    // What every frame's step of a transform tween reads comes first, so that a pass over many tweens
    // touches few cache lines.
    TimeMode mode_ = TimeMode::Scaled;
    LoopType loopType_ = LoopType::Restart;
    Kind kind_ = Kind::Float;
    Ease ease_ = DEFAULT_EASE;
    bool started_ = false;
    bool linkDestroyed_ = false;
    int loops_ = 1;
    int loopsDone_ = 0;
    double duration_ = 0.0;
    double delayLeft_ = 0.0;
    double elapsed_ = 0.0;
    const AnimationCurve* curve_ = nullptr;
    Transform* transform_ = nullptr;
    Vector3 fromVector_{};
    Vector3 toVector_{};
    std::function<void()> onUpdate_;
    // Then what a value tween's step reads.
    double fromValue_ = 0.0;
    double toValue_ = 0.0;
    std::function<void(float)> floatSetter_;
    ColorTarget* colorTarget_ = nullptr;
    PathType pathType_ = PathType::Linear;
    bool speedBased_ = false;
    Color fromColor_{};
    Color toColor_{};
    float jumpPower_ = 0.0f;
    int jumpCount_ = 1;
    const void* key_ = nullptr;
    const GameObject* link_ = nullptr;
    std::vector<Vector3> path_;
    std::vector<float> pathLengths_;
    std::function<void(int)> intSetter_;
    std::function<void()> onComplete_;
};
