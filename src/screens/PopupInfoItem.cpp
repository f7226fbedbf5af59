/*
 * Shows the details of one weapon or one item and lets its owner sell it or merge it. The two
 * InitUI overloads store the content and call Open, which either refills the visible popup or
 * shows it; the InitUI without arguments then sets the buttons and calls FillWeapon or FillItem.
 * Just one of weapon_ and item_ is set after a successful call, and filling and selling both rely
 * on that. The same widgets serve both kinds of content, so each fill also has to undo what the
 * other left.
 */
#include "screens/PopupInfoItem.h"

#include <fmt/format.h>

#include "data/EnumInfo.h"
#include "data/TextKey.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "progression/ItemController.h"
#include "screens/ItemSlot.h"
#include "screens/ScreenStyle.h"
#include "screens/UIManager.h"
#include "services/Helper.h"

namespace {

constexpr Vector2 PANEL_SIZE{620.0f, 840.0f};
constexpr float PREVIEW_SIDE = 130.0f;
constexpr float ROW_HEIGHT = 54.0f;
constexpr float STATS_TOP = 330.0f;
constexpr float SELL_WIDTH = 320.0f;
// Two 260-wide buttons centred at -145 and 145 cover -275 to -15 and 15 to 275, which leaves a gap
// of 30 and keeps both inside the 620-wide panel.
constexpr float OWNER_BUTTON_WIDTH = 260.0f;
constexpr float OWNER_BUTTON_X = 145.0f;

// Rows are 54 apart and 48 high, so 6 units stay free between them; index 3 starts at 162. The
// caption is fixed here, and the value label is returned for FillWeapon to write.
UiText* StatRow(UiCanvas& canvas, GameObject* parent, const char* name, const std::string& label, int index) {
    const float y = ROW_HEIGHT * static_cast<float>(index);
    GameObject* row = &ScreenStyle::Panel(canvas, parent, name, UiPlace{{0.5f, 0.0f}, {0.0f, y}, {540.0f, ROW_HEIGHT - 6.0f}, {0.5f, 0.0f}},
                                          index % 2 == 0 ? ScreenStyle::PANEL_LIGHT : ScreenStyle::PANEL)
                           ->gameObject();
    ScreenStyle::Label(canvas, row, "label", label, UiPlace{{0.0f, 0.5f}, {20.0f, 0.0f}, {260.0f, 40.0f}, {0.0f, 0.5f}},
                       ScreenStyle::BODY_SIZE, TextAlign::Left, ScreenStyle::TEXT_DIM);
    return ScreenStyle::Label(canvas, row, "value", "", UiPlace{{1.0f, 0.5f}, {-20.0f, 0.0f}, {260.0f, 40.0f}, {1.0f, 0.5f}},
                              ScreenStyle::BODY_SIZE, TextAlign::Right, ScreenStyle::TEXT, true);
}

}  // namespace

