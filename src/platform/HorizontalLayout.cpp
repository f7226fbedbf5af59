/*
 * Steps a running x through the children, pins each active one that has a RectTransform by its
 * top-left corner, and keeps the resulting row width.
 */
#include "platform/HorizontalLayout.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"

void HorizontalLayout::Apply() {
    float x = padding_.x;
    bool first = true;
    for (Transform* child : transform().children()) {
        GameObject& go = child->gameObject();
        auto* rect = go.GetComponent<RectTransform>();
        if (rect == nullptr || !go.activeSelf()) continue;
        // Spacing precedes every placed child but the first, so skipped children leave no gap.
        if (!first) x += spacing_;
        first = false;
        rect->SetAnchor({0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetAnchoredPosition({x, padding_.y});
        x += rect->size().x;
    }
    contentWidth_ = x + padding_.x;
    if (!resizeToContent_) return;
    if (auto* own = gameObject().GetComponent<RectTransform>()) own->SetSize({contentWidth_, own->size().y});
}
