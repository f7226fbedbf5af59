#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/Item.h"
#include "data/WeaponConfig.h"
#include "screens/UIBase.h"

class ItemSlot;
class UiText;

// Describes one item or weapon and, for one the run owns, sells it or merges it with its equal. It lives
// inside the screen that opened it and closes with the back key.
class PopupInfoItem : public UIBase {
public:
    ItemSlot* preview = nullptr;
    UiText* txtTitle = nullptr;
    UiText* txtClass = nullptr;
    UiText* txtDesc = nullptr;
    UiText* txtCost = nullptr;
    UiText* txtDamage = nullptr;
    UiText* txtAttackSpeed = nullptr;
    UiText* txtRange = nullptr;
    UiText* txtPiercing = nullptr;
    GameObject* weaponStats = nullptr;
    UiButton* btnSell = nullptr;
    UiButton* btnMerge = nullptr;
    GameObject* sellHint = nullptr;

    // Set by the host: whether owned things may be sold here, what to redraw after a sale and whether
    // the host is pointing the player at selling.
    bool canSell = true;
    std::function<void()> onSold;
    std::function<bool()> sellHintOn;
    // Set by a host that merges: whether the owned weapon has an equal one to merge with, and the
    // merge itself. Dragging does the same; this is the way for a pad or keyboard.
    std::function<bool(const std::shared_ptr<WeaponConfig>&)> canMerge;
    std::function<void(const std::shared_ptr<WeaponConfig>&)> onMerge;

    void OnDisable() override;

    void InitUI(std::shared_ptr<WeaponConfig> shown, bool owned);
    void InitUI(std::shared_ptr<Item> shown, bool owned);
    void OnSell();
    void OnMerge();
    void OnClose() { Hide(); }

    const std::shared_ptr<WeaponConfig>& weapon() const { return weapon_; }
    const std::shared_ptr<Item>& item() const { return item_; }
    bool owned() const { return owned_; }

    // "Blade" or "Assasin, Blade": the weapon's classes by their enumeration names.
    static std::string WeaponClassText(const WeaponConfig& weapon);
    static std::string ShortDecimal(float value);
    static std::string RangeText(const WeaponConfig& weapon);
    static std::string PiercingText(const WeaponConfig& weapon);

protected:
    void BuildUI() override;
    void InitUI() override;

private:
    void BuildWeaponStats();
    void Open();
    void PlaceOwnerButtons();
    void FillWeapon(const WeaponConfig& shown);
    void FillItem(const Item& shown);

    std::shared_ptr<WeaponConfig> weapon_;
    std::shared_ptr<Item> item_;
    bool owned_ = false;
};
