/*
 * Holds the on/off state and updates the mark before listeners are told, all before the base
 * button handles the click.
 */
#include "platform/UiToggle.h"

void UiToggle::SetIsOn(bool value, bool notify) {
    if (value == isOn_) return;
    isOn_ = value;
    ShowMark();
    if (notify) onValueChanged_.Invoke(isOn_);
}

void UiToggle::SetMark(GameObject* mark) {
    mark_.Reset(mark);
    ShowMark();
}

void UiToggle::ShowMark() {
    if (GameObject* mark = mark_.get()) mark->SetActive(isOn_);
}

void UiToggle::OnClicked() {
    SetIsOn(!isOn_);
    UiButton::OnClicked();
}
