#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Vector2.h"

// Places the active children in cells of one size, row by row from the top-left corner, a fixed number
// of columns wide. The canvas applies it before drawing and hit-testing.
class GridLayout : public Component {
public:
    static constexpr uint8_t OBJECT_MARK = GameObject::MARK_LAYOUT;

    const Vector2& cellSize() const { return cellSize_; }
    void SetCellSize(const Vector2& size) { cellSize_ = size; }
    const Vector2& spacing() const { return spacing_; }
    void SetSpacing(const Vector2& spacing) { spacing_ = spacing; }
    const Vector2& padding() const { return padding_; }
    void SetPadding(const Vector2& padding) { padding_ = padding; }
    int columns() const { return columns_; }
    // At least one.
    void SetColumns(int columns) { columns_ = columns < 1 ? 1 : columns; }

    void Apply();

private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    Vector2 padding_;
    int columns_ = 1;
};
