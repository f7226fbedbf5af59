/*
 * Checks how pad, key and stick input moves a focus between buttons, which buttons can take it,
 * and when it resets or hides. The constructor lays out a grid of six buttons, tests add or
 * disable some, and input is injected and dispatched before the focused button's name is read back
 * from the canvas. Clicks are collected by name, which shows what a confirm really pressed. Since
 * the first press only reveals the focus, most walks begin with one press that moves nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/CanvasGroup.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"

namespace {

// Buttons 100 × 50 on a grid, named by row and column:
//   a0 a1 a2
//   b0 b1 b2
class UiFocusTest : public UiFixture {
protected:
    // Columns start at x 100, 250 and 400, rows at y 200 and 300, so b1 lies at (250, 300).
    UiFocusTest() {
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 3; ++col) {
                const std::string name = std::string(1, static_cast<char>('a' + row)) + std::to_string(col);
                Make(name, 100.0f + 150.0f * static_cast<float>(col), 200.0f + 100.0f * static_cast<float>(row));
            }
        }
    }

    UiButton* Make(const std::string& name, float x, float y, GameObject* parent = nullptr) {
        UiButton* button = Box(name, x, y, 100.0f, 50.0f, parent)->AddComponent<UiButton>();
        button->onClick().Connect([this, name] { clicks.push_back(name); });
        return button;
    }

    void Pad(const char* button) {
        engine.input().InjectPadButton(KeyPhase::Down, 0, button);
        engine.input().InjectPadButton(KeyPhase::Up, 0, button);
        engine.input().Dispatch();
        engine.input().Dispatch();
    }
    // Both axes are set on each call, so a push along one axis also states where the other one
    // rests.
    void Stick(float x, float y) {
        engine.input().InjectPadAxis(0, PadAxis::LeftX, x);
        engine.input().InjectPadAxis(0, PadAxis::LeftY, y);
        engine.input().Dispatch();
    }
    // Gives an empty name when nothing is focused, so a failed comparison prints text instead of
    // dereferencing null.
    std::string Focused() {
        UiButton* button = canvas->focus().Focused();
        return button == nullptr ? "" : button->gameObject().name();
    }

    std::vector<std::string> clicks;
};

TEST_F(UiFocusTest, TheFirstPressShowsTheFocusThenTheDpadMovesIt) {
    EXPECT_FALSE(canvas->focus().shown());
    Pad("dpdown");
    EXPECT_TRUE(canvas->focus().shown());
    EXPECT_EQ(Focused(), "a0") << "the first press shows the top-left button without moving";

    struct Step {
        const char* button;
        const char* expected;
    };
    // The repeated names are the edges: right from a2, down from b1 and up from a1 find no button
    // and leave the focus alone, without wrapping round.
    const std::vector<Step> steps = {{"dpright", "a1"}, {"dpright", "a2"}, {"dpright", "a2"},
                                     {"dpdown", "b2"},  {"dpleft", "b1"},  {"dpdown", "b1"},
                                     {"dpup", "a1"},    {"dpup", "a1"}};
    for (const Step& step : steps) {
        Pad(step.button);
        EXPECT_EQ(Focused(), step.expected) << "after " << step.button;
    }
    Pad("a");
    EXPECT_EQ(clicks, (std::vector<std::string>{"a1"}));
}

TEST_F(UiFocusTest, KeysBoundToTheActionsNavigateAndConfirm) {
    // This press only reveals a0. The "d" further down makes the one real step, which shows that
    // both keys drive the same action.
    engine.input().InjectKey(KeyPhase::Down, "right");
    engine.input().Dispatch();
    engine.input().InjectKey(KeyPhase::Up, "right");
    engine.input().InjectKey(KeyPhase::Down, "d");
    engine.input().Dispatch();
    EXPECT_EQ(Focused(), "a1");
    // Binding replaces the action's earlier keys instead of adding to them, so "return" goes dead
    // and the single click comes from "x".
    engine.input().actions().Bind({std::string(ActionMap::CONFIRM), {"x"}, {}});
    engine.input().InjectKey(KeyPhase::Down, "return");
    engine.input().InjectKey(KeyPhase::Down, "x");
    engine.input().Dispatch();
    EXPECT_EQ(clicks, (std::vector<std::string>{"a1"})) << "only the bound key confirms after rebinding";
}

TEST_F(UiFocusTest, OnlyReachableButtonsTakeTheFocus) {
    canvas->FindObject("a1")->GetComponent<UiButton>()->SetInteractable(false);
    canvas->FindObject("a2")->GetComponent<UiButton>()->SetNavigable(false);
    canvas->FindObject("b0")->SetActive(false);
    // Lies to the right of a2, where a walk to the right would end if buttons outside the canvas
    // counted.
    Make("offCanvas", 900.0f, 200.0f);
    GameObject* faded = Box("faded", 0.0f, 0.0f, 720.0f, 1280.0f);
    Make("inFaded", 400.0f, 600.0f, faded);
    // The group sits on the parent, yet it takes the button inside out of reach too. That button
    // lies below b2, so the last press down in the walk would land on it if it were still
    // reachable.
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    Pad("dpright");
    for (const char* button : {"dpright", "dpright", "dpdown", "dpright", "dpright", "dpdown"}) Pad(button);
    EXPECT_EQ(Focused(), "b2");
    Pad("dpup");
    EXPECT_EQ(Focused(), "a0") << "a1 cannot be pressed and a2 takes no focus";
    // b0 straight below is hidden, so the step goes diagonally to b1 instead of failing.
    Pad("dpdown");
    EXPECT_EQ(Focused(), "b1");
    Pad("dpleft");
    EXPECT_EQ(Focused(), "a0") << "with b0 hidden, the nearest button to the left is in the row above";
}

TEST_F(UiFocusTest, APopupTakesTheFocusAndGivesItBackWhenItCloses) {
    Pad("dpright");
    Pad("dpright");
    EXPECT_EQ(Focused(), "a1");
    GameObject* popup = Box("popup", 0.0f, 0.0f, 720.0f, 1280.0f);
    popup->AddComponent<UiImage>(Color::Black())->SetRaycastTarget(true);
    Make("no", 200.0f, 700.0f, popup);
    Make("yes", 400.0f, 700.0f, popup)->SetFocusDefault(true);
    // No input is dispatched after the popup is built, so asking for the focus must itself notice
    // that a1 is covered.
    EXPECT_EQ(Focused(), "yes") << "buttons under the popup are covered; the popup's default takes over";
    Pad("dpleft");
    EXPECT_EQ(Focused(), "no");
    Pad("dpup");
    EXPECT_EQ(Focused(), "no") << "nothing of the covered screen is reachable";
    Pad("a");
    // a1 held the focus before the popup opened, but it is not remembered: the screen below starts
    // again at its top-left button.
    popup->SetActive(false);
    EXPECT_EQ(Focused(), "a0") << "the focus resets on the screen below";
    EXPECT_EQ(clicks, (std::vector<std::string>{"no"}));
}

// The end of day's skill cards cannot be pressed while they roll in: the focus first falls back to the
// top-left button and used to stay there, so a confirm pressed the tab instead of choosing a card.
TEST_F(UiFocusTest, AMarkedDefaultTakesOverAFocusThatFellBackButNotOneThePlayerMoved) {
    UiButton* marked = Make("marked", 250.0f, 700.0f);
    marked->SetFocusDefault(true);
    marked->SetInteractable(false);
    Pad("dpdown");
    EXPECT_EQ(Focused(), "a0") << "the default cannot be pressed yet";
    // Nothing has moved the focus since it fell back to a0, so the default may still claim it as
    // soon as it can be pressed.
    marked->SetInteractable(true);
    EXPECT_EQ(Focused(), "marked");
    Pad("a");
    EXPECT_EQ(clicks, (std::vector<std::string>{"marked"}));

    Pad("dpup");
    EXPECT_EQ(Focused(), "b1");
    // The same off and on change that drew the focus before; now the focus on b1 comes from a
    // player's step and outranks the default.
    marked->SetInteractable(false);
    marked->SetInteractable(true);
    EXPECT_EQ(Focused(), "b1") << "where the player moved the focus it stays";
}

// The shop's buy buttons sit in one row above a wide reroll button: moving right from one buy button
// went down to the reroll button, whose centre is nearer, instead of to the next buy button.
TEST_F(UiFocusTest, TheNextButtonInARowBeatsANearerOneOffToTheSide) {
    // The centres are (448.5, 502) for buy2, (625.5, 502) for buy3 and (526, 604) for reroll. From
    // buy2 that is 177 units to buy3 but only about 128 to reroll, so plain distance would pick
    // the wrong one.
    Box("buy2", 374.0f, 462.0f, 149.0f, 80.0f)->AddComponent<UiButton>()->SetFocusDefault(true);
    Box("buy3", 551.0f, 462.0f, 149.0f, 80.0f)->AddComponent<UiButton>();
    Box("reroll", 356.0f, 562.0f, 340.0f, 84.0f)->AddComponent<UiButton>();
    Pad("dpright");
    EXPECT_EQ(Focused(), "buy2");
    Pad("dpright");
    EXPECT_EQ(Focused(), "buy3");
    Pad("dpdown");
    EXPECT_EQ(Focused(), "reroll");
}

TEST_F(UiFocusTest, TheStickStepsOncePerPush) {
    Stick(0.9f, 0.0f);
    EXPECT_EQ(Focused(), "a0");
    // Falling back to 0.2 re-arms the stick, so the next push counts as a new step.
    Stick(0.2f, 0.0f);
    Stick(0.9f, 0.1f);
    EXPECT_EQ(Focused(), "a1");
    Stick(0.95f, 0.0f);
    // Easing off to 0.5 is not enough to re-arm, so the return to 0.8 is still the same push. The
    // release point therefore lies somewhere from 0.2 up to 0.5.
    Stick(0.5f, 0.0f);
    Stick(0.8f, 0.0f);
    EXPECT_EQ(Focused(), "a1") << "a stick held over the step does not repeat";
    Stick(0.0f, 0.0f);
    Stick(0.0f, 0.7f);
    EXPECT_EQ(Focused(), "b1") << "down on the stick is positive y";
}

TEST_F(UiFocusTest, APointerHidesTheFocusAndNothingIsConsumedWithoutButtons) {
    Pad("dpdown");
    // The tap lands clear of the whole grid: touching the screen is enough to hide the focus, no
    // button needs to be hit.
    Tap(650.0f, 1200.0f);
    EXPECT_FALSE(canvas->focus().shown());
    for (const char* name : {"a0", "a1", "a2", "b0", "b1", "b2"}) canvas->FindObject(name)->SetActive(false);
    struct Recorder : InputListener {
        bool OnPadEvent(const PadEvent& event) override {
            if (event.phase == PadPhase::ButtonDown) downs.push_back(std::string(event.button));
            return true;
        }
        std::vector<std::string> downs;
    } below;
    engine.input().AddListener(below, Input::WORLD_PRIORITY);
    Pad("dpdown");
    Pad("a");
    EXPECT_EQ(below.downs, (std::vector<std::string>{"dpdown", "a"}))
        << "a canvas with nothing to focus lets pad presses through";
    // The recorder is a local while the engine belongs to the fixture and outlives the test body,
    // so it has to be taken out before it is destroyed.
    engine.input().RemoveListener(below);
}

}  // namespace
