#pragma once

#include "platform/Signal.h"
#include "platform/UiDraggable.h"

// The grip of an inventory weapon: dragged it carries the weapon, tapped it reports a tap, so one
// finger both moves weapons around and opens their information.
class WeaponDragHandle : public UiDraggable {
public:
    Signal<>& onTap() { return onTap_; }

    void OnPointerUp(const PointerEvent& event, bool inside) override;

private:
    Signal<> onTap_;
};
