/*
 * Turns one pointer, or keys and a pad posing as one, into JoyData readings sent through the
 * world's JoyEvents. The first pointer to go down in gameplay claims mTouchID and keeps it until
 * it lifts; its path is BeginTouch, then DealDrag for each move, then OnPointerUp. DealDrag
 * computes the reading and the knob's place together, and Draw paints from that state in a
 * renderer overlay. Awake must run before input arrives, since it sets the rest position and the
 * radii.
 */
#include "player/JoyStick.h"

#include <algorithm>

#include "core/Constant.h"
#include "platform/ActionMap.h"
#include "platform/CanvasFit.h"
#include "platform/CanvasPainter.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PointerEvent.h"
#include "platform/Renderer.h"
#include "player/JoyEvents.h"
#include "player/Player.h"
#include "services/Helper.h"

namespace {

// Below this length the drag has no usable direction, and dividing by it could blow up.
constexpr float MIN_DRAG = 0.00001f;
// Sticks rarely rest at exactly zero; closer to the centre than this they count as released.
constexpr float STICK_DEADZONE = 0.25f;

}  // namespace

JoyStick::JoyStick(const JoystickConfig& config)
    : speedDeltaDrag(config.speedDeltaDrag),
      JoyRadius(config.JoyRadius),
      JoyScaleBG(config.JoyScaleBG),
      JoyScaleTouch(config.JoyScaleTouch),
      bShowDirection(config.bShowDirection),
      baseWidth(config.baseSize),
      knobWidth(config.knobSize),
      child(GetPos({config.restX, config.restY})) {}

// Moves the origin from the top left to the centre and flips y; ToCanvas undoes exactly this.
Vector2 JoyStick::GetPos(const Vector2& canvasPoint) {
    return {canvasPoint.x - CanvasFit::CANVAS_WIDTH * 0.5f, CanvasFit::CANVAS_HEIGHT * 0.5f - canvasPoint.y};
}

Vector2 JoyStick::ToCanvas(const Vector2& localPoint) {
    return {localPoint.x + CanvasFit::CANVAS_WIDTH * 0.5f, CanvasFit::CANVAS_HEIGHT * 0.5f - localPoint.y};
}

void JoyStick::Awake() {
    canvasAlpha = 1.0f;
    StartPos = child;
    touchScale = JoyScaleTouch / 100.0f;
    // The radii depend on touchScale, so they come after it.
    ComputeRadii();
    directionShown = bShowDirection;
    m_Data.direction = Vector3::Zero();
    mTouchID = -1;
}

// The radius and scale settings are percentages. With a base 200 wide, a knob 80 wide and all
// settings at 100, mRadius is 100 and mRadiusSmall is 60, where the knob's edge just meets the
// rim.
void JoyStick::ComputeRadii() {
    const float r = JoyRadius * (baseWidth * 0.5f) / 100.0f;
    mRadius = r;
    mRadiusSmall = r;
    if (TouchIn) mRadiusSmall = r - (knobWidth * 0.5f * JoyRadius / 100.0f * touchScale);
    backgroundScale = JoyScaleBG / 100.0f;
    mRadius *= backgroundScale;
    mRadiusSmall *= backgroundScale;
}

void JoyStick::OnValueChange() {
    ComputeRadii();
}

void JoyStick::OnEnable() {
    disable = false;
    touchdown = false;
    mTouchID = -1;
    engine().input().AddListener(*this, Input::WORLD_PRIORITY);
    overlayId_ = engine().renderer().AddOverlay([this](CanvasPainter& painter) { Draw(painter); });
}

void JoyStick::OnDisable() {
    disable = true;
    touchdown = false;
    engine().input().RemoveListener(*this);
    engine().renderer().RemoveOverlay(overlayId_);
}

