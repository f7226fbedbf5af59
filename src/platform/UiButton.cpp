/*
 * A click takes a press remembered in pressed_ and a release inside; disabling or cancelling in
 * between forgets the press, so the release does nothing.
 */
#include "platform/UiButton.h"

void UiButton::SetInteractable(bool value) {
    interactable_ = value;
    if (!value) pressed_ = false;
}

void UiButton::Click() {
    if (interactable_) OnClicked();
}

void UiButton::OnPointerDown(const PointerEvent& /*event*/) {
    pressed_ = true;
}

void UiButton::OnPointerUp(const PointerEvent& /*event*/, bool inside) {
    bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && inside) Click();
}
