/*
 * Drives the on-screen joystick with injected pointers and keys and follows the result to the
 * player. A press claims the control, a drag sets the angle, direction and length of the reading,
 * and the tank movement turns that reading into motion and facing. Injected input takes effect
 * only when frames are stepped, so the tests step before they check. A pointer keeps the control
 * until it is lifted, so tests that touch repeatedly lift and step in between.
 */
#include "player/FightFixture.h"

#include <vector>

#include "platform/Input.h"
#include "player/CharacterRig.h"
#include "player/JoyEvents.h"
#include "player/JoyStick.h"
#include "player/MoveControl.h"
#include "screens/UIBase.h"

namespace {

class JoystickTest : public FightFixture {
protected:
    // The base set-up has to come first because it launches the scene being searched. Stats are
    // cleared last, after the run has started, so speeds come from the tuning and the test's own
    // values.
    void SetUp() override {
        FightFixture::SetUp();
        std::vector<JoyStick*> sticks;
        scene().FindObjectsOfType(sticks);
        ASSERT_EQ(sticks.size(), 1u);
        joystick = sticks.front();
        StartRun();
        // The home screen takes every touch until its hide transition ends.
        StepSeconds(UIBase::HIDE_SECONDS);
        ClearStats();
    }

    Input& input() { return engine.input(); }
    void Press(int id, const Vector2& at) { input().InjectPointer(PointerPhase::Down, id, at.x, at.y); }
    void Drag(int id, const Vector2& at) { input().InjectPointer(PointerPhase::Move, id, at.x, at.y); }
    void Lift(int id, const Vector2& at) { input().InjectPointer(PointerPhase::Up, id, at.x, at.y); }
    // This is a reference to the live reading, so every call shows the state after the latest
    // step.
    const JoyData& Reading() const { return player->tankMovement->moveControl->m_JoyData; }
    float Facing() const { return player->currentVisual->_skeleton->transform().localScale().x; }

