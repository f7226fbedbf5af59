#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Rect.h"

class CanvasPainter;
class RectTransform;
class UiCanvas;
struct PointerEvent;

// Base of every widget. Adds a RectTransform to its object when there is none. Pointer callbacks come
// from the canvas: a Down on the top-most raycast target under the pointer, then that pointer's moves
// and its Up (with whether it ended inside the element), or a Cancel when a scroll strip takes over.
class UiElement : public Component {
public:
    void Awake() final;

    // Found or added on first use, so it also works while a template is still being built.
    RectTransform& rectTransform() const;
    Rect rect() const;
    // Object names from below the canvas root down to this element, e.g. "UIEndDay/ShopSlot2/btnBuy".
    std::string path() const;
    UiCanvas* canvas() const;

    // Whether the element takes pointer downs (and so keeps them from the world).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    // Whether a pointer down reaches the callbacks; a target that refuses still swallows the pointer.
    virtual bool AcceptsPointer() const { return true; }
    // Children draw and hit-test only inside this element's rectangle.
    virtual bool ClipsChildren() const { return false; }

    // alpha is the combined canvas-group alpha.
    virtual void Draw(CanvasPainter& /*painter*/, const Rect& /*area*/, float /*alpha*/) {}
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerMove(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/, bool /*inside*/) {}
    virtual void OnPointerCancel() {}

protected:
    explicit UiElement(bool raycastTarget = false) : raycastTarget_(raycastTarget) {}

private:
    mutable RectTransform* rect_ = nullptr;
    bool raycastTarget_;
};
