#pragma once

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Signal.h"
#include "platform/UiButton.h"

// A button that flips an on/off state on each click and shows an optional mark object while on.
class UiToggle : public UiButton {
public:
    bool isOn() const { return isOn_; }
    // Notifies only on an actual change.
    void SetIsOn(bool value, bool notify = true);
    void SetMark(GameObject* mark);
    Signal<bool>& onValueChanged() { return onValueChanged_; }

protected:
    void OnClicked() override;

private:
    void ShowMark();

    Signal<bool> onValueChanged_;
    Ref<GameObject> mark_;
    bool isOn_ = false;
};
