#pragma once

#include "platform/Signal.h"
#include "platform/UiElement.h"
#include "platform/Vector2.h"

class UiDropTarget;

// An element the pointer can drag once it has moved past the canvas's drag threshold. It follows the
// pointer while dragged and goes back to where it was when the drag ends; onEndDrag names the drop
// target it was released over, or null, so listeners move things for real.
class UiDraggable : public UiElement {
public:
    UiDraggable() : UiElement(true) {}

    bool dragging() const { return dragging_; }
    Signal<>& onBeginDrag() { return onBeginDrag_; }
    Signal<UiDropTarget*>& onEndDrag() { return onEndDrag_; }

    // Called by the canvas after any drop.
    void EndDrag(UiDropTarget* target);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerMove(const PointerEvent& event) override;
    void OnPointerCancel() override;

private:
    Signal<> onBeginDrag_;
    Signal<UiDropTarget*> onEndDrag_;
    Vector2 restPosition_;
    bool dragging_ = false;
};
