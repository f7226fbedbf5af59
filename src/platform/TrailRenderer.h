#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/RenderBackend.h"
#include "platform/Vector2.h"
#include "platform/WorldRenderer.h"

// A ribbon behind a moving object: the positions it passed through in the last `time` seconds, drawn as
// a strip that narrows from startWidth at the object to endWidth at the tail and blends its colour the
// same way. It starts afresh whenever it is enabled (pooled bullets).
class TrailRenderer : public WorldRenderer {
public:
    static constexpr int MAX_POINTS = 64;

    TrailRenderer();

    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds > 1e-3f ? seconds : 1e-3f; }
    // A new point is kept once the object has moved this far (world units) from the last one.
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance) { minVertexDistance_ = distance > 0.0f ? distance : 0.0f; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    void SetEndWidth(float width) { endWidth_ = width; }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetStartColor(const Color& color) { startColor_ = color; }
    void SetEndColor(const Color& color) { endColor_ = color; }
    void Clear() { points_.clear(); }
    int pointCount() const { return static_cast<int>(points_.size()); }

    bool GetBounds(Rect& worldBox) const override;
    void Draw(CanvasPainter& painter, const Camera& camera) override;

protected:
    void OnRendererEnable() override { Clear(); }
    void Animate(float deltaTime) override;

private:
    struct Point {
        Vector2 position;
        float age;
    };

    float time_ = 0.3f;
    float minVertexDistance_ = 0.05f;
    float startWidth_ = 0.2f;
    float endWidth_ = 0.0f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White().WithAlpha(0.0f);
    // Oldest first; the object's current position is the implicit newest point.
    std::vector<Point> points_;
    std::vector<RenderBackend::Vertex> vertices_;
    std::vector<int> indices_;
};
