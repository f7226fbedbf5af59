/*
 * Converts points between world, viewport and canvas space from the camera's position and
 * orthographic size, and registers the camera with the renderer only while it is enabled.
 */
#include "platform/Camera.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Transform.h"

Camera* Camera::main() {
    Engine* engine = Engine::Instance();
    return engine == nullptr ? nullptr : engine->renderer().mainCamera();
}

void Camera::SetOrthographicSize(float size) {
    // The lower limit keeps the size above zero, since the conversions divide by values derived
    // from it.
    orthographicSize_ = std::max(size, MIN_ORTHOGRAPHIC_SIZE);
}

Rect Camera::worldRect() const {
    Vector3 centre = transform().position();
    Vector2 view = viewSize();
    return {centre.x - view.x * 0.5f, centre.y - view.y * 0.5f, view.x, view.y};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    Vector3 centre = transform().position();
    Vector2 view = viewSize();
    // At the default size 5 the view is 5.625 by 10, so viewport (1, 1) lies 2.8125 right of and 5
    // above the centre.
    return {centre.x + (viewport.x - 0.5f) * view.x, centre.y + (viewport.y - 0.5f) * view.y,
            centre.z + viewport.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 centre = transform().position();
    Vector2 view = viewSize();
    return {(world.x - centre.x) / view.x + 0.5f, (world.y - centre.y) / view.y + 0.5f, world.z - centre.z};
}

Vector2 Camera::WorldToCanvasPoint(const Vector3& world) const {
    Vector3 centre = transform().position();
    float k = canvasUnitsPerWorldUnit();
    // At size 5, k is 1280 / 10 = 128, so a point one unit above the centre lands at y = 640 - 128
    // = 512 before the shift.
    return {CanvasFit::CANVAS_WIDTH * 0.5f + (world.x - centre.x) * k + drawShift_.x,
            CanvasFit::CANVAS_HEIGHT * 0.5f - (world.y - centre.y) * k + drawShift_.y};
}

Vector3 Camera::CanvasToWorldPoint(const Vector2& canvas) const {
    Vector3 centre = transform().position();
    float k = canvasUnitsPerWorldUnit();
    // Leaves out drawShift_, so this inverts WorldToCanvasPoint only while the shift is zero.
    return {centre.x + (canvas.x - CanvasFit::CANVAS_WIDTH * 0.5f) / k,
            centre.y - (canvas.y - CanvasFit::CANVAS_HEIGHT * 0.5f) / k, centre.z};
}

void Camera::OnEnable() {
    engine().renderer().RegisterCamera(*this);
}

void Camera::OnDisable() {
    engine().renderer().UnregisterCamera(*this);
}
