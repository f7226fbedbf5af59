#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Prefetch.h"
#include "platform/Vector3.h"

class GameObject;

// Position, rotation about z (degrees) and scale, relative to an optional parent. World values are
// cached and recomputed lazily. A change touches only the transform itself: each cached world value
// remembers the local version and the parent's world version it was computed from, and a reader
// checks those up the parent chain.
class Transform {
public:
    // Room for this many children comes with the first one: an object that now and then carries
    // short-lived children (a burning, slowed enemy with its effects) takes them without growing the
    // list in mid-fight.
    static constexpr size_t FIRST_CHILDREN_ROOM = 8;

    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }

    // With worldPositionStays the object keeps its world placement; otherwise its local values stay.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // Moves this to the end of its parent's children, which draw last (on top) in a canvas.
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;

    const Vector3& localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(const Vector3& s);

    Vector3 position() const;
    float rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& world);
    void SetRotation(float worldDegrees);

    Vector3 right() const;
    Vector3 up() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // True when the world placement is a plain translation: no rotation and a scale of exactly 1.
    bool IsPlainTranslation() const { return World().plainTranslation; }
    // Asks for the memory a world getter or setter of this transform reads.
    void Prefetch() const {
        PrefetchUpTo(this, &children_);
    }

private:
    friend class Scene;
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1;  // column-major 2x2: x' = a*x + c*y, y' = b*x + d*y
        float tx = 0, ty = 0, tz = 0;
        float rotation = 0;
        Vector3 scale{1, 1, 1};
        bool plainTranslation = true;
    };

    const Affine& World() const;
    void LocalChanged() { ++localVersion_; }
    void DetachFromParent();
    void AddChild(Transform& child);

    // Reading or moving a world value reads everything but the children, which come last.
    GameObject& owner_;
    Transform* parent_ = nullptr;
    uint32_t localVersion_ = 0;
    mutable uint32_t worldVersion_ = 0;
    mutable uint32_t worldLocalVersion_ = 0;
    mutable uint32_t worldParentVersion_ = 0;
    Vector3 localPosition_{};
    float localRotation_ = 0.0f;
    Vector3 localScale_{1, 1, 1};
    mutable Affine world_{};
    std::vector<Transform*> children_;
};
