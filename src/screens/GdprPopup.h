#pragma once

#include "platform/Component.h"

class UiButton;
class UiCanvas;

// The data-consent question asked once per installation after the first loading screen: accept,
// refuse, or read the privacy policy first. The home screen answers the buttons; it stays above every
// screen until it is answered.
class GdprPopup : public Component {
public:
    UiButton* btnAccept = nullptr;
    UiButton* btnDeny = nullptr;
    UiButton* btnPolicy = nullptr;

    // Builds the popup under this object and leaves it hidden.
    void Build(UiCanvas& canvas);
};