void PopupInfoItem::BuildUI() {
    IsGameplayUI = true;
    IsActiveBackButton = true;
    UiCanvas& ui = canvas();
    GameObject& self = gameObject();
    ScreenStyle::Backdrop(ui, &self);
    GameObject* panel = &ScreenStyle::Panel(ui, &self, "panel", UiPlace{{0.5f, 0.5f}, {}, PANEL_SIZE}, ScreenStyle::PANEL)->gameObject();
    GameObject* slot = ScreenStyle::Child(ui, panel, "preview", UiPlace{{0.0f, 0.0f}, {40.0f, 40.0f}, {PREVIEW_SIDE, PREVIEW_SIDE}, {0.0f, 0.0f}});
    preview = slot->AddComponent<ItemSlot>();
    preview->Build(ui, PREVIEW_SIDE);
    preview->opensInfo = false;
    txtTitle = ScreenStyle::Label(ui, panel, "txtTitle", "", UiPlace{{0.0f, 0.0f}, {194.0f, 52.0f}, {330.0f, 56.0f}, {0.0f, 0.0f}},
                                  ScreenStyle::HEADING_SIZE, TextAlign::Left, ScreenStyle::TEXT, true);
    txtClass = ScreenStyle::Label(ui, panel, "txtClass", "", UiPlace{{0.0f, 0.0f}, {194.0f, 112.0f}, {330.0f, 40.0f}, {0.0f, 0.0f}},
                                  ScreenStyle::BODY_SIZE, TextAlign::Left, ScreenStyle::ACCENT);
    txtDesc = ScreenStyle::Label(ui, panel, "txtDesc", "", UiPlace{{0.5f, 0.0f}, {0.0f, 196.0f}, {540.0f, 120.0f}, {0.5f, 0.0f}},
                                 ScreenStyle::BODY_SIZE, TextAlign::Center, ScreenStyle::TEXT, false, true);
    // The four rows hang under one object so that FillItem can hide them together. They take 4 *
    // 54 = 216 units, from 330 to 546, and end above the cost row at 575.
    weaponStats = ScreenStyle::Child(ui, panel, "weaponStats", UiPlace{{0.5f, 0.0f}, {0.0f, STATS_TOP}, {540.0f, 4.0f * ROW_HEIGHT}, {0.5f, 0.0f}});
    txtDamage = StatRow(ui, weaponStats, "rowDamage", Helper::GetTranslation("info_damage"), 0);
    txtAttackSpeed = StatRow(ui, weaponStats, "rowAttackSpeed", Helper::GetTranslation("info_attack_speed"), 1);
    txtRange = StatRow(ui, weaponStats, "rowRange", Helper::GetTranslation("info_range"), 2);
    txtPiercing = StatRow(ui, weaponStats, "rowPiercing", Helper::GetTranslation("info_piercing"), 3);
    GameObject* cost = ScreenStyle::Child(ui, panel, "cost", UiPlace{{0.5f, 0.0f}, {0.0f, 575.0f}, {540.0f, 50.0f}, {0.5f, 0.0f}});
    ScreenStyle::Label(ui, cost, "label", Helper::GetTranslation("info_sells_for"), UiPlace{{0.0f, 0.5f}, {20.0f, 0.0f}, {260.0f, 44.0f}, {0.0f, 0.5f}},
                       ScreenStyle::BODY_SIZE, TextAlign::Left, ScreenStyle::TEXT_DIM);
    ScreenStyle::Icon(ui, cost, "icon", "icon_coin", UiPlace{{1.0f, 0.5f}, {-20.0f, 0.0f}, {40.0f, 40.0f}, {1.0f, 0.5f}}, ScreenStyle::COIN);
    txtCost = ScreenStyle::Label(ui, cost, "txtCost", "", UiPlace{{1.0f, 0.5f}, {-70.0f, 0.0f}, {200.0f, 44.0f}, {1.0f, 0.5f}},
                                 ScreenStyle::HEADING_SIZE, TextAlign::Right, ScreenStyle::COIN, true);
    btnSell = ScreenStyle::Button(ui, panel, "btnSell", Helper::GetTranslation("info_sell"), UiPlace{{0.5f, 1.0f}, {0.0f, -44.0f}, {320.0f, 100.0f}, {0.5f, 1.0f}},
                                  ScreenStyle::NEGATIVE, ScreenStyle::HEADING_SIZE);
    btnSell->onClick().Connect([this] { OnSell(); });
    // The position given here is only a start; PlaceOwnerButtons sets it again on every fill.
    btnMerge =
        ScreenStyle::Button(ui, panel, "btnMerge", Helper::GetTranslation("info_merge"),
                            UiPlace{{0.5f, 1.0f}, {0.0f, -44.0f}, {OWNER_BUTTON_WIDTH, 100.0f}, {0.5f, 1.0f}},
                            ScreenStyle::POSITIVE, ScreenStyle::HEADING_SIZE);
    btnMerge->onClick().Connect([this] { OnMerge(); });
    // Sits just above the bottom buttons: they reach up to 44 + 100 = 144 from the panel's bottom
    // edge, and the hint begins at 150.
    sellHint = &ScreenStyle::Panel(ui, panel, "sellHint", UiPlace{{0.5f, 1.0f}, {0.0f, -150.0f}, {420.0f, 56.0f}, {0.5f, 1.0f}},
                                   ScreenStyle::ACCENT)
                    ->gameObject();
    ScreenStyle::Label(ui, sellHint, "label", Helper::GetTranslation("info_sell_hint"), UiPlace::Fill(8.0f), ScreenStyle::SMALL_SIZE + 2.0f,
                       TextAlign::Center, ScreenStyle::TEXT, true);
    AddCloseButton();
    // The centre lies 30 units in from the panel's corner, at (280, -390) from the middle.
    ScreenStyle::Place(CloseButton->gameObject(), UiPlace{{0.5f, 0.5f}, {PANEL_SIZE.x * 0.5f - 30.0f, -PANEL_SIZE.y * 0.5f + 30.0f}, {84.0f, 84.0f}});
    CloseButton->gameObject().AddComponent<UiImage>(ScreenStyle::PANEL_DARK);
    ScreenStyle::SetSprite(*CloseButton->gameObject().GetComponent<UiImage>(), ScreenStyle::CIRCLE_SPRITE);
    ScreenStyle::Icon(ui, &CloseButton->gameObject(), "icon", "icon_close", UiPlace{{0.5f, 0.5f}, {}, {40.0f, 40.0f}});
}

