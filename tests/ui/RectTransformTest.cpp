/*
 * Checks how anchors, pivot, position, size and scale combine into a rectangle in canvas
 * coordinates. Rects are given as x, y, width and height, with y growing downwards. The first test
 * walks a table of placements in one offset parent, the second covers elements without a parent,
 * and the third follows a scale from a panel into its child.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/Rect.h"

namespace {

// One placement: the anchors and pivot are fractions, of the parent and of the element itself, and
// expected is in canvas units.
struct AnchorCase {
    const char* label;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 position;
    Vector2 size;
    Rect expected;
};

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorsPivotsAndSizesPlaceRectsInParent) {
    GameObject* parent = Box("panel", 100.0f, 200.0f, 400.0f, 300.0f);
    // In "centre point, moved" the anchor is (100 + 200, 200 + 150) = (300, 350); the position
    // makes it (310, 330), and half the size taken off gives (260, 305). Between split anchors,
    // size is added to the span: 400 - 20 = 380 in "stretch with inset".
    const AnchorCase cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 325, 100, 50}},
        {"centre point, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 50},
         {260, 305, 100, 50}},
        {"top-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {300, 350, 100, 50}},
        {"bottom-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40}, {455, 455, 40, 40}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 300}},
        {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 220, 380, 260}},
        {"top bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 60}, {100, 210, 400, 60}},
    };
    for (const AnchorCase& c : cases) {
        GameObject* child = canvas->CreateChild(c.label, parent);
        auto* rect = child->GetComponent<RectTransform>();
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.position);
        rect->SetSize(c.size);
        EXPECT_EQ(rect->rect(), c.expected) << c.label;
    }
}

TEST_F(RectTransformTest, TopLevelRectsReferToTheWholeCanvas) {
    GameObject* full = canvas->CreateChild("full");
    full->GetComponent<RectTransform>()->SetStretch();
    EXPECT_EQ(full->GetComponent<RectTransform>()->rect(), Rect(0, 0, 720, 1280));
}

TEST_F(RectTransformTest, ScaleActsAboutThePivotAndCarriesToChildren) {
    GameObject* panel = Box("panel", 100.0f, 100.0f, 200.0f, 100.0f);
    auto* panelRect = panel->GetComponent<RectTransform>();
    panelRect->SetPivot({0.5f, 0.5f});
    panelRect->SetAnchoredPosition({200.0f, 150.0f});
    panelRect->SetScale(0.5f);
    // The 200 x 100 panel halves to 100 x 50 around its pivot at (200, 150), so its corner lands
    // on (150, 125).
    EXPECT_EQ(panelRect->rect(), Rect(150, 125, 100, 50));

    GameObject* child = Box("child", 0.0f, 0.0f, 100.0f, 50.0f, panel);
    auto* childRect = child->GetComponent<RectTransform>();
    EXPECT_EQ(childRect->rect(), Rect(150, 125, 50, 25))
        << "the child shrinks with the panel and stays in its corner";
    // Canvas distances are divided by the inherited scale: 10 / 0.5 = 20 and 4 / 0.5 = 8.
    EXPECT_EQ(childRect->CanvasToLocalDelta({10.0f, 4.0f}), Vector2(20.0f, 8.0f));
}

}  // namespace
