#pragma once

#include "screens/UIBase.h"

// Tells the player that the network is unreachable, with one button to close it.
class PopupNoInternet : public UIBase {
protected:
    void BuildUI() override;
    void InitUI() override {}
};