bool JoyStick::OnPointerEvent(const PointerEvent& event) {
    switch (event.phase) {
        case PointerPhase::Down:
            OnPointerDown(event);
            // The press is claimed only if this pointer became the steering one; a second finger
            // is left to others.
            return mTouchID == event.pointerId;
        case PointerPhase::Move:
            if (event.pointerId != mTouchID) return false;
            OnDrag(event);
            return true;
        case PointerPhase::Up:
            if (event.pointerId != mTouchID) return false;
            OnPointerUp(&event);
            return true;
    }
    return false;
}

void JoyStick::OnPointerDown(const PointerEvent& event) {
    // The first pointer wins, and later ones are ignored until it lifts.
    if (mTouchID != -1 || !Player::IsGameplay()) return;
    mTouchID = event.pointerId;
    ProcessTouchDown(GetPos(event.position));
}

void JoyStick::ProcessTouchDown(const Vector2& point) {
    if (disable || !Player::IsGameplay()) return;
    // With a double-click listener connected the press does not start a touch; the first drag
    // does, through OnDrag.
    if (!JoyEvents::Of(engine()).OnDoubleClick.empty()) {
        JoyEvents::Of(engine()).OnDoubleClick.Invoke();
    } else {
        BeginTouch(point);
    }
    JoyEvents::Of(engine()).On_JoyTouching.Invoke(m_Data);
}

void JoyStick::BeginTouch(const Vector2& point) {
    touchdownpos = point;
    touchdown = true;
    // A static joystick measures from where the base already stands; otherwise the base jumps to
    // the finger, so the first offset is zero.
    if (Constant::STATIC_JOYSTICK) {
        Origin = child;
    } else {
        child = point;
        Origin = point;
    }
    // The reading is worked out before the start is announced, so listeners receive the new
    // touch's values.
    DealDrag(point, true);
    JoyEvents::Of(engine()).On_JoyTouchStart.Invoke(m_Data);
}

void JoyStick::OnDrag(const PointerEvent& event) {
    if (disable || !Player::IsGameplay() || event.pointerId != mTouchID) return;
    const Vector2 point = GetPos(event.position);
    if (!touchdown) BeginTouch(point);
    DealDrag(point, true);
    JoyEvents::Of(engine()).On_JoyTouching.Invoke(m_Data);
}

void JoyStick::DealDrag(const Vector2& point, bool updateui) {
    Vector2 offset = point - Origin;
    // The base is pulled along behind the finger: with radius 100 and the finger 150 to the right,
    // the origin moves 50 right and the offset becomes 100.
    if (Constant::MOVING_JOYSTICK && offset.Magnitude() > mRadius) {
        const Vector2 rim = offset.Normalized() * mRadius;
        Origin += offset - rim;
        child = Origin;
        offset = rim;
    }
    const float length = offset.Magnitude();
    // Only the knob is held inside the small radius; the length below keeps the whole offset.
    const Vector2 knob = length > mRadiusSmall ? offset.Normalized() * mRadiusSmall : offset;
    m_Data.length = length;
    const Vector2 unit = length > MIN_DRAG ? offset / length : Vector2{};
    // The vertical factor is applied before the angle is taken, so the angle and the arrow follow
    // the scaled direction: a unit drag of (0.6, 0.8) with factor 0.5 becomes x 0.6, z 0.4.
    m_Data.direction = {unit.x, 0.0f, unit.y * speedDeltaDrag};
    m_Data.angle = Helper::getAngle(m_Data.direction);
    if (updateui) {
        touch = knob;
        directionRotation = -m_Data.angle;
    }
}

void JoyStick::OnPointerUp(const PointerEvent* event) {
    if (event == nullptr || disable || event->pointerId != mTouchID) return;
    // Freeing the id lets the next finger or the keys take over.
    mTouchID = -1;
    touchdown = false;
    if (!JoyEvents::Of(engine()).On_JoyTouchEnd.empty()) {
        touch = Vector2{};
        // Listeners get the last reading, not a zero one; MoveControl clears its own copy.
        JoyEvents::Of(engine()).On_JoyTouchEnd.Invoke(m_Data);
    }
    child = StartPos;
    directionRotation = 0.0f;
    touch = Vector2{};
    canvasAlpha = 1.0f;
}

