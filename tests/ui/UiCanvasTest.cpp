/*
 * Sends pointer events and path presses through a canvas lying over a recording world, and checks
 * who receives them. Each test builds its widgets with Box or MakeButton, then compares the clicks
 * list with the phases the world saw. The cases cover stacking order, pointer capture from down to
 * up, disabled and inactive widgets, toggles, canvas groups and a canvas that is switched off. A
 * few also check the drawn alpha or the path lookup.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/CanvasGroup.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiToggle.h"

namespace {

class UiCanvasTest : public UiFixture {
protected:
    // Makes a 100 x 50 button that records its name when clicked, so one at (100, 100) has its
    // centre at (150, 125), where most tests tap. The handler keeps the name as a bare pointer, so
    // pass a string literal.
    UiButton* MakeButton(const char* name, float x, float y, GameObject* parent = nullptr) {
        UiButton* button = Box(name, x, y, 100.0f, 50.0f, parent)->AddComponent<UiButton>();
        button->onClick().Connect([this, name] { clicks.push_back(name); });
        return button;
    }

    // Names in click order, so a test can check both who was clicked and in what sequence.
    std::vector<std::string> clicks;
};

TEST_F(UiCanvasTest, ButtonOverTheWorldKeepsThePointerFromIt) {
    MakeButton("btn", 100.0f, 100.0f);
    Tap(150.0f, 125.0f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"btn"}));
    EXPECT_TRUE(world.phases.empty());

    Tap(400.0f, 400.0f);
    EXPECT_EQ(world.phases, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Up}))
        << "a pointer that hits no widget goes through";
}

TEST_F(UiCanvasTest, PointerNobodyTookKeepsReachingTheWorld) {
    MakeButton("btn", 100.0f, 100.0f);
    // The world now declines the press, so neither side has claimed the pointer when it moves over
    // the button.
    world.takesDowns = false;
    Pointer(PointerPhase::Down, 400.0f, 400.0f);
    Pointer(PointerPhase::Move, 150.0f, 125.0f);
    Pointer(PointerPhase::Up, 150.0f, 125.0f);
    EXPECT_EQ(world.phases,
              (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Move, PointerPhase::Up}));
    // The button saw no press of its own, so the release over it is not a click.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiCanvasTest, LaterSiblingsAndChildrenAreOnTop) {
    GameObject* panel = Box("panel", 0.0f, 0.0f, 400.0f, 400.0f);
    MakeButton("under", 100.0f, 100.0f, panel);
    MakeButton("over", 120.0f, 110.0f, panel);
    // Both buttons cover this point: "under" spans x 100 to 200 and "over" x 120 to 220. The one
    // created later wins.
    Tap(150.0f, 125.0f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"over"}));

    // Added after the two buttons, yet it must still lie beneath them, because depth follows the
    // hierarchy and not the order of adding components.
    UiButton* back = panel->AddComponent<UiButton>();
    back->onClick().Connect([this] { clicks.push_back("panel"); });
    clicks.clear();
    // (110, 105) lies left of and above "over", so it hits "under" alone; (300, 300) hits only the
    // panel.
    Tap(110.0f, 105.0f);
    Tap(300.0f, 300.0f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"under", "panel"})) << "children are above their parent";
}

TEST_F(UiCanvasTest, ClickNeedsDownAndUpInsideTheSameButton) {
    MakeButton("a", 100.0f, 100.0f);
    MakeButton("b", 300.0f, 100.0f);
    Pointer(PointerPhase::Down, 150.0f, 125.0f);
    Pointer(PointerPhase::Move, 500.0f, 125.0f);
    // Button "b" covers x 300 to 400, so this release is inside it, but the press belonged to "a".
    Pointer(PointerPhase::Up, 350.0f, 125.0f);
    EXPECT_TRUE(clicks.empty()) << "released over another button";

    Pointer(PointerPhase::Down, 150.0f, 125.0f);
    Pointer(PointerPhase::Move, 500.0f, 125.0f);
    Pointer(PointerPhase::Up, 160.0f, 130.0f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"})) << "wandering off and back still clicks";
    // The move to x = 500 was over no widget, and still the world heard nothing: the button that
    // took the press keeps the whole gesture.
    EXPECT_TRUE(world.phases.empty());
}

TEST_F(UiCanvasTest, DisabledButtonSwallowsThePointerWithoutClicking) {
    UiButton* button = MakeButton("btn", 100.0f, 100.0f);
    button->SetInteractable(false);
    Pointer(PointerPhase::Down, 150.0f, 125.0f);
    // Leaves the button before releasing, to show that a disabled button also keeps the pointer
    // until it goes up.
    Pointer(PointerPhase::Move, 600.0f, 600.0f);
    Pointer(PointerPhase::Up, 600.0f, 600.0f);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(world.phases.empty());
    // A press by path obeys the same interactable flag as a real tap.
    EXPECT_FALSE(canvas->Press("btn"));

    button->SetInteractable(true);
    Tap(150.0f, 125.0f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"btn"}));
}

TEST_F(UiCanvasTest, PressFindsWidgetsByTheirPath) {
    GameObject* screen = Box("UIEndDay", 0.0f, 0.0f, 720.0f, 1280.0f);
    GameObject* slot = Box("ShopSlot2", 0.0f, 0.0f, 200.0f, 200.0f, screen);
    UiButton* buy = MakeButton("btnBuy", 10.0f, 10.0f, slot);
    Box("label", 0.0f, 0.0f, 10.0f, 10.0f, slot)->AddComponent<UiImage>();
    EXPECT_EQ(buy->path(), "UIEndDay/ShopSlot2/btnBuy");

    EXPECT_TRUE(canvas->Press("UIEndDay/ShopSlot2/btnBuy"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnBuy"}));
    // A path must start at the top level and end on something pressable: an unknown name, an
    // image, a plain box and a path missing its first part are all refused.
    for (const char* refused : {"UIEndDay/ShopSlot2/btnSell", "UIEndDay/ShopSlot2/label",
                                "UIEndDay/ShopSlot2", "ShopSlot2/btnBuy", ""}) {
        EXPECT_FALSE(canvas->Press(refused)) << refused;
    }
    // Switching off the parent is enough; the button itself is left untouched.
    slot->SetActive(false);
    EXPECT_FALSE(canvas->Press("UIEndDay/ShopSlot2/btnBuy")) << "inactive";
    // Still the single click from before, so none of the refused presses reached the handler.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiCanvasTest, ToggleFlipsOnEachClickAndShowsItsMark) {
    GameObject* go = Box("sound", 100.0f, 100.0f, 100.0f, 50.0f);
    auto* toggle = go->AddComponent<UiToggle>();
    GameObject* mark = Box("mark", 0.0f, 0.0f, 20.0f, 20.0f, go);
    toggle->SetMark(mark);
    std::vector<bool> values;
    toggle->onValueChanged().Connect([&](bool on) { values.push_back(on); });
    // The toggle starts off, so attaching the mark hides it at once.
    EXPECT_FALSE(mark->activeSelf());

    Tap(150.0f, 125.0f);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->activeSelf());
    // The second flip comes through the path instead of a tap, turning the toggle off again.
    EXPECT_TRUE(canvas->Press("sound"));
    // Already off by now, so no third value is reported.
    toggle->SetIsOn(false);
    EXPECT_EQ(values, (std::vector<bool>{true, false})) << "setting the current value again is silent";
}

// Group settings with the expected outcome. Clicks and the world's share are separate because a
// group that is not interactable blocks the pointer without clicking, so neither side gets it.
struct GroupCase {
    const char* label;
    float alpha;
    bool blocksRaycasts;
    bool interactable;
    bool clicks;
    bool worldGetsPointer;
};

TEST_F(UiCanvasTest, CanvasGroupsGateTheirSubtree) {
    const GroupCase cases[] = {
        {"visible", 1.0f, true, true, true, false},
        {"half faded", 0.5f, true, true, true, false},
        {"invisible", 0.0f, true, true, false, true},
        {"not blocking", 1.0f, false, true, false, true},
        {"not interactable", 1.0f, true, false, false, false},
    };
    // The group sits two levels above the button, so its settings have to carry through a plain
    // box in between.
    GameObject* outer = Box("outer", 0.0f, 0.0f, 720.0f, 1280.0f);
    auto* group = outer->AddComponent<CanvasGroup>();
    GameObject* inner = Box("inner", 0.0f, 0.0f, 720.0f, 1280.0f, outer);
    MakeButton("btn", 100.0f, 100.0f, inner);
    for (const GroupCase& c : cases) {
        group->SetAlpha(c.alpha);
        group->SetBlocksRaycasts(c.blocksRaycasts);
        group->SetInteractable(c.interactable);
        // The rows share one button and one world, so both records are emptied before each tap.
        clicks.clear();
        world.phases.clear();
        Tap(150.0f, 125.0f);
        EXPECT_EQ(!clicks.empty(), c.clicks) << c.label;
        EXPECT_EQ(!world.phases.empty(), c.worldGetsPointer) << c.label;
        // Comes after the check on clicks, because a successful press adds an entry of its own.
        EXPECT_EQ(canvas->Press("outer/inner/btn"), c.clicks) << c.label;
    }
}

TEST_F(UiCanvasTest, GroupAlphaMultipliesDownToTheDrawnColour) {
    GameObject* outer = Box("outer", 0.0f, 0.0f, 100.0f, 100.0f);
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* inner = Box("inner", 0.0f, 0.0f, 100.0f, 100.0f, outer);
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // Stores the alpha passed to Draw, which is the product of the groups above it: 0.5 x 0.5 =
    // 0.25.
    struct AlphaProbe : UiElement {
        void Draw(CanvasPainter& /*painter*/, const Rect& /*area*/, float alpha) override { seen = alpha; }
        // Starts outside the alpha range, so the test fails if Draw is never called.
        float seen = -1.0f;
    };
    auto* probe = Box("probe", 0.0f, 0.0f, 10.0f, 10.0f, inner)->AddComponent<AlphaProbe>();
    engine.renderer().Render();
    EXPECT_FLOAT_EQ(probe->seen, 0.25f);
}

TEST_F(UiCanvasTest, RaycastTargetImageBlocksButPlainImageDoesNot) {
    GameObject* backdrop = Box("backdrop", 0.0f, 0.0f, 720.0f, 1280.0f);
    auto* image = backdrop->AddComponent<UiImage>(Color::Black());
    Tap(300.0f, 300.0f);
    // A tap is two phases, down and up, and both pass through an image that has not been made a
    // raycast target.
    EXPECT_EQ(world.phases.size(), 2u);
    image->SetRaycastTarget(true);
    world.phases.clear();
    Tap(300.0f, 300.0f);
    EXPECT_TRUE(world.phases.empty()) << "a modal backdrop shields the world";
}

TEST_F(UiCanvasTest, DisabledCanvasLetsEverythingThrough) {
    MakeButton("btn", 100.0f, 100.0f);
    canvas->SetEnabled(false);
    Tap(150.0f, 125.0f);
    EXPECT_TRUE(clicks.empty());
    // Both phases arrive although the tap is on the button, so a disabled canvas does not even
    // block.
    EXPECT_EQ(world.phases.size(), 2u);
}

}  // namespace
