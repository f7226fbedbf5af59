#pragma once

#include <cstdint>
#include <vector>

#include "platform/Signal.h"
#include "screens/ItemSlot.h"

class GameObject;
class UiDropTarget;
class WeaponDragHandle;

// An inventory position for one weapon. On the end-of-day screen it can be dragged onto another
// weapon slot to merge or swap; it is also where such a drag may land.
class WeaponSlot : public ItemSlot {
public:
    static constexpr float SIDE = 96.0f;
    static constexpr float SPACING = 12.0f;

    int32_t index = 0;
    UiDropTarget* dropTarget = nullptr;
    WeaponDragHandle* handle = nullptr;
    GameObject* highlight = nullptr;
    // Raised once dragging is enabled: a drag picked up here, a drag released from here (onto the
    // drop target under the finger, or none), and another slot's drag entering or leaving this one.
    Signal<WeaponSlot&> onPickup;
    Signal<UiDropTarget*> onDrop;
    Signal<WeaponSlot&> onTargetEnter;
    Signal<WeaponSlot&> onTargetExit;

    void Build(UiCanvas& canvas, float side) override;
    // Weapons here can then be dragged, and the drag is reported through the signals above.
    void EnableDrag();
    void SetHighlight(bool on);
    // The weapon icon dims while it is carried elsewhere.
    void SetLifted(bool lifted);

    // A centred row of `count` weapon slots under parent, their tops at y.
    static std::vector<WeaponSlot*> BuildRow(UiCanvas& canvas, GameObject* parent, int32_t count, float y);

protected:
    void OnContentChanged() override;
    void BuildUnderlay(UiCanvas& canvas) override;

private:
    bool draggable_ = false;
};