void PopupInfoItem::OnDisable() {
    UIBase::OnDisable();
    // Closed along with its host screen it never ran its own closing, so it leaves the list here.
    if (UIManager* manager = UIManager::Instance()) manager->RemoveGameUI(this);
}

void PopupInfoItem::InitUI(std::shared_ptr<WeaponConfig> shown, bool owned) {
    // A null weapon is ignored before any field changes, so the popup keeps what it showed.
    if (shown == nullptr) return;
    // Both pointers and owned_ are settled before Open, which may fill the popup from them at
    // once. A leftover item_ would be drawn over the weapon, and OnSell would sell it as well.
    item_ = nullptr;
    weapon_ = std::move(shown);
    owned_ = owned;
    Open();
}

void PopupInfoItem::InitUI(std::shared_ptr<Item> shown, bool owned) {
    if (shown == nullptr) return;
    weapon_ = nullptr;
    item_ = std::move(shown);
    owned_ = owned;
    Open();
}

// A popup already on screen is refilled in place. One that is still closing counts as not open and
// goes through Show, since refilling it would leave its closing to carry on.
void PopupInfoItem::Open() {
    if (IsShown() && !isClosing) {
        InitUI();
        return;
    }
    Show();
}

void PopupInfoItem::InitUI() {
    btnSell->gameObject().SetActive(owned_ && canSell);
    PlaceOwnerButtons();
    if (weapon_ != nullptr) FillWeapon(*weapon_);
    if (item_ != nullptr) FillItem(*item_);
}

// Merge and sell share the bottom row when both apply; sell alone sits in the middle.
void PopupInfoItem::PlaceOwnerButtons() {
    // Both callbacks are optional, and the order matters: canMerge is tested for being set before
    // it is called, and it is asked only about an owned weapon. Items get false here because
    // weapon_ is null.
    const bool merges = owned_ && weapon_ != nullptr && canMerge && onMerge && canMerge(weapon_);
    btnMerge->gameObject().SetActive(merges);
    RectTransform& sell = btnSell->rectTransform();
    // Set in both cases, because the popup is reused and the last content may have left the other
    // layout. With a merge, sell moves to -145 at 260 wide; alone it is centred at 320 wide.
    sell.SetAnchoredPosition({merges ? -OWNER_BUTTON_X : 0.0f, -44.0f});
    sell.SetSize({merges ? OWNER_BUTTON_WIDTH : SELL_WIDTH, 100.0f});
    // When selling is off the sell button is hidden, so merge takes the middle.
    btnMerge->rectTransform().SetAnchoredPosition({canSell ? OWNER_BUTTON_X : 0.0f, -44.0f});
}

void PopupInfoItem::FillWeapon(const WeaponConfig& shown) {
    // Passes the stored pointer rather than the reference, since the slot holds shared ownership
    // of what it shows.
    preview->InitWeapon(weapon_, false);
    weaponStats->SetActive(true);
    txtTitle->SetText(Helper::GetTranslation(shown.WeaponName));
    txtClass->SetText(WeaponClassText(shown));
    txtDesc->SetText(Helper::GetTranslation(shown.WeaponDesc));
    const ItemController* items = ItemController::Instance();
    // Without an ItemController there is no price to ask for, and the label reads "+0".
    txtCost->SetText(fmt::format("+{}", items != nullptr ? items->GetSellPrice(shown) : 0));
    // The cast drops the fraction instead of rounding: a damage of 12.9 is shown as 12.
    txtDamage->SetText(std::to_string(static_cast<int32_t>(shown.damage)));
    txtAttackSpeed->SetText(ShortDecimal(shown.attackSpeed));
    txtRange->SetText(RangeText(shown));
    txtPiercing->SetText(PiercingText(shown));
    // The hint needs a sell button to point at, so ownership and canSell come first; sellHintOn is
    // optional and is called only when set.
    sellHint->SetActive(owned_ && canSell && sellHintOn && sellHintOn());
}

