/*
 * Builds the common parts of the screens, from single images and labels up to a whole message
 * popup, and holds the rarity colours. The larger builders are made of the smaller ones: nearly
 * all go through Child, which creates the object and hands it to Place, and then add their
 * component. Sprites are looked up by name in SetSprite, whose result tells the caller whether a
 * fallback is needed. Nothing is cached here, so settings and sprites are read at the time of each
 * call.
 */
#include "screens/ScreenStyle.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SpriteCache.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "screens/CommonButton.h"
#include "services/DisplaySettings.h"

namespace {
constexpr std::string_view LABEL_NAME = "label";
constexpr float BUTTON_LABEL_INSET = 10.0f;
constexpr Color TEXT_SHADOW{0.0f, 0.0f, 0.0f, 0.45f};

// The palette used while the colour-blind option is on; RarityColor chooses between it and the
// normal one.
Color SafeRarityColor(EItemRarity rarity) {
    switch (rarity) {
        case EItemRarity::Common:
            return {0.90f, 0.90f, 0.90f, 1.0f};
        case EItemRarity::Great:
            return {0.34f, 0.71f, 0.91f, 1.0f};
        case EItemRarity::Rare:
            return {0.0f, 0.45f, 0.70f, 1.0f};
        case EItemRarity::Mythic:
            return {0.84f, 0.37f, 0.0f, 1.0f};
        case EItemRarity::Legend:
            return {0.94f, 0.89f, 0.26f, 1.0f};
    }
    // Reached only by a value outside the five cases, such as one cast from a number.
    return ScreenStyle::TEXT_DIM;
}
}  // namespace

UiPlace UiPlace::Fill(float inset) {
    UiPlace place;
    place.fill = true;
    place.inset = inset;
    return place;
}

Color ScreenStyle::RarityColor(EItemRarity rarity) {
    // The option is read at the time of the call. A colour already given to an image does not
    // follow a later change, so the caller has to ask again.
    return RarityColor(rarity, DisplaySettings::Current().colourBlindRarity);
}

Color ScreenStyle::RarityColor(EItemRarity rarity, bool colourBlind) {
    if (colourBlind) return SafeRarityColor(rarity);
    switch (rarity) {
        case EItemRarity::Common:
            return {0.62f, 0.65f, 0.70f, 1.0f};
        case EItemRarity::Great:
            return {0.30f, 0.76f, 0.42f, 1.0f};
        case EItemRarity::Rare:
            return {0.24f, 0.55f, 1.0f, 1.0f};
        case EItemRarity::Mythic:
            return {0.66f, 0.36f, 1.0f, 1.0f};
        case EItemRarity::Legend:
            return {1.0f, 0.72f, 0.13f, 1.0f};
    }
    return TEXT_DIM;
}

std::string_view ScreenStyle::RarityMarkSprite(EItemRarity rarity) {
    switch (rarity) {
        case EItemRarity::Common:
            return "rarity_mark_common";
        case EItemRarity::Great:
            return "rarity_mark_great";
        case EItemRarity::Rare:
            return "rarity_mark_rare";
        case EItemRarity::Mythic:
            return "rarity_mark_mythic";
        case EItemRarity::Legend:
            return "rarity_mark_legend";
    }
    return {};
}

UiImage* ScreenStyle::RarityMark(UiCanvas& canvas, GameObject* parent, const UiPlace& place) {
    UiImage* mark = Icon(canvas, parent, "rarityMark", "", place);
    // The mark starts hidden and stays so until ShowRarityMark finds a reason to show it.
    mark->gameObject().SetActive(false);
    return mark;
}

void ScreenStyle::ShowRarityMark(UiImage& mark, const EItemRarity* rarity) {
    // The order matters: the pointer is tested before it is read, and the sprite is changed only
    // when the option is on. A missing sprite hides the mark instead of leaving a bare image.
    const bool shown = rarity != nullptr && DisplaySettings::Current().colourBlindRarity &&
                       SetSprite(mark, RarityMarkSprite(*rarity));
    mark.gameObject().SetActive(shown);
}

