/*
 * Records where the object has been and turns that path into a triangle strip. Animate ages,
 * expires and adds points; Draw and GetBounds read them and append the object's present position
 * as the newest end. The vertex and index lists are scratch space that Draw refills.
 */
#include "platform/TrailRenderer.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/CanvasPainter.h"
#include "platform/Transform.h"

TrailRenderer::TrailRenderer() {
    SetAnimates(true);
    points_.reserve(MAX_POINTS);
    // The present position makes 65 points of two vertices each, joined by 64 quads of six
    // indices.
    vertices_.reserve(2 * (MAX_POINTS + 1));
    indices_.reserve(6 * MAX_POINTS);
}

void TrailRenderer::Animate(float deltaTime) {
    for (Point& p : points_) p.age += deltaTime;
    std::erase_if(points_, [this](const Point& p) { return p.age >= time_; });
    Vector3 at = transform().position();
    Vector2 head{at.x, at.y};
    // The empty check comes first because back() needs a point.
    bool moved = points_.empty() || (head - points_.back().position).Magnitude() >= minVertexDistance_;
    if (!moved) return;
    // A full trail gives up its oldest point, so a fast object's ribbon can be shorter than its
    // time allows.
    if (points_.size() == MAX_POINTS) points_.erase(points_.begin());
    points_.push_back({head, 0.0f});
}

bool TrailRenderer::GetBounds(Rect& worldBox) const {
    if (points_.empty()) return false;
    float reach = std::max(startWidth_, endWidth_) * 0.5f;
    Vector3 at = transform().position();
    Vector2 lo{at.x, at.y};
    Vector2 hi = lo;
    for (const Point& p : points_) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    worldBox = Rect::FromMinMax(lo - Vector2{reach, reach}, hi + Vector2{reach, reach});
    return true;
}

void TrailRenderer::Draw(CanvasPainter& painter, const Camera& camera) {
    Vector3 at = transform().position();
    float k = camera.canvasUnitsPerWorldUnit();
    size_t count = points_.size() + 1;
    auto canvasAt = [&](size_t i) {
        Vector2 p = i < points_.size() ? points_[i].position : Vector2{at.x, at.y};
        return camera.WorldToCanvasPoint({p.x, p.y, 0.0f});
    };
    vertices_.clear();
    indices_.clear();
    for (size_t i = 0; i < count; ++i) {
        // The direction runs from the previous point to the next, which smooths corners; the two
        // ends use their single neighbour.
        Vector2 along = (canvasAt(std::min(i + 1, count - 1)) - canvasAt(i == 0 ? 0 : i - 1)).Normalized();
        // Without a direction there is no sideways offset, as when the object rests on its last
        // point; the strip then joins the remaining pairs.
        if (along.SqrMagnitude() == 0.0f) continue;
        float t = i < points_.size() ? points_[i].age / time_ : 0.0f;
        Vector2 side =
            Vector2{-along.y, along.x} * ((startWidth_ + (endWidth_ - startWidth_) * t) * k * 0.5f);
        Color color = Color::Lerp(startColor_, endColor_, t);
        Vector2 centre = canvasAt(i);
        vertices_.push_back({centre + side, color, {}});
        vertices_.push_back({centre - side, color, {}});
    }
    // Each step joins two vertex pairs: six vertices give quads at v = 0 and 2, the first as
    // triangles 0,1,2 and 1,3,2.
    for (int v = 0; v + 3 < static_cast<int>(vertices_.size()); v += 2) {
        for (int index : {v, v + 1, v + 2, v + 1, v + 3, v + 2}) indices_.push_back(index);
    }
    if (!indices_.empty()) painter.DrawGeometry(nullptr, vertices_, indices_);
}