void PopupInfoItem::FillItem(const Item& shown) {
    // A count of 1 keeps the preview's count label empty, as InitItem writes a number only from 2
    // upwards.
    preview->InitItem(item_, 1, false);
    // The stats and the sell hint belong to weapons and may still be visible from the previous
    // content.
    weaponStats->SetActive(false);
    sellHint->SetActive(false);
    txtTitle->SetText(Helper::GetTranslation(shown.itemName));
    txtClass->SetText(Helper::GetTranslation("info_item"));
    txtDesc->SetText(shown.itemDesc);
    const ItemController* items = ItemController::Instance();
    txtCost->SetText(fmt::format("+{}", items != nullptr ? items->GetSellPrice(shown) : 0));
}

void PopupInfoItem::OnSell() {
    ItemController* items = ItemController::Instance();
    // Asks for the same owned_ and canSell that made the button visible, so a direct call can't
    // sell something the popup doesn't offer.
    if (items == nullptr || !owned_ || !canSell) return;
    // An item is sold by its ID, a weapon by its own pointer, because weapons with one ID can
    // differ in stars.
    if (item_ != nullptr) items->SellItem(item_->ID);
    if (weapon_ != nullptr) items->SellWeapon(weapon_);
    // Whatever was shown is gone; a second press must not sell another copy.
    owned_ = false;
    btnSell->gameObject().SetActive(false);
    // Runs after the sale and before Hide, so a listener sees the changed inventory while the
    // popup is still open.
    if (onSold) onSold();
    Hide();
}

void PopupInfoItem::OnMerge() {
    if (!owned_ || weapon_ == nullptr || !onMerge) return;
    // The shown weapon is merged away; a second press must not merge again.
    owned_ = false;
    btnMerge->gameObject().SetActive(false);
    // The merge itself is left to the callback; this popup only passes on the shown weapon, then
    // closes.
    onMerge(weapon_);
    Hide();
}

// A weapon with one class shows just that name. With two, a translated pattern joins them, so each
// language sets its own order and separator. The names are kept in local strings because the
// arguments are views into them and must stay valid until the text is formatted.
std::string PopupInfoItem::WeaponClassText(const WeaponConfig& weapon) {
    const std::string first = Helper::GetTranslation(TextKey::OfMember("weapon_class", weapon.class1));
    if (weapon.class2 == EWeaponClass::None) return first;
    const std::string second = Helper::GetTranslation(TextKey::OfMember("weapon_class", weapon.class2));
    const FormatArg args[] = {std::string_view(first), std::string_view(second)};
    return Helper::FormatTranslation("info_classes", args);
}

std::string PopupInfoItem::ShortDecimal(float value) {
    // The plain format writes the shortest digits that read back as the same float: 0.8 appears as
    // "0.8", where std::to_string would give "0.800000".
    return fmt::format("{}", value);
}

std::string PopupInfoItem::RangeText(const WeaponConfig& weapon) {
    // Held in a local for the same reason as the class names: the argument below is a view into
    // it.
    const std::string type = Helper::GetTranslation(TextKey::OfMember("weapon_type", weapon.weaponType));
    const FormatArg args[] = {weapon.range, std::string_view(type)};
    return Helper::FormatTranslation("info_range_type", args);
}

std::string PopupInfoItem::PiercingText(const WeaponConfig& weapon) {
    // For a Mele weapon zero is shown as the "all" text, not as a number. Other types show 0 as it
    // is, and a Mele weapon with 2 shows "2".
    if (weapon.weaponType == EWeaponType::Mele && weapon.piecrcing == 0) return Helper::GetTranslation("info_all");
    return std::to_string(weapon.piecrcing);
}
