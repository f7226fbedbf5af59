#pragma once

#include "platform/RectTransform.h"
#include "platform/Ref.h"
#include "platform/UiElement.h"

// A horizontal viewport over a wider content row, scrolled by dragging; content outside it is clipped.
// The content is expected to be anchored and pivoted on its left edge: the strip drives its anchored x
// to minus the scroll offset. A drag that starts on a widget inside the strip becomes a scroll once it
// passes the canvas's drag threshold.
class UiScrollStrip : public UiElement {
public:
    UiScrollStrip() : UiElement(true) {}

    void SetContent(RectTransform* content);
    RectTransform* content() const { return content_.get(); }
    float scroll() const { return scroll_; }
    // Clamped to 0..maxScroll().
    void SetScroll(float offset);
    // How far the content reaches past the viewport, in layout units.
    float maxScroll() const;

    bool ClipsChildren() const override { return true; }
    void OnPointerMove(const PointerEvent& event) override;

private:
    Ref<RectTransform> content_;
    float scroll_ = 0.0f;
};
