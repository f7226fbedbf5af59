/*
 * Keeps one set of widgets and redraws it for whatever the slot holds. Build creates the widgets
 * and leaves the slot empty; InitItem, InitWeapon and InitEmpty then recolour, refit and relabel
 * them, and end in OnContentChanged so that a subclass can follow. Those three write through the
 * pointers Build fills, so Build has to come first. At most one of item_ and weapon_ is set at a
 * time, and OnClick relies on that when it hands the content to the UIManager.
 */
#include "screens/ItemSlot.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SpriteCache.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/CommonButton.h"
#include "screens/ScreenStyle.h"
#include "screens/UIManager.h"
#include "services/SpriteManager.h"

namespace {

constexpr float FRAME_WIDTH = 4.0f;
constexpr float INNER_DARKEN = 0.42f;
constexpr float COUNT_HEIGHT = 26.0f;
constexpr float MARK_SHARE = 0.3f;
constexpr float MIN_MARK_SIDE = 22.0f;
constexpr Color EMPTY_FRAME = ScreenStyle::PANEL_LIGHT;
constexpr Color EMPTY_INNER = ScreenStyle::PANEL_DARK;

std::string WeaponSprite(const std::string& id) {
    const SpriteManager* sprites = SpriteManager::Instance();
    return sprites != nullptr ? sprites->GetWeaponIcon(id) : std::string();
}

std::string ItemSprite(const std::string& id) {
    const SpriteManager* sprites = SpriteManager::Instance();
    return sprites != nullptr ? sprites->GetItemIcon(id) : std::string();
}

}  // namespace

void ItemSlot::Build(UiCanvas& canvas, float side) {
    GameObject& self = gameObject();
    self.GetComponent<RectTransform>()->SetSize({side, side});
    background = self.AddComponent<UiImage>(EMPTY_FRAME);
    ScreenStyle::SetSprite(*background, ScreenStyle::PANEL_SPRITE);
    button = self.AddComponent<UiButton>();
    self.AddComponent<CommonButton>();
    button->onClick().Connect([this] { OnClick(); });
    // Called before the inner panel and the icon exist, so that a subclass's widgets come ahead of
    // them among the children. Moving it down would put them over the content.
    BuildUnderlay(canvas);
    inner = ScreenStyle::Panel(canvas, &self, "inner", UiPlace::Fill(FRAME_WIDTH), EMPTY_INNER);
    // ICON_BOX is the lower limit: a side of 100 gives max(72, 60) = 72, a side of 150 gives 90.
    // The result is stored because ShowIcon fits every later sprite to it.
    iconBox_ = std::max(ICON_BOX, side * LARGE_ICON_SHARE);
    icon = ScreenStyle::Icon(canvas, &self, "icon", "", UiPlace{{0.5f, 0.5f}, {0.0f, -side * 0.05f}, {iconBox_, iconBox_}});
    const float star = side * STAR_SHARE;
    // The row hugs the slot's edge: for a side of 150 a star is 24 and the row's centre lies at 75
    // - 12 - 4 - 2 = 57, which leaves the frame and 2 more units outside it.
    stars = BuildStars(canvas, &self, star, side * 0.5f - star * 0.5f - FRAME_WIDTH - 2.0f);
    txtCount = ScreenStyle::Label(canvas, &self, "txtCount", "",
                                  UiPlace{{1.0f, 0.0f}, {-6.0f, 4.0f}, {side * 0.5f, COUNT_HEIGHT}, {1.0f, 0.0f}},
                                  ScreenStyle::SMALL_SIZE, TextAlign::Right, ScreenStyle::TEXT, true);
    // The mark stops shrinking at 22 units; a side of 130 gives 39, a side of 60 gives 22 instead
    // of 18.
    const float markSide = std::max(MIN_MARK_SIDE, side * MARK_SHARE);
    rarityMark = ScreenStyle::RarityMark(
        canvas, &self, UiPlace{{0.0f, 0.0f}, {FRAME_WIDTH + 2.0f, FRAME_WIDTH + 2.0f}, {markSide, markSide}, {0.0f, 0.0f}});
    // Has to stay last, since it touches the frame, icon, stars, mark and count label created
    // above.
    InitEmpty();
}

std::vector<UiImage*> ItemSlot::BuildStars(UiCanvas& canvas, GameObject* parent, float size, float y) {
    std::vector<UiImage*> row;
    const float step = size * 1.1f;
    // Centres the row on x = 0. With a size of 24 the step is 26.4 and the first star sits at
    // -52.8, so the five land at -52.8, -26.4, 0, 26.4 and 52.8.
    const float first = -step * static_cast<float>(STAR_COUNT - 1) * 0.5f;
    for (int32_t i = 0; i < STAR_COUNT; ++i) {
        const UiPlace place{{0.5f, 0.5f}, {first + step * static_cast<float>(i), y}, {size, size}};
        row.push_back(ScreenStyle::Icon(canvas, parent, "star" + std::to_string(i), "icon_star", place));
    }
    return row;
}

