#pragma once

#include <cstdint>
#include <vector>

#include "screens/ItemSlot.h"

class GameObject;
class UIEndDay;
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

    void Build(UiCanvas& canvas, float side) override;
    // Weapons here can then be dragged, and the drag is reported to owner.
    void EnableDrag(UIEndDay& owner);
    void SetHighlight(bool on);
    // The weapon icon dims while it is carried elsewhere.
    void SetLifted(bool lifted);

    // A centred row of `count` weapon slots under parent, their tops at y.
    static std::vector<WeaponSlot*> BuildRow(UiCanvas& canvas, GameObject* parent, int32_t count, float y);

protected:
    void OnContentChanged() override;
    void BuildUnderlay(UiCanvas& canvas) override;

private:
    UIEndDay* owner_ = nullptr;
};
