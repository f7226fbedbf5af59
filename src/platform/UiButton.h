#pragma once

#include "platform/Signal.h"
#include "platform/UiElement.h"

// Clicks when a pointer goes down and comes back up inside it, or when pressed by path through the
// canvas, or confirmed while it has the canvas's focus. A disabled button still swallows the pointer so
// nothing behind it reacts.
class UiButton : public UiElement {
public:
    UiButton() : UiElement(true) {}

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool pressed() const { return pressed_; }
    Signal<>& onClick() { return onClick_; }
    // Whether keyboard and pad focus may land here, and whether it lands here first on a new screen.
    bool navigable() const { return navigable_; }
    void SetNavigable(bool value) { navigable_ = value; }
    bool focusDefault() const { return focusDefault_; }
    void SetFocusDefault(bool value) { focusDefault_ = value; }

    // Does nothing when not interactable; the canvas also checks the groups above.
    void Click();

    bool AcceptsPointer() const override { return interactable_; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event, bool inside) override;
    void OnPointerCancel() override { pressed_ = false; }

protected:
    virtual void OnClicked() { onClick_.Invoke(); }

private:
    Signal<> onClick_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool navigable_ = true;
    bool focusDefault_ = false;
};
