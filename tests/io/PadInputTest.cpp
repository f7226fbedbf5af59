/*
 * Tests gamepads through Input: connections, buttons, axes, the actions bound to them, and whether
 * a pad counts as in use. Injected pad events take effect at Dispatch, after which a test polls
 * the state or reads the recorder's log. The recorder declines what it is given, so it only
 * observes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/InputListener.h"

namespace {

struct PadRecorder : InputListener {
    bool OnPadEvent(const PadEvent& e) override {
        switch (e.phase) {
            case PadPhase::Connected:
                log.push_back("connect#" + std::to_string(e.pad));
                break;
            case PadPhase::Disconnected:
                log.push_back("disconnect#" + std::to_string(e.pad));
                break;
            case PadPhase::ButtonDown:
            case PadPhase::ButtonUp:
                log.push_back(std::string(e.button) + (e.phase == PadPhase::ButtonDown ? "+" : "-") + "#" +
                              std::to_string(e.pad));
                break;
            case PadPhase::Axis:
                // Axis entries show the enumerator's number and the value but not the pad, so two
                // pads moving the same axis look alike in the log.
                log.push_back("axis" + std::to_string(static_cast<int>(e.axis)) + "=" + std::to_string(e.value));
                break;
        }
        return false;
    }
    std::vector<std::string> log;
};

class PadInputTest : public ::testing::Test {
protected:
    PadInputTest() { input.AddListener(recorder, Input::UI_PRIORITY); }

    // Declared before input, so at the end of a test the input is destroyed first, with the
    // recorder still registered.
    PadRecorder recorder;
    Input input;
};

TEST_F(PadInputTest, ButtonsOfSeveralPadsAreHeldApartAndSeenByListeners) {
    input.InjectPadConnection(3, true);
    input.InjectPadButton(KeyPhase::Down, 3, "a");
    // Pad 7 is never announced as connected. Its first button event is enough to count it, and the
    // log below has no connect entry for it.
    input.InjectPadButton(KeyPhase::Down, 7, "start");
    input.Dispatch();
    EXPECT_TRUE(input.IsPadButtonHeld(3, "a"));
    EXPECT_FALSE(input.IsPadButtonHeld(7, "a"));
    EXPECT_TRUE(input.IsPadButtonHeld(7, "start"));
    EXPECT_FALSE(input.IsKeyHeld("a")) << "a pad's button is not the keyboard's key";
    EXPECT_EQ(input.padCount(), 2u) << "a pad is known from its first event";
    input.InjectPadButton(KeyPhase::Up, 3, "a");
    input.Dispatch();
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"connect#3", "a+#3", "start+#7", "a-#3"}));
}

// The release waits for the second dispatch, so code that polls once a frame cannot miss a quick
// tap. The action is bound to button b and follows the same timing.
TEST_F(PadInputTest, ATapBetweenFramesIsHeldForOneFrame) {
    input.InjectPadButton(KeyPhase::Down, 0, "b");
    input.InjectPadButton(KeyPhase::Up, 0, "b");
    input.Dispatch();
    EXPECT_TRUE(input.IsActionHeld(ActionMap::BACK));
    EXPECT_TRUE(input.GetActionDown(ActionMap::BACK));
    input.Dispatch();
    EXPECT_FALSE(input.IsActionHeld(ActionMap::BACK));
    EXPECT_FALSE(input.GetActionDown(ActionMap::BACK));
}

TEST_F(PadInputTest, ActionsFollowTheirBoundKeysAndButtons) {
    input.InjectKey(KeyPhase::Down, "W");
    input.Dispatch();
    EXPECT_TRUE(input.IsActionHeld(ActionMap::UP)) << "key names match without regard to case";
    input.InjectKey(KeyPhase::Up, "w");
    // The key is let go and the button pressed in the same dispatch; the action stays held because
    // any one of its bound inputs is enough.
    input.InjectPadButton(KeyPhase::Down, 1, "dpup");
    input.Dispatch();
    EXPECT_TRUE(input.IsActionHeld(ActionMap::UP));
    EXPECT_FALSE(input.IsActionHeld(ActionMap::DOWN));
    // The new binding replaces the old one, so dpup, which is still held, no longer counts. No
    // Dispatch comes before the check, so the action is worked out from the bindings in force when
    // it is asked for.
    input.actions().Bind({std::string(ActionMap::UP), {"i"}, {"y"}});
    EXPECT_FALSE(input.IsActionHeld(ActionMap::UP)) << "rebinding applies at once";
    EXPECT_FALSE(input.IsActionHeld("unknown"));
}

TEST_F(PadInputTest, DisconnectingReleasesButtonsAndCentresSticks) {
    input.InjectPadButton(KeyPhase::Down, 2, "x");
    input.InjectPadAxis(2, PadAxis::LeftX, 0.8f);
    input.InjectPadAxis(2, PadAxis::LeftY, -3.0f);
    input.Dispatch();
    EXPECT_FLOAT_EQ(input.PadAxisValue(2, PadAxis::LeftY), -1.0f) << "axis values are clamped";
    EXPECT_FLOAT_EQ(input.LeftStick().x, 0.8f);
    // Nothing else releases x or centres the stick, so the disconnect alone must do both. The pad
    // is then forgotten, which brings the count back to 0.
    input.InjectPadConnection(2, false);
    input.Dispatch();
    EXPECT_FALSE(input.IsPadButtonHeld(2, "x"));
    EXPECT_EQ(input.LeftStick(), Vector2{});
    EXPECT_EQ(input.padCount(), 0u);
    EXPECT_EQ(recorder.log.back(), "disconnect#2");
    EXPECT_EQ(recorder.log[recorder.log.size() - 2], "x-#2") << "the release is announced before the pad goes";
}

TEST_F(PadInputTest, TheStrongestLeftStickSteersAndTriggersStayPositive) {
    input.InjectPadAxis(0, PadAxis::LeftX, 0.3f);
    input.InjectPadAxis(1, PadAxis::LeftY, 0.9f);
    input.InjectPadAxis(1, PadAxis::RightTrigger, -0.5f);
    input.Dispatch();
    // Sticks are chosen, not combined. Pad 1 is pushed 0.9 against 0.3 for pad 0, so its vector is
    // returned whole, with x 0 rather than 0.3.
    EXPECT_EQ(input.LeftStick(), (Vector2{0.0f, 0.9f}));
    // A trigger's range starts at 0, so -0.5 reads as 0, whereas a stick axis may go down to -1.
    EXPECT_FLOAT_EQ(input.PadAxisValue(1, PadAxis::RightTrigger), 0.0f);
    EXPECT_FLOAT_EQ(input.PadAxisValue(5, PadAxis::LeftX), 0.0f) << "an unknown pad reads centred";
}

// Three steps on one Input: a deflection of 0.2 is too small to count, a button press turns the
// state on, and a pointer going down turns it off again although the button is still held.
TEST_F(PadInputTest, APadInUseUntilAPointerGoesDown) {
    EXPECT_FALSE(input.padInUse());
    input.InjectPadAxis(0, PadAxis::LeftX, 0.2f);
    input.Dispatch();
    EXPECT_FALSE(input.padInUse()) << "a stick resting near the centre does not count";
    input.InjectPadButton(KeyPhase::Down, 0, "a");
    input.Dispatch();
    EXPECT_TRUE(input.padInUse());
    input.InjectPointer(PointerPhase::Down, 1, 10.0f, 10.0f);
    input.Dispatch();
    EXPECT_FALSE(input.padInUse());
}

TEST_F(PadInputTest, NonStandardButtonNamesAreRefused) {
    // Pad button names are matched with regard to case, unlike key names: "A" is refused, not
    // turned into "a", as the last check shows.
    input.InjectPadButton(KeyPhase::Down, 0, "A");
    input.InjectPadButton(KeyPhase::Down, 0, "paddle1");
    input.Dispatch();
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_FALSE(input.IsPadButtonHeld(0, "a"));
}

}  // namespace
