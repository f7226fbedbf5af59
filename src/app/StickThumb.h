#pragma once

#include "platform/Vector2.h"

class Input;

// The bot's thumb on the virtual joystick: it presses, pushes and lifts with pointer events, and
// learns from how the hero moves how far a push carries it along each axis (the stick's travel does
// not map to the same speed in every direction). A press that some screen took on its way out never
// reaches the joystick; the thumb then feels the hero stand still and lifts, to press again.
class StickThumb {
public:
    // Where the thumb rests on the canvas, and how far it pushes the stick.
    static constexpr Vector2 STICK_ORIGIN{360.0f, 980.0f};
    static constexpr float STICK_REACH = 90.0f;
    static constexpr int POINTER_ID = 1;

    explicit StickThumb(Input& input) : input_(input) {}

    // Once a frame before pushing: where the body is now, and whether a fence may be holding it.
    void Feel(const Vector2& body, bool nearFence);
    // A unit direction, or zero to lift the thumb.
    void Push(const Vector2& stick);
    void Lift();
    // Units a second along each axis that a full push gives.
    Vector2 Pace() const;
    // Last frame's push.
    const Vector2& pushing() const { return pushing_; }

private:
    Input& input_;
    bool down_ = false;
    Vector2 pushing_{};
    Vector2 lastBody_{};
    // How far pushes carried the hero along each axis and how long they pushed, as sums that fade.
    Vector2 moved_{};
    Vector2 pushed_{};
    int stillFrames_ = 0;
};
