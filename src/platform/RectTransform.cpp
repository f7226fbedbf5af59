/*
 * Works out UI placement on demand by walking up the transform tree. Resolve asks ResolveParent
 * for the enclosing area, which recurses through the parent's Resolve until an object has no
 * parent rectangle and the canvas is used instead. Nothing is cached, so a change to an ancestor
 * shows in the next call, and the cost grows with depth.
 */
#include "platform/RectTransform.h"

#include "platform/CanvasFit.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
}

void RectTransform::SetStretch() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    anchoredPosition_ = {};
    size_ = {};
}

float RectTransform::scale() const {
    // Reads x alone, which stands for both axes only while the scale was set through SetScale.
    return transform().localScale().x;
}

void RectTransform::SetScale(float scale) {
    transform().SetLocalScale({scale, scale, 1.0f});
}

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = transform().parent();
    return parent == nullptr ? nullptr : parent->gameObject().GetComponent<RectTransform>();
}

RectTransform::Placement RectTransform::ResolveParent() const {
    if (RectTransform* parent = ParentRect()) return parent->Resolve();
    return Placement{Rect(0.0f, 0.0f, CanvasFit::CANVAS_WIDTH, CanvasFit::CANVAS_HEIGHT), {}, {1.0f, 1.0f}};
}

RectTransform::Placement RectTransform::Resolve() const {
    Placement parent = ResolveParent();
    const Rect& area = parent.local;
    Vector2 lo{area.x + anchorMin_.x * area.width, area.y + anchorMin_.y * area.height};
    Vector2 hi{area.x + anchorMax_.x * area.width, area.y + anchorMax_.y * area.height};
    // With anchors 0 and 1 in an area 200 wide, a size_.x of -20 gives a width of 180.
    Vector2 size = hi - lo + size_;
    Vector2 pivotPoint{lo.x + (hi.x - lo.x) * pivot_.x + anchoredPosition_.x,
                       lo.y + (hi.y - lo.y) * pivot_.y + anchoredPosition_.y};
    Vector3 own = transform().localScale();
    Placement out;
    out.local = Rect(pivotPoint.x - pivot_.x * size.x, pivotPoint.y - pivot_.y * size.y, size.x, size.y);
    out.scale = {parent.scale.x * own.x, parent.scale.y * own.y};
    // Keeps the pivot in place under scaling. With an unscaled parent at offset 0, pivotPoint.x
    // 100 and own.x 2, the offset is -100, and 100 maps back to -100 + 100 * 2 = 100.
    out.offset = {parent.offset.x + parent.scale.x * pivotPoint.x * (1.0f - own.x),
                  parent.offset.y + parent.scale.y * pivotPoint.y * (1.0f - own.y)};
    return out;
}

Rect RectTransform::rect() const {
    Placement p = Resolve();
    return Rect(p.offset.x + p.local.x * p.scale.x, p.offset.y + p.local.y * p.scale.y,
                p.local.width * p.scale.x, p.local.height * p.scale.y);
}

Vector2 RectTransform::CanvasToLocalDelta(const Vector2& delta) const {
    // Uses the parent's scale, not this object's own, because the anchored position lives in the
    // parent's layout space. An axis scaled to zero yields no movement instead of a division by
    // zero.
    Vector2 scale = ResolveParent().scale;
    return {scale.x != 0.0f ? delta.x / scale.x : 0.0f, scale.y != 0.0f ? delta.y / scale.y : 0.0f};
}
