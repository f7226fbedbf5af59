#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/Vector2.h"

class Scene;
class UiCanvas;

// Finds widgets by path on every canvas of the scene (the screens' and the advert panel's) and
// presses them as a finger would, for the console and the bot.
class WidgetPresser {
public:
    explicit WidgetPresser(Scene& scene) : scene_(scene) {}

    // False when no canvas has a pressable widget there.
    bool Press(std::string_view path);
    // The canvas point at the middle of the widget's rectangle, when the object exists and is active.
    std::optional<Vector2> CenterOf(std::string_view path);

private:
    const std::vector<UiCanvas*>& Canvases();

    Scene& scene_;
    std::vector<UiCanvas*> canvases_;
};
