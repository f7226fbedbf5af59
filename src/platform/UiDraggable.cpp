/*
 * Remembers the anchored position at the press, offsets it while the pointer moves, and restores
 * it when the drag ends or is cancelled.
 */
#include "platform/UiDraggable.h"

#include "platform/PointerEvent.h"
#include "platform/RectTransform.h"
#include "platform/UiCanvas.h"

void UiDraggable::OnPointerDown(const PointerEvent& /*event*/) {
    restPosition_ = rectTransform().anchoredPosition();
}

void UiDraggable::OnPointerMove(const PointerEvent& event) {
    Vector2 moved = event.position - event.pressPosition;
    if (!dragging_) {
        if (moved.Magnitude() < UiCanvas::DRAG_THRESHOLD) return;
        dragging_ = true;
        onBeginDrag_.Invoke();
    }
    // Offset from the press rather than the last move, so rounding does not build up.
    rectTransform().SetAnchoredPosition(restPosition_ + rectTransform().CanvasToLocalDelta(moved));
}

void UiDraggable::EndDrag(UiDropTarget* target) {
    if (!dragging_) return;
    dragging_ = false;
    // Restored before the signal, so a position set by a listener lasts.
    rectTransform().SetAnchoredPosition(restPosition_);
    onEndDrag_.Invoke(target);
}

void UiDraggable::OnPointerCancel() {
    EndDrag(nullptr);
}
