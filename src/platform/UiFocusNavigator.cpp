#include "platform/UiFocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "platform/CanvasPainter.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"

namespace {

constexpr Color FRAME_COLOR{1.0f, 0.84f, 0.2f, 1.0f};
constexpr Color FRAME_SHADOW{0.1f, 0.05f, 0.0f, 0.8f};
// Buttons whose centres lie within one band read as one row, left to right.
constexpr float ROW_BAND = 40.0f;
// How much a sideways miss weighs against the distance travelled.
constexpr float GAP_WEIGHT = 3.0f;
constexpr float OFFSET_WEIGHT = 0.3f;

// How far apart two spans are; 0 when they overlap.
float Gap(float aMin, float aMax, float bMin, float bMax) {
    return std::max(0.0f, std::max(aMin - bMax, bMin - aMax));
}

void FrameRect(CanvasPainter& painter, const Rect& r, float width, const Color& color) {
    painter.FillRect({r.x, r.y, r.width, width}, color);
    painter.FillRect({r.x, r.yMax() - width, r.width, width}, color);
    painter.FillRect({r.x, r.y + width, width, r.height - 2.0f * width}, color);
    painter.FillRect({r.xMax() - width, r.y + width, width, r.height - 2.0f * width}, color);
}

}  // namespace

UiFocusNavigator::UiFocusNavigator(UiCanvas& canvas) : canvas_(canvas) {}

// A focus the player moved stays while it is reachable. One that only fell back (to the first button,
// because the marked default could not be pressed yet, say while cards roll in) gives way to the
// marked default as soon as that can be pressed.
UiButton* UiFocusNavigator::Focused() {
    UiButton* current = focused_.get();
    const bool reachable = current != nullptr && canvas_.IsReachable(*current);
    if (reachable && (moved_ || current->focusDefault())) return current;
    candidates_.clear();
    canvas_.UpdateLayout();
    Collect(canvas_.transform());
    UiButton* fallback = DefaultButton();
    if (reachable && (fallback == nullptr || !fallback->focusDefault())) return current;
    focused_.Reset(fallback);
    moved_ = false;
    return focused_.get();
}

void UiFocusNavigator::Collect(const Transform& node) {
    if (!node.gameObject().activeInHierarchy()) return;
    auto* button = node.gameObject().GetComponent<UiButton>();
    if (button != nullptr && canvas_.IsReachable(*button)) candidates_.push_back(button);
    for (const Transform* child : node.children()) Collect(*child);
}

UiButton* UiFocusNavigator::DefaultButton() const {
    auto marked = std::find_if(candidates_.begin(), candidates_.end(),
                               [](const UiButton* b) { return b->focusDefault(); });
    if (marked != candidates_.end()) return *marked;
    auto first = std::min_element(candidates_.begin(), candidates_.end(), [](const UiButton* a, const UiButton* b) {
        const Vector2 ca = a->rect().center();
        const Vector2 cb = b->rect().center();
        const float rowA = std::floor(ca.y / ROW_BAND);
        const float rowB = std::floor(cb.y / ROW_BAND);
        return rowA != rowB ? rowA < rowB : ca.x < cb.x;
    });
    return first == candidates_.end() ? nullptr : *first;
}

bool UiFocusNavigator::Reveal() {
    const bool wasShown = shown_;
    shown_ = true;
    return wasShown;
}

bool UiFocusNavigator::Move(const Vector2& direction) {
    UiButton* from = Focused();
    if (from == nullptr) return false;
    if (!Reveal()) return true;
    canvas_.UpdateLayout();
    candidates_.clear();
    Collect(canvas_.transform());
    if (UiButton* next = Nearest(*from, direction)) {
        focused_.Reset(next);
        moved_ = true;
    }
    return true;
}

// A button straight that way (its span across the move overlaps the focused one's) beats any button
// off to the side, however near: a wide button in the next row must not win over the next one in a row.
UiButton* UiFocusNavigator::Nearest(const UiButton& from, const Vector2& direction) const {
    const Rect a = from.rect();
    const bool horizontal = direction.x != 0.0f;
    UiButton* best = nullptr;
    float bestScore = 0.0f;
    bool bestInLine = false;
    for (UiButton* candidate : candidates_) {
        if (candidate == &from) continue;
        const Rect b = candidate->rect();
        const Vector2 offset = b.center() - a.center();
        const float along = offset.x * direction.x + offset.y * direction.y;
        if (along <= 1.0f) continue;
        const float gap = horizontal ? Gap(a.y, a.yMax(), b.y, b.yMax()) : Gap(a.x, a.xMax(), b.x, b.xMax());
        const float sideways = std::abs(horizontal ? offset.y : offset.x);
        const float score = along + GAP_WEIGHT * gap + OFFSET_WEIGHT * sideways;
        const bool inLine = gap == 0.0f;
        if (best == nullptr || (inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
            best = candidate;
            bestScore = score;
            bestInLine = inLine;
        }
    }
    return best;
}

bool UiFocusNavigator::Confirm() {
    UiButton* target = Focused();
    if (target == nullptr) return false;
    if (Reveal()) target->Click();
    return true;
}

void UiFocusNavigator::Draw(CanvasPainter& painter) {
    if (!shown_ || !painter.drawsPixels()) return;
    const UiButton* target = Focused();
    if (target == nullptr) return;
    const Rect r = target->rect();
    const float m = FRAME_MARGIN;
    const Rect outer{r.x - m, r.y - m, r.width + 2.0f * m, r.height + 2.0f * m};
    FrameRect(painter, {outer.x - 2.0f, outer.y - 2.0f, outer.width + 4.0f, outer.height + 4.0f},
              FRAME_WIDTH + 4.0f, FRAME_SHADOW);
    FrameRect(painter, outer, FRAME_WIDTH, FRAME_COLOR);
}
