#pragma once

#include <cstdint>

#include "data/JoystickConfig.h"
#include "platform/Behaviour.h"
#include "platform/InputListener.h"
#include "platform/Sprite.h"
#include "platform/Vector2.h"
#include "player/JoyData.h"

class CanvasPainter;
struct PointerEvent;

// The on-screen joystick of a run: one finger's touch becomes a JoyData announced through three
// events of its world (JoyEvents). The base appears where the finger goes down and stays there however far it drags.
// The keys bound to the four move actions and a pad's left stick drive the same touch path as a finger
// held on the rest position; the control is not drawn while a pad is in use.
//
// Positions are kept in the canvas's local space: origin at the canvas centre, y up, canvas units.
class JoyStick : public Behaviour, public InputListener {
public:
    // The touch id of the keyboard and the pads; far above any finger id a host hands out.
    static constexpr int KEYBOARD_POINTER_ID = 1 << 20;

    // Keep the knob fully inside the base.
    bool TouchIn = true;

    explicit JoyStick(const JoystickConfig& config);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool OnPointerEvent(const PointerEvent& event) override;

    void OnPointerDown(const PointerEvent& event);
    void OnDrag(const PointerEvent& event);
    void OnPointerUp(const PointerEvent* event);
    void SetAlphaJoystick(float alpha) { canvasAlpha = alpha; }
    // For settings changed while running: radii and background scale again.
    void OnValueChange();
    // A canvas point (origin top-left, y down) in the joystick's local space.
    static Vector2 GetPos(const Vector2& canvasPoint);
    static Vector2 ToCanvas(const Vector2& localPoint);

    float speedDeltaDrag;
    float JoyRadius;
    float JoyScaleBG;
    float JoyScaleTouch;
    bool bShowDirection;
    float baseWidth;
    float knobWidth;
    Sprite baseSprite;
    Sprite knobSprite;
    Sprite arrowSprite;

    float canvasAlpha = 1.0f;
    // The base (centre), the knob (offset from the base) and the arrow, in local space.
    Vector2 child;
    Vector2 touch;
    float touchScale = 1.0f;
    float backgroundScale = 1.0f;
    float directionRotation = 0.0f;
    bool directionShown = true;
    Vector2 Origin;
    float mRadius = 0.0f;
    float mRadiusSmall = 0.0f;
    Vector2 StartPos;
    JoyData m_Data;
    bool disable = false;
    bool touchdown = false;
    Vector2 touchdownpos;
    int mTouchID = -1;

private:
    void ProcessTouchDown(const Vector2& point);
    void BeginTouch(const Vector2& point);
    void DealDrag(const Vector2& point, bool updateui);
    void ComputeRadii();
    void FeedKeysAndPad();
    Vector2 SteeringVector() const;
    void Draw(CanvasPainter& painter) const;

    Vector2 keyboardApplied_;
    uint32_t overlayId_ = 0;
};
