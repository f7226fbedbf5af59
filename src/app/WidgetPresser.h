#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/Vector2.h"

class GameObject;
class Scene;
class UiCanvas;

// Finds widgets by path on every canvas of the scene (the screens' and the advert panel's) and
// presses them as a finger would, for the console and the bot.
class WidgetPresser {
public:
    explicit WidgetPresser(Scene& scene) : scene_(scene) {}

    // False when no canvas has a pressable widget there.
    bool Press(std::string_view path);
    // As a finger would: only when nothing else, on any canvas, covers the widget's middle.
    bool Tap(std::string_view path);
    // The canvas point at the middle of the widget's rectangle, when the object exists and is active.
    std::optional<Vector2> CenterOf(std::string_view path);

private:
    struct Found {
        UiCanvas* canvas = nullptr;
        GameObject* object = nullptr;
    };

    Found Locate(std::string_view path);
    static std::optional<Vector2> CenterOf(const Found& found);
    bool Uncovered(const UiCanvas& owner, const GameObject& widget, const Vector2& point);

    Scene& scene_;
    std::vector<UiCanvas*> canvases_;
};
