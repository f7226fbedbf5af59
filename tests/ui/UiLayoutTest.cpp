/*
 * Checks the rects that the horizontal and grid layouts give their children, and a strip that
 * scrolls a wide row behind a narrow viewport. Layout tests build a parent and children, run the
 * layout pass and compare exact rects in canvas coordinates. The strip tests reuse the same child
 * helper, then drag and tap through the pointer input and read back the scroll offset and the last
 * clicked index.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/GridLayout.h"
#include "platform/HorizontalLayout.h"
#include "platform/UiButton.h"
#include "platform/UiScrollStrip.h"

namespace {

class UiLayoutTest : public UiFixture {
protected:
    // Sets only the size; the position is left to the parent's layout.
    RectTransform* Child(GameObject* parent, float w, float h) {
        GameObject* go = canvas->CreateChild("item", parent);
        go->GetComponent<RectTransform>()->SetSize({w, h});
        return go->GetComponent<RectTransform>();
    }
};

TEST_F(UiLayoutTest, HorizontalLayoutRowsChildrenAndSkipsInactiveOnes) {
    GameObject* row = Box("row", 100.0f, 50.0f, 10.0f, 80.0f);
    auto* layout = row->AddComponent<HorizontalLayout>();
    layout->SetPadding({5.0f, 4.0f});
    layout->SetSpacing(10.0f);
    layout->SetResizeToContent(true);
    RectTransform* a = Child(row, 40.0f, 30.0f);
    RectTransform* hidden = Child(row, 999.0f, 30.0f);
    RectTransform* b = Child(row, 60.0f, 20.0f);
    hidden->gameObject().SetActive(false);
    canvas->UpdateLayout();
    EXPECT_EQ(a->rect(), Rect(105, 54, 40, 30));
    // b starts at 105 + 40 + 10 = 155: the hidden child takes neither its 999 width nor a second
    // gap.
    EXPECT_EQ(b->rect(), Rect(155, 54, 60, 20));
    EXPECT_FLOAT_EQ(layout->contentWidth(), 5.0f + 40.0f + 10.0f + 60.0f + 5.0f);
    // The row was created 10 wide and has grown to the content's 120.
    EXPECT_FLOAT_EQ(row->GetComponent<RectTransform>()->rect().width, layout->contentWidth());
}

TEST_F(UiLayoutTest, GridLayoutFillsRowsOfFixedColumns) {
    GameObject* grid = Box("grid", 0.0f, 100.0f, 400.0f, 400.0f);
    auto* layout = grid->AddComponent<GridLayout>();
    layout->SetColumns(3);
    layout->SetCellSize({80.0f, 60.0f});
    layout->SetSpacing({10.0f, 20.0f});
    layout->SetPadding({8.0f, 6.0f});
    RectTransform* cells[5];
    for (RectTransform*& cell : cells) cell = Child(grid, 1.0f, 1.0f);
    canvas->UpdateLayout();
    EXPECT_EQ(cells[0]->rect(), Rect(8, 106, 80, 60));
    // Two steps of cell plus gap: 8 + 2 * (80 + 10) = 188. The children's own size of 1 × 1 is
    // replaced by the cell size.
    EXPECT_EQ(cells[2]->rect(), Rect(188, 106, 80, 60));
    // The fourth child wraps to the second row at y 100 + 6 + 60 + 20 = 186.
    EXPECT_EQ(cells[3]->rect(), Rect(8, 186, 80, 60));
    EXPECT_EQ(cells[4]->rect(), Rect(98, 186, 80, 60));
}

class UiScrollStripTest : public UiLayoutTest {
protected:
    UiScrollStripTest() {
        GameObject* view = Box("strip", 100.0f, 100.0f, 300.0f, 100.0f);
        strip = view->AddComponent<UiScrollStrip>();
        GameObject* content = Box("content", 0.0f, 0.0f, 0.0f, 100.0f, view);
        content->AddComponent<HorizontalLayout>()->SetResizeToContent(true);
        for (int i = 0; i < 10; ++i) {
            Child(content, 100.0f, 100.0f)
                ->gameObject()
                .AddComponent<UiButton>()
                ->onClick()
                .Connect([this, i] { clicked = i; });
        }
        // Ten items of 100 make the content 1000 wide. The pass runs first so that the strip
        // receives content that already has this width; less the viewport's 300, it leaves 700 to
        // scroll.
        canvas->UpdateLayout();
        strip->SetContent(content->GetComponent<RectTransform>());
    }

    UiScrollStrip* strip = nullptr;
    // -1 stands for no click, because item 0 is a valid index.
    int clicked = -1;
};

TEST_F(UiScrollStripTest, DraggingScrollsWithinTheContent) {
    EXPECT_FLOAT_EQ(strip->maxScroll(), 700.0f);
    Pointer(PointerPhase::Down, 350.0f, 150.0f);
    Pointer(PointerPhase::Move, 345.0f, 150.0f);
    EXPECT_FLOAT_EQ(strip->scroll(), 0.0f) << "within the drag threshold the button keeps the press";
    Pointer(PointerPhase::Move, 200.0f, 150.0f);
    Pointer(PointerPhase::Up, 200.0f, 150.0f);
    // Counted from 345, not from the press at 350: 345 - 200 = 145.
    EXPECT_FLOAT_EQ(strip->scroll(), 145.0f) << "the strip scrolls from the move that crossed the threshold";
    EXPECT_EQ(clicked, -1) << "a drag that became a scroll does not click";

    Pointer(PointerPhase::Down, 150.0f, 150.0f);
    Pointer(PointerPhase::Move, 5000.0f, 150.0f);
    Pointer(PointerPhase::Up, 5000.0f, 150.0f);
    EXPECT_FLOAT_EQ(strip->scroll(), 0.0f) << "clamped at the start";
}

TEST_F(UiScrollStripTest, TapsHitTheScrolledItemAndNothingOutsideTheViewport) {
    strip->SetScroll(250.0f);
    Tap(120.0f, 150.0f);
    EXPECT_EQ(clicked, 2) << "canvas x 120 is content x 270";
    clicked = -1;
    // The viewport ends at x 400. Without clipping this would be content x 600 and press item 6;
    // instead both the down and the up fall through to the world listener.
    Tap(450.0f, 150.0f);
    EXPECT_EQ(clicked, -1) << "items scrolled out of the strip are clipped away";
    EXPECT_EQ(world.phases.size(), 2u);
}

}  // namespace
