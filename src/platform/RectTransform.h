#pragma once

#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

// Places a UI element inside its parent's rectangle (or the whole canvas at the top). Anchors and the
// pivot are fractions measured from the top-left corner, y down. The anchored position is the pivot's
// offset from the anchors' reference point, and the size adds to the span between the anchors, so with
// point anchors it is the size itself and with stretched anchors it grows or shrinks the stretched box.
// The scale is the object's transform scale (so tweens can animate it), applied about the pivot and
// multiplied down the tree.
class RectTransform : public Component {
public:
    // Where this rectangle sits: its unscaled rectangle in the parent's layout space, and the mapping
    // from that space to canvas coordinates (canvas = offset + local * scale).
    struct Placement {
        Rect local;
        Vector2 offset;
        Vector2 scale{1.0f, 1.0f};
    };

    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector2& anchoredPosition() const { return anchoredPosition_; }
    const Vector2& size() const { return size_; }
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetAnchor(const Vector2& point) { SetAnchors(point, point); }
    void SetPivot(const Vector2& pivot) { pivot_ = pivot; }
    void SetAnchoredPosition(const Vector2& position) { anchoredPosition_ = position; }
    void SetSize(const Vector2& size) { size_ = size; }
    // Fills the parent exactly.
    void SetStretch();
    float scale() const;
    void SetScale(float scale);

    // In canvas coordinates, scale included.
    Rect rect() const;
    Placement Resolve() const;
    // The canvas rectangle the anchors refer to: the parent's, or the whole canvas.
    Placement ResolveParent() const;
    // Turns a canvas-space movement into the matching change of the anchored position.
    Vector2 CanvasToLocalDelta(const Vector2& delta) const;

private:
    RectTransform* ParentRect() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 size_{100.0f, 100.0f};
};
