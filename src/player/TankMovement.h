#pragma once

#include <memory>

#include "platform/Behaviour.h"
#include "platform/Vector3.h"
#include "player/MoveControl.h"

class Player;

// Moves the player along the joystick's direction at the player's move speed every physics step,
// inside the map, and drives the visual's walk, facing and draw order. Also plays the home-screen
// stroll.
class TankMovement : public Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // Movement on; the first call creates the move control. Ends the home-screen stroll.
    void Init();
    void Stop() { IsInitialize = false; }
    void UIMove();

    bool IsTouching() const { return moveControl != nullptr && moveControl->bTouchMove; }
    bool IsMoving() const { return IsTouching() && moveControl->m_JoyData.length > MOVE_THRESHOLD; }
    float Length() const { return moveControl != nullptr ? moveControl->m_JoyData.length : 0.0f; }
    float Angle() const { return moveControl != nullptr ? -moveControl->Angle() : 0.0f; }
    Vector3 Direction() const;
    float MoveSpeed() const;

    // A drag shorter than this (canvas units) does not move.
    static constexpr float MOVE_THRESHOLD = 0.1f;

    std::unique_ptr<MoveControl> moveControl;
    bool IsInitialize = false;
    bool uiMoveRight = false;

private:
    static Vector3 ClampInMap(const Vector3& position);
    void StopStroll();

    Player* player_ = nullptr;
};
