#include "app/WidgetPresser.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UiCanvas.h"
#include "platform/UiElement.h"

// Looking canvases up is a walk over the whole scene, so the list is kept; it is walked again only
// when a path is on none of them, since a canvas may come later (the advert panel's, on first show).
WidgetPresser::Found WidgetPresser::Locate(std::string_view path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (UiCanvas* canvas : canvases_) {
            if (GameObject* object = canvas->FindObject(path)) return {canvas, object};
        }
        canvases_.clear();
        scene_.FindObjectsOfType(canvases_);
    }
    return {};
}

bool WidgetPresser::Press(std::string_view path) {
    Found found = Locate(path);
    return found.canvas != nullptr && found.canvas->Press(path);
}

std::optional<Vector2> WidgetPresser::CenterOf(std::string_view path) {
    return CenterOf(Locate(path));
}

std::optional<Vector2> WidgetPresser::CenterOf(const Found& found) {
    if (found.object == nullptr || !found.object->activeInHierarchy()) return std::nullopt;
    auto* rect = found.object->GetComponent<RectTransform>();
    if (rect == nullptr) return std::nullopt;
    return rect->rect().center();
}

bool WidgetPresser::Tap(std::string_view path) {
    Found found = Locate(path);
    std::optional<Vector2> center = CenterOf(found);
    return center && Uncovered(*found.canvas, *found.object, *center) && found.canvas->Press(path);
}

// The widget's own canvas must hit it (or a part of it) there, and no canvas that hears pointers
// first may hit anything.
bool WidgetPresser::Uncovered(const UiCanvas& owner, const GameObject& widget, const Vector2& point) {
    for (UiCanvas* canvas : canvases_) {
        UiElement* hit = canvas->Raycast(point);
        if (canvas != &owner) {
            if (hit != nullptr && canvas->inputPriority() > owner.inputPriority()) return false;
            continue;
        }
        if (hit == nullptr || !hit->transform().IsChildOf(widget.transform())) return false;
    }
    return true;
}
