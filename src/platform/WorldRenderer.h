#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Ref.h"

class Camera;
class CanvasPainter;
class SortingGroup;

// Base of everything drawn in the world. Enabled renderers are listed by the engine's Renderer, which
// draws those touching the camera's view ordered by sorting layer, then order in layer, then creation.
// Inside a SortingGroup the group's layer and order place the whole group and the renderer's own
// values order it within the group.
class WorldRenderer : public Component {
public:
    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    uint64_t serial() const { return serial_; }
    // The enabled group this renderer sorts within, or null.
    SortingGroup* sortingGroup() const;

    // The world box that must meet the camera's view for Draw to run; false when there is nothing to draw.
    virtual bool GetBounds(Rect& worldBox) const = 0;
    virtual void Draw(CanvasPainter& painter, const Camera& camera) = 0;

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;

protected:
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}
    // Renderers that move by themselves (particles, trails) advance here once per drawn frame, before
    // culling, by the scaled frame time. Headless nothing is drawn, so they cost nothing.
    virtual void Animate(float /*deltaTime*/) {}
    void SetAnimates(bool animates) { animates_ = animates; }

private:
    friend class Renderer;
    friend class SortingGroup;
    // Finds the nearest enabled group on this object or above it.
    void ResolveGroup();

    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    uint64_t serial_ = 0;
    size_t registryIndex_ = 0;
    Ref<SortingGroup> group_;
    bool animates_ = false;
};
