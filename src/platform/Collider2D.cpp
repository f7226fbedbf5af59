/*
 * Ties a collider's live state to its registration with the world's Physics2D, and marks the
 * physics stale when the shape of a registered collider changes.
 */
#include "platform/Collider2D.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"

void Collider2D::SetOffset(const Vector2& value) {
    offset_ = value;
    ShapeChanged();
}

int Collider2D::layer() const {
    return gameObject().layer();
}

void Collider2D::OnEnable() {
    engine().physics().Register(*this);
}

void Collider2D::OnDisable() {
    engine().physics().Unregister(*this);
}

void Collider2D::ShapeChanged() {
    if (registered()) engine().physics().MarkStale();
}
