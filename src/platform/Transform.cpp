/*
 * Keeps a tree of transforms and derives world placement from local values on demand. Setters
 * store a local value and raise the local version; the world getters go through World(), which
 * rebuilds its cached matrix when that version or the parent's world version has moved on. World
 * setters convert into the parent's space and end in the local setters. Parent and child lists are
 * plain pointers that must agree, so linking goes through AddChild and DetachFromParent.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/GameObject.h"

namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
}

void Transform::SetAsLastSibling() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // The rotation keeps the others in order: A, this, B becomes A, B, this.
    if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    // Hanging a transform under its own descendant would close a loop, and the walks up the parent
    // chain would not end.
    if (newParent != nullptr && newParent->IsChildOf(*this)) return;
    // World values are read before detaching, since they depend on the old parent.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (parent_ != nullptr) parent_->AddChild(*this);
    // Each parent counts its own versions, so the new one may show the number cached from the old
    // one, or 0 as for no parent; raising the local version forces a rebuild.
    LocalChanged();
    if (worldPositionStays) {
        if (parent_ != nullptr) {
            Vector3 ps = parent_->lossyScale();
            // An axis the parent has flattened to 0 cannot be divided back, so the local scale
            // becomes 0 there.
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            localScale_ = worldScale;
        }
        // The scale above was written without its setter; the setters here raise the local version
        // for it too.
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
    // The owner is told last, when links and local values are final.
    owner_.OnParentChanged();
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

void Transform::AddChild(Transform& child) {
    if (children_.capacity() == 0) children_.reserve(FIRST_CHILDREN_ROOM);
    children_.push_back(&child);
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    LocalChanged();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    LocalChanged();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    LocalChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    LocalChanged();
}

const Transform::Affine& Transform::World() const {
    // The parent is brought up to date first, so its world version says whether this cache still holds.
    const Affine* parentWorld = parent_ != nullptr ? &parent_->World() : nullptr;
    uint32_t parentVersion = parent_ != nullptr ? parent_->worldVersion_ : 0;
    // A new transform passes this check with all versions at 0, which is right because its default
    // cache is the identity its default local values describe.
    if (worldLocalVersion_ == localVersion_ && worldParentVersion_ == parentVersion) return world_;
    float rad = localRotation_ * DEG_TO_RAD;
    // Nearly every transform is unrotated, and its sine is the angle itself, signed zero included.
    float cs = rad == 0.0f ? 1.0f : std::cos(rad);
    float sn = rad == 0.0f ? rad : std::sin(rad);
    Affine local;
    local.a = cs * localScale_.x;
    local.b = sn * localScale_.x;
    local.c = -sn * localScale_.y;
    local.d = cs * localScale_.y;
    local.tx = localPosition_.x;
    local.ty = localPosition_.y;
    local.tz = localPosition_.z;
    local.rotation = localRotation_;
    local.scale = localScale_;
    if (parentWorld == nullptr) {
        world_ = local;
    } else {
        const Affine& p = *parentWorld;
        world_.a = p.a * local.a + p.c * local.b;
        world_.b = p.b * local.a + p.d * local.b;
        world_.c = p.a * local.c + p.c * local.d;
        world_.d = p.b * local.c + p.d * local.d;
        // For a parent at (10, 0), turned 90 degrees and scaled by 2, a = 0, b = 2, c = -2 and d =
        // 0, so local (1, 0) lands at (10, 2).
        world_.tx = p.a * local.tx + p.c * local.ty + p.tx;
        world_.ty = p.b * local.tx + p.d * local.ty + p.ty;
        world_.tz = p.tz + local.tz * p.scale.z;
        world_.rotation = p.rotation + local.rotation;
        // Scales multiply per axis and ignore any skew from a rotated child under an uneven scale;
        // only the matrix carries that.
        world_.scale = {p.scale.x * local.scale.x, p.scale.y * local.scale.y, p.scale.z * local.scale.z};
    }
    world_.plainTranslation = world_.rotation == 0 && world_.a == 1 && world_.b == 0 && world_.c == 0 &&
                              world_.d == 1 && world_.scale == Vector3{1, 1, 1};
    worldLocalVersion_ = localVersion_;
    worldParentVersion_ = parentVersion;
    // Children compare this number on their next read, so it must rise with every rebuild.
    ++worldVersion_;
    return world_;
}

Vector3 Transform::position() const {
    const Affine& w = World();
    return {w.tx, w.ty, w.tz};
}

float Transform::rotation() const { return World().rotation; }

Vector3 Transform::lossyScale() const { return World().scale; }

void Transform::SetPosition(const Vector3& world) {
    if (parent_ == nullptr) {
        SetLocalPosition(world);
        return;
    }
    SetLocalPosition(parent_->InverseTransformPoint(world));
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ == nullptr ? worldDegrees : worldDegrees - parent_->rotation());
}

Vector3 Transform::right() const {
    float rad = rotation() * DEG_TO_RAD;
    // Built from the rotation alone, so a negative scale does not flip the direction.
    return {std::cos(rad), std::sin(rad), 0.0f};
}

Vector3 Transform::up() const {
    float rad = rotation() * DEG_TO_RAD;
    return {-std::sin(rad), std::cos(rad), 0.0f};
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Affine& w = World();
    return {w.a * local.x + w.c * local.y + w.tx, w.b * local.x + w.d * local.y + w.ty,
            w.tz + local.z * w.scale.z};
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Affine& w = World();
    float det = w.a * w.d - w.b * w.c;
    // A flattened matrix has no inverse; SetPosition under such a parent therefore puts the child
    // at local zero.
    if (std::fabs(det) < 1e-12f) return {0.0f, 0.0f, 0.0f};
    float dx = world.x - w.tx;
    float dy = world.y - w.ty;
    float z = w.scale.z != 0.0f ? (world.z - w.tz) / w.scale.z : 0.0f;
    // Undoes TransformPoint: in the example in World(), det is 4 and world (10, 2) gives dx = 0,
    // dy = 2, hence local (1, 0).
    return {(w.d * dx - w.c * dy) / det, (-w.b * dx + w.a * dy) / det, z};
}
