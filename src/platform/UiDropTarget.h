#pragma once

#include "platform/Signal.h"
#include "platform/UiElement.h"

class UiDraggable;

// A place a dragged element can be dropped on. The canvas reports the top-most target under a dragged
// pointer: enter when it starts hovering, exit when it leaves, and on release a drop followed by an
// exit. Targets do not take pointer downs unless made raycast targets.
class UiDropTarget : public UiElement {
public:
    Signal<UiDraggable&>& onDragEnter() { return onDragEnter_; }
    Signal<UiDraggable&>& onDragExit() { return onDragExit_; }
    Signal<UiDraggable&>& onDrop() { return onDrop_; }

private:
    Signal<UiDraggable&> onDragEnter_;
    Signal<UiDraggable&> onDragExit_;
    Signal<UiDraggable&> onDrop_;
};
