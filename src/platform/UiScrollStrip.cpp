/*
 * Keeps one scroll offset within the content's overhang and mirrors it into the content's anchored
 * x; drags and content changes both go through SetScroll.
 */
#include "platform/UiScrollStrip.h"

#include <algorithm>

#include "platform/PointerEvent.h"

void UiScrollStrip::SetContent(RectTransform* content) {
    content_.Reset(content);
    // Fits the old offset to the new content's range.
    SetScroll(scroll_);
}

float UiScrollStrip::maxScroll() const {
    RectTransform* content = content_.get();
    if (content == nullptr) return 0.0f;
    return std::max(0.0f, content->Resolve().local.width - rectTransform().Resolve().local.width);
}

void UiScrollStrip::SetScroll(float offset) {
    scroll_ = std::clamp(offset, 0.0f, maxScroll());
    if (RectTransform* content = content_.get()) {
        content->SetAnchoredPosition({-scroll_, content->anchoredPosition().y});
    }
}

void UiScrollStrip::OnPointerMove(const PointerEvent& event) {
    RectTransform* content = content_.get();
    if (content == nullptr) return;
    // Subtracting makes the content follow the pointer: a local drag of -10 raises the scroll by
    // 10.
    SetScroll(scroll_ - content->CanvasToLocalDelta(event.delta).x);
}