    static constexpr Vector2 TOUCH{300.0f, 900.0f};
    JoyStick* joystick = nullptr;
};

TEST_F(JoystickTest, DragDirectionsGiveCompassAngles) {
    struct Case {
        Vector2 offset;
        float angle;
        float x;
        float z;
    };
    const float drag = joystick->speedDeltaDrag;
    // Screen y grows downwards, so a drag of -80 in y points up and gives angle 0; angles then
    // grow clockwise, with right at 90. The vertical part of the direction is scaled by the drag
    // factor, the horizontal part is not.
    for (const Case& c : {Case{{0, -80}, 0.0f, 0.0f, drag}, Case{{80, 0}, 90.0f, 1.0f, 0.0f},
                          Case{{0, 80}, 180.0f, 0.0f, -drag}, Case{{-80, 0}, 270.0f, -1.0f, 0.0f}}) {
        Press(0, TOUCH);
        Drag(0, TOUCH + c.offset);
        Step();
        EXPECT_NEAR(Reading().angle, c.angle, 0.01f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(Reading().direction.x, c.x, 1e-5f);
        EXPECT_FLOAT_EQ(Reading().direction.y, 0.0f);
        EXPECT_NEAR(Reading().direction.z, c.z, 1e-5f);
        // The world is laid out in x and y, so the reading's z becomes the y of the movement.
        EXPECT_NEAR(Reading()._moveDirection.y, c.z, 1e-5f);
        // The length is the finger's real distance, without the vertical factor.
        EXPECT_FLOAT_EQ(Reading().length, 80.0f);
        Lift(0, TOUCH + c.offset);
        Step();
    }
}

TEST_F(JoystickTest, ATouchWithoutDragReportsButDoesNotMove) {
    int starts = 0;
    int touching = 0;
    JoyEvents& events = JoyEvents::Of(engine);
    events.On_JoyTouchStart.Connect([&](JoyData) { ++starts; });
    events.On_JoyTouching.Connect([&](JoyData d) {
        ++touching;
        EXPECT_FLOAT_EQ(d.length, 0.0f);
    });
    Press(0, TOUCH);
    Step(5);
    EXPECT_EQ(starts, 1);
    // A finger held still for five frames is reported once, not once per frame.
    EXPECT_EQ(touching, 1);
    EXPECT_TRUE(player->tankMovement->IsTouching());
    EXPECT_FALSE(player->tankMovement->IsMoving());
    EXPECT_EQ(player->transform().position(), Vector3::Zero());
}

TEST_F(JoystickTest, FarDragsKeepTheBaseAndClampOnlyTheKnob) {
    Press(0, TOUCH);
    Drag(0, TOUCH + Vector2{600.0f, 0.0f});
    Step();
    // The base stays where the finger landed even though the drag ends 600 units away.
    EXPECT_EQ(JoyStick::ToCanvas(joystick->child), TOUCH);
    EXPECT_FLOAT_EQ(joystick->touch.Magnitude(), joystick->mRadiusSmall);
    EXPECT_LT(joystick->mRadiusSmall, joystick->mRadius);
    // Only the drawn knob is clamped to the small radius; the reading keeps the full 600.
    EXPECT_FLOAT_EQ(Reading().length, 600.0f);
    Lift(0, TOUCH);
    Step();
    // Lifting sends the base back to its resting place and clears the movement, so the player does
    // not keep walking on the last reading.
    EXPECT_EQ(joystick->child, joystick->StartPos);
    EXPECT_FALSE(player->tankMovement->IsTouching());
    EXPECT_EQ(Reading()._moveDirection, Vector3::Zero());
}

TEST_F(JoystickTest, ASecondFingerIsIgnoredWhileTheFirstOwnsTheControl) {
    Press(1, TOUCH);
    Drag(1, TOUCH + Vector2{50.0f, 0.0f});
    Press(2, TOUCH);
    Drag(2, TOUCH + Vector2{-50.0f, 0.0f});
    Step();
    EXPECT_EQ(joystick->mTouchID, 1);
    // The two fingers pull in opposite directions, so a positive x shows that the reading still
    // comes from the first.
    EXPECT_GT(Reading().direction.x, 0.0f);
}

TEST_F(JoystickTest, TouchesAreIgnoredOutsideGameplay) {
    game->SetState(GameState::Pause);
    Press(0, TOUCH);
    Drag(0, TOUCH + Vector2{50.0f, 0.0f});
    Step();
    // An id of -1 means no pointer owns the control.
    EXPECT_EQ(joystick->mTouchID, -1);
    EXPECT_FALSE(player->tankMovement->IsTouching());
}

TEST_F(JoystickTest, KeysFeedTheSameReadingAsAFinger) {
    input().InjectKey(KeyPhase::Down, "d");
    Step(2);
    EXPECT_EQ(joystick->mTouchID, JoyStick::KEYBOARD_POINTER_ID);
    EXPECT_NEAR(Reading().angle, 90.0f, 0.01f);
    // A key has no distance of its own, so it counts as a drag of the full radius.
    EXPECT_FLOAT_EQ(Reading().length, joystick->mRadius);
    EXPECT_TRUE(player->tankMovement->IsMoving());
    input().InjectKey(KeyPhase::Down, "up");
    Step(2);
    // With right and up held together the vertical part is scaled before the angle is taken, so
    // the expected angle is computed from the scaled vector and not assumed to be 45.
    EXPECT_NEAR(Reading().angle, Helper::getAngle(Vector3{1.0f, 0.0f, joystick->speedDeltaDrag}), 0.01f);
    input().InjectKey(KeyPhase::Up, "d");
    input().InjectKey(KeyPhase::Up, "up");
    Step(2);
    EXPECT_EQ(joystick->mTouchID, -1);
    EXPECT_FALSE(player->tankMovement->IsTouching());
    Press(0, TOUCH);
    Step();
    EXPECT_EQ(joystick->mTouchID, 0) << "the control is free for a finger again";
}

TEST_F(JoystickTest, MovementRunsAtMoveSpeedAndVerticalDragsRunFaster) {
    stats->MoveSpeed.SetValueCount(20.0f);
    // Move speed is a percentage bonus: 20 multiplies the base speed by 1.2.
    const float speed = player->baseMoveSpeed * 1.2f;
    EXPECT_FLOAT_EQ(player->MoveSpeed(), speed);
    Press(0, TOUCH);
    Drag(0, TOUCH + Vector2{90.0f, 0.0f});
    StepSeconds(1.0f);
    // Readings reach the movement from the frame after the touch.
    EXPECT_NEAR(player->transform().position().x, speed, speed * 0.05f);
    EXPECT_FLOAT_EQ(player->transform().position().y, 0.0f);
    EXPECT_FLOAT_EQ(Facing(), -1.0f) << "the art faces left, so facing right mirrors it";
    Lift(0, TOUCH);
    Step();
    // Back to the origin, so the second distance can be read directly as a speed.
    player->transform().SetPosition(Vector3::Zero());
    Press(0, TOUCH);
    Drag(0, TOUCH + Vector2{0.0f, -90.0f});
    StepSeconds(1.0f);
    // After one second the distance equals the speed, here multiplied by the vertical factor.
    EXPECT_NEAR(player->transform().position().y, speed * joystick->speedDeltaDrag, speed * 0.05f);
    EXPECT_FLOAT_EQ(Facing(), 1.0f) << "straight up faces left";
    EXPECT_TRUE(player->currentVisual->_skeleton->moving());
    Lift(0, TOUCH);
    Step(2);
    EXPECT_FALSE(player->currentVisual->_skeleton->moving());
}

TEST_F(JoystickTest, ThePlayerNeverLeavesTheMap) {
    // The upward drag must stay last, because the check after the loop expects the player to be
    // resting against the top edge.
    for (const Vector2 offset : {Vector2{90, 0}, Vector2{-90, 90}, Vector2{0, -90}}) {
        Press(0, TOUCH);
        Drag(0, TOUCH + offset);
        // Ten seconds of walking is meant to carry the player up to the border, so that the limit
        // itself is tested.
        StepSeconds(10.0f);
        Lift(0, TOUCH);
        Step();
        const Vector3 p = player->transform().position();
        EXPECT_LE(std::fabs(p.x), Shipped().data.dataArena.width * 0.5f);
        EXPECT_LE(std::fabs(p.y), Shipped().data.dataArena.height * 0.5f);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
    }
    EXPECT_FLOAT_EQ(player->transform().position().y, Shipped().data.dataArena.height * 0.5f);
}

TEST_F(JoystickTest, MovementStopsWhenTheRunLeavesGameplay) {
    Press(0, TOUCH);
    Drag(0, TOUCH + Vector2{90.0f, 0.0f});
    Step(3);
    // The finger stays down, so only the change of state can stop the player.
    game->SetState(GameState::Pause);
    const Vector3 before = player->transform().position();
    StepSeconds(0.5f);
    EXPECT_EQ(player->transform().position(), before);
}

TEST_F(JoystickTest, JoyDataTurnsAround) {
    JoyData data;
    data.UpdateDirectionByAngle(90.0f);
    EXPECT_NEAR(data.direction.x, 1.0f, 1e-5f);
    EXPECT_NEAR(data.direction.z, 0.0f, 1e-5f);
    // Turning around adds half a circle, 90 to 270, and the direction is recomputed to match.
    data.Revert();
    EXPECT_FLOAT_EQ(data.angle, 270.0f);
    EXPECT_NEAR(data.direction.x, -1.0f, 1e-5f);
}

}  // namespace
