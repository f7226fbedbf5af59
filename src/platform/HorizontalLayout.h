#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Vector2.h"

// Lines up the active children left to right from the top-left corner, each at its own size, with
// padding around and spacing between. The canvas applies it before drawing and hit-testing. With
// resizeToContent the object's own width follows the row (point anchors on x).
class HorizontalLayout : public Component {
public:
    static constexpr uint8_t OBJECT_MARK = GameObject::MARK_LAYOUT;

    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    const Vector2& padding() const { return padding_; }
    void SetPadding(const Vector2& padding) { padding_ = padding; }
    bool resizeToContent() const { return resizeToContent_; }
    void SetResizeToContent(bool value) { resizeToContent_ = value; }
    // Width of the row including padding, as of the last Apply.
    float contentWidth() const { return contentWidth_; }

    void Apply();

private:
    float spacing_ = 0.0f;
    Vector2 padding_;
    bool resizeToContent_ = false;
    float contentWidth_ = 0.0f;
};
