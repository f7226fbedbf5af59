/*
 * Shows the owned weapons in a fixed row and the owned items in a paged grid that scrolls
 * sideways. Build creates the row, the strip and its content, then asks EnsureItemSlots for the
 * first slots, which calls AddPage whenever a page is full. Refresh reads ItemController, grows
 * the grid if needed and fills or empties every slot. Build must come first, because the later
 * growth relies on the canvas and content pointers it stores.
 */
#include "screens/InventoryView.h"

#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/GridLayout.h"
#include "platform/HorizontalLayout.h"
#include "platform/RectTransform.h"
#include "platform/UiCanvas.h"
#include "platform/UiScrollStrip.h"
#include "platform/UiText.h"
#include "progression/ItemController.h"
#include "screens/ItemSlot.h"
#include "screens/ScreenStyle.h"
#include "screens/WeaponSlot.h"
#include "services/Helper.h"

namespace {

constexpr float WIDTH = 720.0f;
// Each offset builds on the one before it, so a change in a height moves everything below. HEIGHT
// in the class is a separate sum and has to be kept in step.
constexpr float WEAPONS_Y = InventoryView::LABEL_HEIGHT + 4.0f;
constexpr float ITEMS_LABEL_Y = WEAPONS_Y + WeaponSlot::SIDE + 12.0f;
constexpr float GRID_Y = ITEMS_LABEL_Y + InventoryView::LABEL_HEIGHT + 6.0f;
// Three cells have two gaps between them: 3 * 84 + 2 * 12 = 276.
constexpr float PAGE_HEIGHT =
    InventoryView::ROWS_PER_PAGE * InventoryView::CELL + (InventoryView::ROWS_PER_PAGE - 1) * InventoryView::CELL_SPACING;
// 6 * 84 + 5 * 12 = 564; AddPage splits the remaining 156 of the width into margins of 78.
constexpr float GRID_WIDTH = InventoryView::ROW * InventoryView::CELL + (InventoryView::ROW - 1) * InventoryView::CELL_SPACING;

UiText* Heading(UiCanvas& canvas, GameObject* parent, const char* name, std::string_view text, float y) {
    return ScreenStyle::Label(canvas, parent, name, text, UiPlace{{0.0f, 0.0f}, {42.0f, y}, {400.0f, InventoryView::LABEL_HEIGHT}, {0.0f, 0.0f}},
                              ScreenStyle::SMALL_SIZE + 2.0f, TextAlign::Left, ScreenStyle::TEXT_DIM, true);
}

}  // namespace

void InventoryView::Build(UiCanvas& canvas, int32_t weaponSlots) {
    // Kept as a raw pointer for slots added later, so the canvas has to outlive their creation.
    canvas_ = &canvas;
    GameObject& self = gameObject();
    Heading(canvas, &self, "txtWeapons", Helper::GetTranslation("shop_weapons"), 0.0f);
    lstWeaponSlot = WeaponSlot::BuildRow(canvas, &self, weaponSlots, WEAPONS_Y);
    txtItems = Heading(canvas, &self, "txtItems", Helper::GetTranslation("shop_items"), ITEMS_LABEL_Y);
    GameObject* strip = ScreenStyle::Child(canvas, &self, "Items", UiPlace{{0.5f, 0.0f}, {0.0f, GRID_Y}, {WIDTH, PAGE_HEIGHT}, {0.5f, 0.0f}});
    itemStrip = strip->AddComponent<UiScrollStrip>();
    GameObject* content = ScreenStyle::Child(canvas, strip, "Content", UiPlace{{0.0f, 0.0f}, {}, {WIDTH, PAGE_HEIGHT}, {0.0f, 0.0f}});
    // Lets the content widen as pages are added, which gives the strip something to scroll.
    content->AddComponent<HorizontalLayout>()->SetResizeToContent(true);
    content_ = content->GetComponent<RectTransform>();
    itemStrip->SetContent(content_);
    // Comes last because AddPage puts its pages under content_.
    EnsureItemSlots(START_ITEM_SLOTS);
}

GameObject* InventoryView::AddPage() {
    GameObject* page = canvas_->CreateChild("Page" + std::to_string(pages_.size()), &content_->gameObject());
    // Every page is as wide as the strip, so one page fills the view.
    page->GetComponent<RectTransform>()->SetSize({WIDTH, PAGE_HEIGHT});
    auto* grid = page->AddComponent<GridLayout>();
    grid->SetColumns(ROW);
    grid->SetCellSize({CELL, CELL});
    grid->SetSpacing({CELL_SPACING, CELL_SPACING});
    grid->SetPadding({(WIDTH - GRID_WIDTH) * 0.5f, 0.0f});
    pages_.push_back(page);
    return page;
}

// Only ever adds slots; a count at or below the present number changes nothing.
void InventoryView::EnsureItemSlots(int32_t count) {
    const int32_t perPage = ROW * ROWS_PER_PAGE;
    while (static_cast<int32_t>(lstItemSlot.size()) < count) {
        const int32_t index = static_cast<int32_t>(lstItemSlot.size());
        // Index 0 opens the first page, so back() is not reached with no pages. With 18 slots a
        // page, index 18 opens the second.
        GameObject* page = index % perPage == 0 ? AddPage() : pages_.back();
        auto* slot = canvas_->CreateChild("ItemSlot" + std::to_string(index), page)->AddComponent<ItemSlot>();
        slot->Build(*canvas_, CELL);
        lstItemSlot.push_back(slot);
    }
}

void InventoryView::Refresh() {
    ItemController* items = ItemController::Instance();
    // Without a controller the slots keep what they last showed.
    if (items == nullptr) return;
    // Used when itemIngames is null, so every weapon slot is then emptied.
    static const std::vector<std::shared_ptr<WeaponConfig>> none;
    const auto& weapons = items->itemIngames != nullptr ? items->itemIngames->lstOwnedWeapon : none;
    // The row does not grow: weapons beyond the slots made in Build are not shown.
    for (size_t i = 0; i < lstWeaponSlot.size(); ++i) {
        if (i < weapons.size()) {
            lstWeaponSlot[i]->InitWeapon(weapons[i], true);
        } else {
            lstWeaponSlot[i]->InitEmpty();
        }
    }
    const int32_t kinds = static_cast<int32_t>(items->dicShow.size());
    // Rounds up to whole rows: 19 kinds give (19 + 5) / 6 * 6 = 24 slots, while 18 stay at 18.
    EnsureItemSlots((kinds + ROW - 1) / ROW * ROW);
    // Runs over all slots and not just the kinds owned, so slots left over from a longer list are
    // cleared.
    for (size_t i = 0; i < lstItemSlot.size(); ++i) {
        if (i < items->dicShow.size()) {
            const auto& [id, count] = items->dicShow[i];
            lstItemSlot[i]->InitItem(items->CreateItem(id), count, true);
        } else {
            lstItemSlot[i]->InitEmpty();
        }
    }
}
