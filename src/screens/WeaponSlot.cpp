/*
 * Assembles a weapon slot from a drop target, a drag handle filling the slot and a hidden
 * highlight, and turns their events into the slot's own signals. Taps on the handle go to the
 * slot's click handling, while drag events pass only once draggable_ is set. The handle is active
 * only while dragging is enabled and a weapon is held, so a change to either has to end in
 * OnContentChanged.
 */
#include "screens/WeaponSlot.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UiCanvas.h"
#include "platform/UiDropTarget.h"
#include "platform/UiImage.h"
#include "screens/ScreenStyle.h"
#include "screens/WeaponDragHandle.h"

namespace {
constexpr float LIFTED_ALPHA = 0.3f;
constexpr float HIGHLIGHT_GROW = 6.0f;
}  // namespace

void WeaponSlot::Build(UiCanvas& canvas, float side) {
    ItemSlot::Build(canvas, side);
    dropTarget = gameObject().AddComponent<UiDropTarget>();
    handle = ScreenStyle::Child(canvas, &gameObject(), "handle", UiPlace::Fill())->AddComponent<WeaponDragHandle>();
    handle->onTap().Connect([this] { OnClick(); });
    // The flag is tested when the event arrives, not when it is connected, so EnableDrag works at
    // any time after Build.
    handle->onBeginDrag().Connect([this] {
        if (draggable_) onPickup.Invoke(*this);
    });
    handle->onEndDrag().Connect([this](UiDropTarget* target) {
        if (draggable_) onDrop.Invoke(target);
    });
    dropTarget->onDragEnter().Connect([this](UiDraggable&) {
        if (draggable_) onTargetEnter.Invoke(*this);
    });
    dropTarget->onDragExit().Connect([this](UiDraggable&) {
        if (draggable_) onTargetExit.Invoke(*this);
    });
    // Gives the new handle its first state; without EnableDrag beforehand it starts inactive.
    OnContentChanged();
}

void WeaponSlot::BuildUnderlay(UiCanvas& canvas) {
    highlight =
        &ScreenStyle::Panel(canvas, &gameObject(), "highlight", UiPlace::Fill(-HIGHLIGHT_GROW), ScreenStyle::ACCENT)
             ->gameObject();
    highlight->SetActive(false);
}

std::vector<WeaponSlot*> WeaponSlot::BuildRow(UiCanvas& canvas, GameObject* parent, int32_t count, float y) {
    std::vector<WeaponSlot*> row;
    const float step = SIDE + SPACING;
    // Half the row lies on either side of the middle. The step is 96 + 12 = 108, so three slots
    // sit at -108, 0 and 108, and four start at -162.
    const float first = -step * static_cast<float>(count - 1) * 0.5f;
    for (int32_t i = 0; i < count; ++i) {
        const UiPlace place{{0.5f, 0.0f}, {first + step * static_cast<float>(i), y}, {SIDE, SIDE}, {0.5f, 0.0f}};
        auto* slot =
            ScreenStyle::Child(canvas, parent, "WeaponSlot" + std::to_string(i), place)->AddComponent<WeaponSlot>();
        slot->index = i;
        slot->Build(canvas, SIDE);
        row.push_back(slot);
    }
    return row;
}

void WeaponSlot::EnableDrag() {
    draggable_ = true;
    OnContentChanged();
}

void WeaponSlot::SetHighlight(bool on) {
    if (highlight != nullptr) highlight->SetActive(on);
}

void WeaponSlot::SetLifted(bool lifted) {
    // Starting from the current colour changes the alpha alone and keeps any tint.
    Color color = icon->color();
    color.a = lifted ? LIFTED_ALPHA : 1.0f;
    icon->SetColor(color);
}

// Only a held weapon can be picked up; an empty slot lets its presses reach the slot itself.
void WeaponSlot::OnContentChanged() {
    // Content may change before Build has made the handle, hence the null check.
    if (handle != nullptr) handle->gameObject().SetActive(draggable_ && weapon() != nullptr);
}
