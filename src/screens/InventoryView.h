#pragma once

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"

class GameObject;
class ItemSlot;
class RectTransform;
class UiCanvas;
class UiScrollStrip;
class UiText;
class WeaponSlot;

// The run's owned weapons (one slot per weapon position) above the owned items (a grid that starts
// at three rows of six and grows a row at a time; past three rows it pages sideways).
class InventoryView : public Behaviour {
public:
    static constexpr int32_t ROW = 6;
    static constexpr int32_t START_ITEM_SLOTS = 18;
    static constexpr int32_t ROWS_PER_PAGE = 3;
    static constexpr float CELL = 84.0f;
    static constexpr float CELL_SPACING = 12.0f;
    static constexpr float LABEL_HEIGHT = 30.0f;
    static constexpr float HEIGHT = 2.0f * LABEL_HEIGHT + 96.0f + 3.0f * CELL + 2.0f * CELL_SPACING + 24.0f;

    std::vector<WeaponSlot*> lstWeaponSlot;
    std::vector<ItemSlot*> lstItemSlot;
    UiScrollStrip* itemStrip = nullptr;
    UiText* txtItems = nullptr;

    void Build(UiCanvas& canvas, int32_t weaponSlots);
    // Shows the owned weapons and items; grows the grid when the kinds of items outnumber it.
    void Refresh();
    void EnsureItemSlots(int32_t count);
    int32_t PageCount() const { return static_cast<int32_t>(pages_.size()); }

private:
    GameObject* AddPage();

    UiCanvas* canvas_ = nullptr;
    RectTransform* content_ = nullptr;
    std::vector<GameObject*> pages_;
};