Color ScreenStyle::Darker(const Color& color, float factor) {
    // Alpha is left alone, so a see-through colour stays equally see-through. A factor of 0.5
    // turns 0.8, 0.4, 0.2 into 0.4, 0.2, 0.1.
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

void ScreenStyle::Place(GameObject& object, const UiPlace& place) {
    auto* rect = object.GetComponent<RectTransform>();
    if (place.fill) {
        rect->SetStretch();
        // A stretched rect's size is counted relative to its parent, so an inset of 10 gives -20
        // on each axis, which is 10 on every side. Anchor, pivot, position and size of the place
        // are not used in this case.
        rect->SetSize({-2.0f * place.inset, -2.0f * place.inset});
        return;
    }
    rect->SetAnchor(place.anchor);
    rect->SetPivot(place.pivot);
    rect->SetAnchoredPosition(place.position);
    rect->SetSize(place.size);
}

GameObject* ScreenStyle::Child(UiCanvas& canvas, GameObject* parent, std::string name, const UiPlace& place) {
    GameObject* object = canvas.CreateChild(std::move(name), parent);
    Place(*object, place);
    return object;
}

bool ScreenStyle::SetSprite(UiImage& image, std::string_view sprite) {
    Engine* engine = Engine::Instance();
    const Sprite* found =
        engine != nullptr ? engine->renderer().sprites().Find(std::string(sprite)) : nullptr;
    // With no engine or no such sprite the image is left untouched.
    if (found == nullptr) return false;
    image.SetSprite(*found);
    bool rounded = sprite == PANEL_SPRITE || sprite == FRAME_SPRITE;
    // The slice is also set back to 0 for other sprites, so an image that changes from a panel to
    // an icon does not keep the panel's borders.
    image.SetSlice(rounded ? PANEL_SLICE : 0.0f);
    return true;
}

UiImage* ScreenStyle::Panel(UiCanvas& canvas, GameObject* parent, std::string name, const UiPlace& place,
                            const Color& color) {
    auto* image = Child(canvas, parent, std::move(name), place)->AddComponent<UiImage>(color);
    SetSprite(*image, PANEL_SPRITE);
    return image;
}

UiImage* ScreenStyle::Backdrop(UiCanvas& canvas, GameObject* parent, const Color& color) {
    auto* image = Child(canvas, parent, "backdrop", UiPlace::Fill())->AddComponent<UiImage>(color);
    // The backdrop takes the presses that miss the popup, so they do not reach what lies beneath.
    image->SetRaycastTarget(true);
    return image;
}

UiButton* ScreenStyle::Button(UiCanvas& canvas, GameObject* parent, std::string name, std::string_view label,
                              const UiPlace& place, const Color& color, float textSize) {
    GameObject* object = Child(canvas, parent, std::move(name), place);
    SetSprite(*object->AddComponent<UiImage>(color), PANEL_SPRITE);
    auto* button = object->AddComponent<UiButton>();
    object->AddComponent<CommonButton>();
    // The fixed child name is what ButtonLabel searches for, so both must use LABEL_NAME.
    Label(canvas, object, std::string(LABEL_NAME), label, UiPlace::Fill(BUTTON_LABEL_INSET), textSize,
          TextAlign::Center, TEXT, true);
    return button;
}

UiText* ScreenStyle::Label(UiCanvas& canvas, GameObject* parent, std::string name, std::string_view text,
                           const UiPlace& place, float size, TextAlign align, const Color& color, bool bold,
                           bool wrap) {
    TextStyle style;
    style.size = size;
    style.align = align;
    style.font = bold ? FontStyle::Bold : FontStyle::Regular;
    // Bold text also gets the shadow; regular text has none.
    style.shadow = bold ? TEXT_SHADOW : Color::Clear();
    auto* label =
        Child(canvas, parent, std::move(name), place)->AddComponent<UiText>(std::string(text), style);
    label->SetColor(color);
    if (wrap) label->SetFit(UiText::Fit::Wrap);
    return label;
}

UiImage* ScreenStyle::Icon(UiCanvas& canvas, GameObject* parent, std::string name, const std::string& sprite,
                           const UiPlace& place, const Color& color) {
    auto* image = Child(canvas, parent, std::move(name), place)->AddComponent<UiImage>(color);
    SetSprite(*image, sprite);
    return image;
}

UiText* ScreenStyle::ButtonLabel(UiButton& button) {
    // Only direct children are searched. A button without such a label, for example one that only
    // has an icon, gives null.
    for (Transform* child : button.gameObject().transform().children()) {
        if (child->gameObject().name() == LABEL_NAME) return child->gameObject().GetComponent<UiText>();
    }
    return nullptr;
}

UiImage* ScreenStyle::NotificationDot(UiCanvas& canvas, GameObject* parent, std::string name,
                                      const UiPlace& place) {
    auto* dot = Child(canvas, parent, std::move(name), place)->AddComponent<UiImage>(TEXT);
    // The dot's own sprite is shown with the TEXT tint. If it is missing, a plain circle stands in
    // and takes the NEGATIVE colour so that it still stands out.
    if (!SetSprite(*dot, "icon_dot")) {
        SetSprite(*dot, CIRCLE_SPRITE);
        dot->SetColor(NEGATIVE);
    }
    return dot;
}

void ScreenStyle::DressCloseButton(UiCanvas& canvas, UiButton& button, const UiPlace& place) {
    constexpr float ICON_INSET = 14.0f;
    GameObject& object = button.gameObject();
    Place(object, place);
    // The image is added to the button's own object, so this is meant to run once for each button.
    auto* circle = object.AddComponent<UiImage>(NEGATIVE);
    SetSprite(*circle, CIRCLE_SPRITE);
    Icon(canvas, &object, "icon", "icon_close", UiPlace::Fill(ICON_INSET));
}

UiImage* ScreenStyle::PopupPanel(UiCanvas& canvas, GameObject* parent, const Vector2& size) {
    // The backdrop is created first so that the panel lies on top of it. Both are children of
    // parent, and further content goes beside them, not inside the panel.
    Backdrop(canvas, parent);
    return Panel(canvas, parent, "panel", {.position = {}, .size = size}, PANEL);
}

UiPlace ScreenStyle::OnPanel(const Vector2& panelSize, const Vector2& top, const Vector2& size) {
    // Turns a distance from the panel's top edge into a position from its middle. On a panel 600
    // high, a top of 40 becomes 40 - 300 = -260, and the pivot puts the element's upper edge
    // there.
    return {.position = {top.x, top.y - panelSize.y / 2.0f}, .size = size, .pivot = {0.5f, 0.0f}};
}

// Stacks icon, title, text and button from the top down and returns the button, whose click the
// caller has to connect.
UiButton* ScreenStyle::MessagePopup(UiCanvas& canvas, GameObject* parent, const Message& message) {
    const Vector2& panel = message.panelSize;
    PopupPanel(canvas, parent, panel);
    Icon(canvas, parent, "icon", message.icon, OnPanel(panel, {0.0f, 40.0f}, {96.0f, 96.0f}), COIN);
    Label(canvas, parent, "title", message.title, OnPanel(panel, {0.0f, 150.0f}, {500.0f, 56.0f}),
          HEADING_SIZE, TextAlign::Center, TEXT, true);
    Label(canvas, parent, "txtMessage", message.text,
          OnPanel(panel, {0.0f, 216.0f}, {480.0f, message.textHeight}), BODY_SIZE, TextAlign::Center,
          TEXT_DIM, false, true);
    // The button follows the text's height: 100 units of text put it at 216 + 100 + 34 = 350, and
    // it ends at 442. The panel does not grow with it, so panelSize must leave enough room.
    const float buttonTop = 216.0f + message.textHeight + 34.0f;
    return Button(canvas, parent, "btnClose", message.button,
                  OnPanel(panel, {0.0f, buttonTop}, {360.0f, 92.0f}), message.buttonColor, HEADING_SIZE);
}
