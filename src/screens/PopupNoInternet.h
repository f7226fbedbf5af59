#pragma once

#include "screens/UIBase.h"

// Tells the player that the network is unreachable; its text and art are authored.
class PopupNoInternet : public UIBase {
protected:
    void BuildUI() override { AddCloseButton(); }
    void InitUI() override {}
};
