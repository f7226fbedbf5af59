/*
 * Carries joystick events to the movement: each reading is stored first, then the matching
 * callback runs and can read it through Direction. Readings count only between a start and an end
 * event.
 */
#include "player/MoveControl.h"

#include <cmath>

#include "platform/Engine.h"
#include "player/JoyEvents.h"

void MoveControl::RegisterJoyEvent() {
    // Registering again replaces the old connections, possibly to another world, instead of
    // doubling them.
    Disconnect();
    events_ = &JoyEvents::Of(*Engine::Instance());
    startId_ = events_->On_JoyTouchStart.Connect([this](JoyData data) { OnMoveStart(data); });
    touchingId_ = events_->On_JoyTouching.Connect([this](JoyData data) { OnMoving(data); });
    endId_ = events_->On_JoyTouchEnd.Connect([this](JoyData data) { OnMoveEnd(data); });
}

void MoveControl::RemoveJoyEvent() {
    Disconnect();
    StartMove = nullptr;
    Moving = nullptr;
    EndMove = nullptr;
}

void MoveControl::Disconnect() {
    if (events_ != nullptr) {
        events_->On_JoyTouchStart.Disconnect(startId_);
        events_->On_JoyTouching.Disconnect(touchingId_);
        events_->On_JoyTouchEnd.Disconnect(endId_);
    }
    // Cleared so that a second call, such as the destructor's, does nothing.
    events_ = nullptr;
    startId_ = touchingId_ = endId_ = 0;
}

float MoveControl::Angle() {
    // 450 becomes 90.
    m_JoyData.angle = std::fmod(m_JoyData.angle, 360.0f);
    return m_JoyData.angle;
}

void MoveControl::OnMoveStart(JoyData /*data*/) {
    bTouchMove = true;
    if (StartMove) StartMove();
}

void MoveControl::OnMoving(JoyData data) {
    // Drops readings sent without a started touch, as happens when a press goes to the
    // double-click listeners.
    if (!bTouchMove) return;
    m_JoyData = data;
    // The joystick's vertical part moves from z to y.
    m_JoyData._moveDirection = {data.direction.x, data.direction.z, 0.0f};
    if (Moving) Moving();
}

void MoveControl::OnMoveEnd(JoyData /*data*/) {
    bTouchMove = false;
    m_JoyData.direction = Vector3::Zero();
    m_JoyData._moveDirection = Vector3::Zero();
    if (EndMove) EndMove();
}
