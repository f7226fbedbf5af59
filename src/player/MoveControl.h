#pragma once

#include <cstdint>
#include <functional>

#include "platform/Vector3.h"
#include "player/JoyData.h"

struct JoyEvents;

// Listens to the joystick's three events and keeps the latest reading for the movement.
class MoveControl {
public:
    MoveControl() = default;
    MoveControl(const MoveControl&) = delete;
    MoveControl& operator=(const MoveControl&) = delete;
    ~MoveControl() { RemoveJoyEvent(); }

    void RegisterJoyEvent();
    // Also clears the three callbacks.
    void RemoveJoyEvent();

    const Vector3& Direction() const { return m_JoyData._moveDirection; }
    // Reduces the stored angle into 0..360 and returns it.
    float Angle();

    void OnMoveStart(JoyData data);
    void OnMoving(JoyData data);
    void OnMoveEnd(JoyData data);

    bool bTouchMove = false;
    JoyData m_JoyData;
    std::function<void()> StartMove;
    std::function<void()> Moving;
    std::function<void()> EndMove;

private:
    void Disconnect();

    // The world whose joystick this listens to.
    JoyEvents* events_ = nullptr;
    uint64_t startId_ = 0;
    uint64_t touchingId_ = 0;
    uint64_t endId_ = 0;
};
