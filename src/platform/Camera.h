#pragma once

#include "platform/CanvasFit.h"
#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

// An orthographic view of the world, centred on its object's position and filling the canvas. World
// space is y up; viewport space is 0..1 across the canvas with its origin at the bottom-left; canvas
// space is CanvasFit's (origin top-left, y down). z is a depth along the view: a viewport z is the
// distance in front of the camera. The first enabled camera is the main one.
class Camera : public Component {
public:
    static constexpr float MIN_ORTHOGRAPHIC_SIZE = 0.01f;
    static constexpr float DEFAULT_ORTHOGRAPHIC_SIZE = 5.0f;

    // The running engine's main camera, or null.
    static Camera* main();

    // Half the visible world height.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    static constexpr float aspect() { return CanvasFit::CANVAS_WIDTH / CanvasFit::CANVAS_HEIGHT; }
    // Visible world width and height.
    Vector2 viewSize() const { return {2.0f * orthographicSize_ * aspect(), 2.0f * orthographicSize_}; }
    // The visible world box (x, y is the lower-left corner).
    Rect worldRect() const;
    float canvasUnitsPerWorldUnit() const { return CanvasFit::CANVAS_HEIGHT / (2.0f * orthographicSize_); }

    // Canvas units by which the world is drawn away from where the camera stands, for a shake: it moves
    // only the picture, never the view that the world's rules read.
    const Vector2& drawShift() const { return drawShift_; }
    void SetDrawShift(const Vector2& shift) { drawShift_ = shift; }

    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector2 WorldToCanvasPoint(const Vector3& world) const;
    // The point on the camera's plane (its z).
    Vector3 CanvasToWorldPoint(const Vector2& canvas) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = DEFAULT_ORTHOGRAPHIC_SIZE;
    Vector2 drawShift_;
};
