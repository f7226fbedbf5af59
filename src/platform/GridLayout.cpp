/*
 * Places active children that have a RectTransform in a grid, row by row in child order,
 * overwriting their anchor, pivot, size and position.
 */
#include "platform/GridLayout.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"

void GridLayout::Apply() {
    int index = 0;
    for (Transform* child : transform().children()) {
        GameObject& go = child->gameObject();
        auto* rect = go.GetComponent<RectTransform>();
        if (rect == nullptr || !go.activeSelf()) continue;
        // Skipped children leave no hole. With 3 columns, index 4 lands in column 1, row 1.
        int column = index % columns_;
        int row = index / columns_;
        ++index;
        rect->SetAnchor({0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetSize(cellSize_);
        rect->SetAnchoredPosition({padding_.x + static_cast<float>(column) * (cellSize_.x + spacing_.x),
                                   padding_.y + static_cast<float>(row) * (cellSize_.y + spacing_.y)});
    }
}
