/*
 * Drives one draggable box over two drop targets with injected pointer events and checks the
 * callbacks they raise. All handlers append to one shared log, so comparing it also proves the
 * order between the item's events and the targets'. Each pointer call is dispatched at once, so
 * the log and the item's rect can be read straight after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/UiDraggable.h"
#include "platform/UiDropTarget.h"

namespace {

class UiDragDropTest : public UiFixture {
protected:
    UiDragDropTest() {
        item = Box("item", 100.0f, 100.0f, 50.0f, 50.0f)->AddComponent<UiDraggable>();
        left = Target("left", 300.0f);
        right = Target("right", 500.0f);
        item->onBeginDrag().Connect([this] { log.push_back("begin"); });
        item->onEndDrag().Connect([this](UiDropTarget* target) {
            log.push_back(std::string("end:") + (target != nullptr ? target->gameObject().name() : "none"));
        });
    }

    UiDropTarget* Target(const std::string& name, float x) {
        auto* target = Box(name, x, 100.0f, 100.0f, 100.0f)->AddComponent<UiDropTarget>();
        target->onDragEnter().Connect([this, name](UiDraggable&) { log.push_back("enter:" + name); });
        target->onDragExit().Connect([this, name](UiDraggable&) { log.push_back("exit:" + name); });
        target->onDrop().Connect([this, name](UiDraggable&) { log.push_back("drop:" + name); });
        return target;
    }

    UiDraggable* item = nullptr;
    UiDropTarget* left = nullptr;
    UiDropTarget* right = nullptr;
    std::vector<std::string> log;
};

TEST_F(UiDragDropTest, HoverReportsEnterAndExitThenDropsOnRelease) {
    Pointer(PointerPhase::Down, 125.0f, 125.0f);
    Pointer(PointerPhase::Move, 130.0f, 125.0f);
    EXPECT_TRUE(log.empty()) << "within the drag threshold";
    // The press landed 25 units inside the item on both axes and that grip is kept: 350 - 25 gives
    // x 325, 150 - 25 gives y 125.
    Pointer(PointerPhase::Move, 350.0f, 150.0f);
    EXPECT_EQ(item->rect(), Rect(325, 125, 50, 50)) << "the item follows the pointer";
    Pointer(PointerPhase::Move, 550.0f, 150.0f);
    Pointer(PointerPhase::Up, 560.0f, 150.0f);
    // The drop arrives while the target is still entered; its exit and then the item's own end
    // follow.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "enter:left", "exit:left", "enter:right", "drop:right",
                                             "exit:right", "end:right"}));
    EXPECT_EQ(item->rect(), Rect(100, 100, 50, 50)) << "back in place for the listeners to rearrange";
    EXPECT_FALSE(item->dragging());
    EXPECT_TRUE(world.phases.empty());
}

TEST_F(UiDragDropTest, ReleasingOverNothingEndsWithoutDrop) {
    Pointer(PointerPhase::Down, 125.0f, 125.0f);
    Pointer(PointerPhase::Move, 350.0f, 150.0f);
    // Still within the left target's columns, but y 600 is below its bottom edge at 200.
    Pointer(PointerPhase::Move, 350.0f, 600.0f);
    Pointer(PointerPhase::Up, 350.0f, 600.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "enter:left", "exit:left", "end:none"}));
}

TEST_F(UiDragDropTest, DisablingTheCanvasMidDragCancelsIt) {
    Pointer(PointerPhase::Down, 125.0f, 125.0f);
    Pointer(PointerPhase::Move, 350.0f, 150.0f);
    // No pointer event comes between this call and the checks, so the drag has to end inside it.
    canvas->SetEnabled(false);
    EXPECT_FALSE(item->dragging());
    EXPECT_EQ(log.back(), "end:none");
    Pointer(PointerPhase::Up, 350.0f, 150.0f);
    EXPECT_EQ(log.back(), "end:none");
}

}  // namespace
