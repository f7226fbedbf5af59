#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/Item.h"
#include "data/WeaponConfig.h"
#include "platform/Behaviour.h"

class UiButton;
class UiCanvas;
class UiImage;
class UiText;

// One square of an inventory row or a shop preview: empty, an item with its count, or a weapon with
// its stars, on the background of its rarity. A tap on a filled slot opens the item information.
class ItemSlot : public Behaviour {
public:
    static constexpr float ICON_BOX = 72.0f;
    static constexpr int32_t STAR_COUNT = 5;
    // Stars take this share of the slot side; icons grow past ICON_BOX in large previews.
    static constexpr float STAR_SHARE = 0.16f;
    static constexpr float LARGE_ICON_SHARE = 0.6f;

    UiImage* background = nullptr;
    UiImage* inner = nullptr;
    UiImage* icon = nullptr;
    UiImage* rarityMark = nullptr;
    UiText* txtCount = nullptr;
    std::vector<UiImage*> stars;
    UiButton* button = nullptr;
    // Shop cards and information previews show what they hold without opening anything.
    bool opensInfo = true;

    // Creates the slot's widgets on its own object, a square of the given side.
    virtual void Build(UiCanvas& canvas, float side);

    void InitEmpty();
    void InitItem(std::shared_ptr<Item> shown, int32_t count, bool isOwned);
    void InitWeapon(std::shared_ptr<WeaponConfig> shown, bool isOwned);
    void OnClick();

    const std::shared_ptr<Item>& item() const { return item_; }
    const std::shared_ptr<WeaponConfig>& weapon() const { return weapon_; }
    bool owned() const { return owned_; }
    bool IsEmpty() const { return item_ == nullptr && weapon_ == nullptr; }

    // The icon at the sprite's proportions, as large as fits a box of `box` units.
    static void FitIcon(UiImage& image, const std::string& sprite, float box);
    static void ShowStars(const std::vector<UiImage*>& row, int32_t lit);
    // A centred row of STAR_COUNT stars of the given size under parent.
    static std::vector<UiImage*> BuildStars(UiCanvas& canvas, GameObject* parent, float size, float y);

protected:
    virtual void OnContentChanged() {}
    // Widgets a subclass puts under the slot's content, created before it.
    virtual void BuildUnderlay(UiCanvas& /*canvas*/) {}

private:
    void ShowRarity(EItemRarity rarity);
    void ShowIcon(const std::string& sprite);

    std::shared_ptr<Item> item_;
    std::shared_ptr<WeaponConfig> weapon_;
    bool owned_ = false;
    float iconBox_ = ICON_BOX;
};
