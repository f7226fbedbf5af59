#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"

class WorldRenderer;

// Makes every renderer on this object and below it sort as one unit, placed by the group's layer and
// order (the renderers' own values then order them among themselves). A renderer finds its group when
// either of them is enabled; moving a renderer under another group takes effect at its next enable.
class SortingGroup : public Component {
public:
    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    uint64_t serial() const { return serial_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshMembers();

    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    uint64_t serial_ = 0;
    std::vector<WorldRenderer*> scratch_;
};
