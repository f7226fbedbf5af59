#include "screens/CommonButton.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"

void CommonButton::OnEnable() {
    hook_.Dispose();
    if (auto* button = gameObject().GetComponent<UiButton>()) {
        hook_ = button->onClick().ConnectDisposable([this] { PlayClickSound(); });
    }
}

void CommonButton::OnDisable() {
    hook_.Dispose();
}

// The sound service that plays the authored button clip does not exist yet; this is where it will be
// asked to.
void CommonButton::PlayClickSound() {}
