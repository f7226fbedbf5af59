/*
 * Gives a widget its rectangle and its place in the tree; the RectTransform is cached after the
 * first lookup, while the canvas and path are searched upwards on each call.
 */
#include "platform/UiElement.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/UiCanvas.h"

void UiElement::Awake() {
    // Called for its side effect of adding a missing RectTransform.
    rectTransform();
}

Rect UiElement::rect() const {
    return rectTransform().rect();
}

UiCanvas* UiElement::canvas() const {
    return gameObject().GetComponentInParent<UiCanvas>();
}

std::string UiElement::path() const {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject().GetComponent<UiCanvas>() != nullptr) break;
        chain.push_back(&t->gameObject());
    }
    std::string out;
    // The chain was gathered from the leaf up, so btnBuy, ShopSlot2 is read backwards into
    // "ShopSlot2/btnBuy".
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name();
    }
    return out;
}

RectTransform& UiElement::rectTransform() const {
    if (rect_ == nullptr) rect_ = gameObject().GetComponent<RectTransform>();
    if (rect_ == nullptr) rect_ = gameObject().AddComponent<RectTransform>();
    return *rect_;
}