void ItemSlot::InitEmpty() {
    item_ = nullptr;
    weapon_ = nullptr;
    owned_ = false;
    background->SetColor(EMPTY_FRAME);
    inner->SetColor(EMPTY_INNER);
    icon->gameObject().SetActive(false);
    for (UiImage* star : stars) star->gameObject().SetActive(false);
    ScreenStyle::ShowRarityMark(*rarityMark, nullptr);
    txtCount->SetText("");
    OnContentChanged();
}

void ItemSlot::InitItem(std::shared_ptr<Item> shown, int32_t count, bool isOwned) {
    if (shown == nullptr) {
        InitEmpty();
        return;
    }
    // The other pointer is dropped because the slot may have held a weapon before; with both set,
    // OnClick would ask for two popups.
    weapon_ = nullptr;
    item_ = std::move(shown);
    owned_ = isOwned;
    ShowRarity(item_->rarity);
    ShowIcon(ItemSprite(item_->ID));
    for (UiImage* star : stars) star->gameObject().SetActive(false);
    // A single piece, or a count of zero or less, shows no number; 3 shows "x3".
    txtCount->SetText(count >= 2 ? fmt::format("x{}", count) : std::string());
    OnContentChanged();
}

void ItemSlot::InitWeapon(std::shared_ptr<WeaponConfig> shown, bool isOwned) {
    if (shown == nullptr) {
        InitEmpty();
        return;
    }
    item_ = nullptr;
    weapon_ = std::move(shown);
    owned_ = isOwned;
    ShowRarity(weapon_->rarity);
    ShowIcon(WeaponSprite(weapon_->ID));
    // A weapon without stars hides the whole row. Otherwise the full row is switched on and
    // ShowStars separates lit from empty: with 3 stars, indexes 0 to 2 are lit and 3 and 4 are
    // empty.
    for (UiImage* star : stars) star->gameObject().SetActive(weapon_->stars > 0);
    ShowStars(stars, weapon_->stars);
    txtCount->SetText("");
    OnContentChanged();
}

// An empty slot passes the first check but has both pointers null, so the tap does nothing.
void ItemSlot::OnClick() {
    UIManager* manager = UIManager::Instance();
    if (!opensInfo || manager == nullptr) return;
    if (weapon_ != nullptr) manager->ShowInfoItem(weapon_, owned_);
    if (item_ != nullptr) manager->ShowInfoItem(item_, owned_);
}

void ItemSlot::ShowRarity(EItemRarity rarity) {
    const Color color = ScreenStyle::RarityColor(rarity);
    background->SetColor(color);
    inner->SetColor(ScreenStyle::Darker(color, INNER_DARKEN));
    ScreenStyle::ShowRarityMark(*rarityMark, &rarity);
}

void ItemSlot::ShowIcon(const std::string& sprite) {
    icon->gameObject().SetActive(true);
    FitIcon(*icon, sprite, iconBox_);
}

// World sprites are drawn at a few pixels per unit, far below a slot's size, so the icon is scaled to
// the box both ways rather than shown at its texture size; it always keeps its proportions.
void ItemSlot::FitIcon(UiImage& image, const std::string& sprite, float box) {
    RectTransform& rect = image.rectTransform();
    // With no usable sprite the icon becomes a dim plain square at 60% of the box, 43.2 units for
    // a box of 72. The old sprite is cleared, or a reused slot would go on showing its previous
    // content.
    if (sprite.empty() || !ScreenStyle::SetSprite(image, sprite)) {
        image.SetSprite(Sprite{});
        image.SetColor(ScreenStyle::TEXT_DIM);
        rect.SetSize({box * 0.6f, box * 0.6f});
        return;
    }
    // Undoes the dim tint that an earlier fallback may have left on the same image.
    image.SetColor(Color::White());
    const Rect& pixels = image.sprite().rect;
    const float larger = std::max(pixels.width, pixels.height);
    // The longer side fills the box: a 32 by 16 sprite in a box of 72 is scaled by 2.25 to 72 by
    // 36. A sprite without size keeps a scale of 1, which avoids a division by zero.
    const float scale = larger > 0.0f ? box / larger : 1.0f;
    rect.SetSize({pixels.width * scale, pixels.height * scale});
}

void ItemSlot::ShowStars(const std::vector<UiImage*>& row, int32_t lit) {
    for (size_t i = 0; i < row.size(); ++i) {
        UiImage& star = *row[i];
        const bool on = static_cast<int32_t>(i) < lit;
        const bool drawn = ScreenStyle::SetSprite(star, on ? "icon_star" : "icon_star_empty");
        // A drawn sprite keeps its own colours under white. When it can't be set, the tint alone
        // has to tell a lit star from an empty one.
        if (drawn) {
            star.SetColor(Color::White());
        } else {
            star.SetColor(on ? ScreenStyle::COIN : ScreenStyle::DISABLED);
        }
    }
}
