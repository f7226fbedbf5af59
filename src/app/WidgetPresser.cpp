#include "app/WidgetPresser.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/UiCanvas.h"

// Canvases are built with the scene and live as long as it does; the list is looked up each time
// because a canvas may be added after the first question (the advert panel's, on first show).
const std::vector<UiCanvas*>& WidgetPresser::Canvases() {
    canvases_.clear();
    scene_.FindObjectsOfType(canvases_);
    return canvases_;
}

bool WidgetPresser::Press(std::string_view path) {
    for (UiCanvas* canvas : Canvases()) {
        if (canvas->Press(path)) return true;
    }
    return false;
}

std::optional<Vector2> WidgetPresser::CenterOf(std::string_view path) {
    for (UiCanvas* canvas : Canvases()) {
        GameObject* object = canvas->FindObject(path);
        if (object == nullptr || !object->activeInHierarchy()) continue;
        auto* rect = object->GetComponent<RectTransform>();
        if (rect != nullptr) return rect->rect().center();
    }
    return std::nullopt;
}