void JoyStick::Update() {
    FeedKeysAndPad();
}

// The keys and the pad's left stick hold a virtual finger on the rest position and drag it toward their
// direction (keys a whole radius, the stick as far as it is pushed), so they produce a finger's readings.
void JoyStick::FeedKeysAndPad() {
    const Vector2 keys = SteeringVector();
    // An unchanged direction sends nothing, so holding a key does not repeat the drag.
    if (keys == keyboardApplied_) return;
    const bool owned = mTouchID == KEYBOARD_POINTER_ID;
    // A real finger has priority. The keys are not recorded as applied, so if still held they take
    // over once it lifts.
    if (!owned && mTouchID != -1) return;
    PointerEvent event;
    event.pointerId = KEYBOARD_POINTER_ID;
    if (keys == Vector2{}) {
        event.phase = PointerPhase::Up;
        OnPointerUp(&event);
        keyboardApplied_ = keys;
        return;
    }
    if (!owned) {
        event.phase = PointerPhase::Down;
        event.position = ToCanvas(StartPos);
        OnPointerDown(event);
        // The press was refused, for example outside gameplay; returning before the keys are
        // recorded makes the next frame try again.
        if (mTouchID != KEYBOARD_POINTER_ID) return;
    }
    event.phase = PointerPhase::Move;
    // Measured from Origin, a full push lands on the rim, so keys never pull a moving base along.
    event.position = ToCanvas(Origin + keys * mRadius);
    OnDrag(event);
    keyboardApplied_ = keys;
}

Vector2 JoyStick::SteeringVector() const {
    const Input& input = engine().input();
    auto held = [&input](std::string_view action) { return input.IsActionHeld(action) ? 1.0f : 0.0f; };
    // Opposite keys cancel out. Right and up together give (1, 1), normalized to about (0.71,
    // 0.71), so a diagonal pushes no further than a straight direction.
    const Vector2 keys{held(ActionMap::RIGHT) - held(ActionMap::LEFT), held(ActionMap::UP) - held(ActionMap::DOWN)};
    if (keys != Vector2{}) return keys.Normalized();
    const Vector2 stick = input.LeftStick();
    const float push = stick.Magnitude();
    // Beyond the dead zone the push is kept as it is up to 1: a push of 0.5 drags half a radius,
    // one of 1.1 is cut to a whole radius.
    if (push < STICK_DEADZONE) return {};
    // The stick's y points down, the joystick's up.
    return Vector2{stick.x, -stick.y} * (std::min(push, 1.0f) / push);
}

void JoyStick::Draw(CanvasPainter& painter) const {
    // In gameplay the base is drawn even with no finger down; elsewhere only while a touch is
    // still open.
    if (!painter.drawsPixels() || (!touchdown && !Player::IsGameplay()) || engine().input().padInUse()) return;
    const Color tint = Color::White().WithAlpha(canvasAlpha);
    const Vector2 centre = ToCanvas(child);
    const float baseSize = baseWidth * backgroundScale;
    if (baseSprite.valid())
        painter.DrawSprite(baseSprite, centre, {baseSize, baseSize}, 0.0f, false, false, tint);
    if (directionShown && touchdown && m_Data.length > 0.0f && arrowSprite.valid()) {
        painter.DrawSprite(arrowSprite, centre, {baseSize, baseSize}, directionRotation, false, false, tint);
    }
    const float knobSize = knobWidth * touchScale * backgroundScale;
    if (knobSprite.valid()) {
        painter.DrawSprite(knobSprite, ToCanvas(child + touch), {knobSize, knobSize}, 0.0f, false, false,
                           tint);
    }
}
