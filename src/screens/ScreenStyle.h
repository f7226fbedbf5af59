#pragma once

#include <string>
#include <string_view>

#include "data/EItemRarity.h"
#include "platform/Color.h"
#include "platform/TextStyle.h"
#include "platform/Vector2.h"

class GameObject;
class UiButton;
class UiCanvas;
class UiImage;
class UiText;

// Where a widget sits in its parent: a point anchor (fractions of the parent from its top-left, y
// down), the widget's offset from it, its size and its own pivot. `Fill` stretches over the parent
// inset by `inset` on every side.
struct UiPlace {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    static UiPlace Fill(float inset = 0.0f);
    bool fill = false;
    float inset = 0.0f;
};

// The one look of every screen: the palette, the rarity colours and the builders that put panels,
// buttons, labels and icons on a canvas the same way everywhere, so a screen only says what it shows.
class ScreenStyle {
public:
    static constexpr std::string_view PANEL_SPRITE = "ui_panel";
    static constexpr std::string_view FRAME_SPRITE = "ui_frame";
    static constexpr std::string_view CIRCLE_SPRITE = "ui_circle";
    static constexpr float PANEL_SLICE = 20.0f;

    static constexpr Color BACKDROP{0.02f, 0.03f, 0.08f, 0.72f};
    static constexpr Color SCREEN{0.10f, 0.12f, 0.22f, 1.0f};
    static constexpr Color PANEL{0.17f, 0.20f, 0.33f, 1.0f};
    static constexpr Color PANEL_LIGHT{0.25f, 0.29f, 0.45f, 1.0f};
    static constexpr Color PANEL_DARK{0.08f, 0.09f, 0.16f, 1.0f};
    static constexpr Color ACCENT{1.0f, 0.56f, 0.16f, 1.0f};
    static constexpr Color POSITIVE{0.26f, 0.76f, 0.38f, 1.0f};
    static constexpr Color NEGATIVE{0.90f, 0.27f, 0.27f, 1.0f};
    static constexpr Color ADVERT{0.60f, 0.30f, 0.95f, 1.0f};
    static constexpr Color DISABLED{0.38f, 0.40f, 0.47f, 1.0f};
    static constexpr Color COIN{1.0f, 0.82f, 0.20f, 1.0f};
    static constexpr Color TEXT{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color TEXT_DIM{0.72f, 0.76f, 0.86f, 1.0f};
    static constexpr Color TEXT_DARK{0.10f, 0.10f, 0.14f, 1.0f};

    static constexpr float TITLE_SIZE = 52.0f;
    static constexpr float HEADING_SIZE = 36.0f;
    static constexpr float BODY_SIZE = 26.0f;
    static constexpr float SMALL_SIZE = 20.0f;

    // Common grey, Great green, Rare blue, Mythic purple, Legend gold; with the colour-blind option light
    // grey and the Okabe-Ito sky blue, blue, vermillion and yellow, the five of that palette that stay
    // furthest apart under protanopia, deuteranopia and tritanopia.
    static Color RarityColor(EItemRarity rarity);
    static Color RarityColor(EItemRarity rarity, bool colourBlind);
    // The shape that tells a rarity without its colour: circle, triangle, square, diamond, star.
    static std::string_view RarityMarkSprite(EItemRarity rarity);
    // A rarity's shape at a card's corner, shown only while the colour-blind option is on.
    static UiImage* RarityMark(UiCanvas& canvas, GameObject* parent, const UiPlace& place);
    // Shows the shape of the rarity on the mark, or hides it when the option is off or there is none.
    static void ShowRarityMark(UiImage& mark, const EItemRarity* rarity);
    static Color Darker(const Color& color, float factor = 0.6f);

    // A child object of parent placed as asked; under the canvas root when parent is null.
    static GameObject* Child(UiCanvas& canvas, GameObject* parent, std::string name, const UiPlace& place);
    static void Place(GameObject& object, const UiPlace& place);

    // A rounded panel of the given colour.
    static UiImage* Panel(UiCanvas& canvas, GameObject* parent, std::string name, const UiPlace& place,
                          const Color& color);
    // A dimmed full-screen layer that keeps pointers from whatever is behind a popup.
    static UiImage* Backdrop(UiCanvas& canvas, GameObject* parent, const Color& color = BACKDROP);
    // A rounded button with a centred bold label named "label" that clicks when pressed.
    static UiButton* Button(UiCanvas& canvas, GameObject* parent, std::string name, std::string_view label,
                            const UiPlace& place, const Color& color, float textSize = BODY_SIZE);
    // A text that shrinks to its box (or wraps when `wrap`).
    static UiText* Label(UiCanvas& canvas, GameObject* parent, std::string name, std::string_view text,
                         const UiPlace& place, float size, TextAlign align = TextAlign::Center,
                         const Color& color = TEXT, bool bold = false, bool wrap = false);
    // An image of a named sprite; a plain rectangle of `color` when no sprite has that name.
    static UiImage* Icon(UiCanvas& canvas, GameObject* parent, std::string name, const std::string& sprite,
                         const UiPlace& place, const Color& color = TEXT);
    // Points the image at a named sprite (rounded panels are sliced); false when none has that name.
    static bool SetSprite(UiImage& image, std::string_view sprite);
    // The label of a button built by Button.
    static UiText* ButtonLabel(UiButton& button);
    // A red notification dot.
    static UiImage* NotificationDot(UiCanvas& canvas, GameObject* parent, std::string name,
                                    const UiPlace& place);
    // Gives a bare button, such as a screen's "btnClose", the round look of a close button.
    static void DressCloseButton(UiCanvas& canvas, UiButton& button, const UiPlace& place);
    // A centred popup panel of the given size over a Backdrop, both under parent.
    static UiImage* PopupPanel(UiCanvas& canvas, GameObject* parent, const Vector2& size);
    // A place on a panel of panelSize centred in the parent, for widgets that are the panel's siblings
    // (so their paths stay short): `top` is the widget's top-centre measured from the panel's top-centre.
    static UiPlace OnPanel(const Vector2& panelSize, const Vector2& top, const Vector2& size);

    // A popup that only tells something: icon, title, a wrapped message and one closing button.
    struct Message {
        Vector2 panelSize;
        std::string icon;
        std::string_view title;
        std::string_view text;
        float textHeight = 100.0f;
        std::string_view button;
        Color buttonColor = ACCENT;
    };
    // Returns the closing button, named "btnClose".
    static UiButton* MessagePopup(UiCanvas& canvas, GameObject* parent, const Message& message);
};
