#pragma once

#include "screens/UIBase.h"

// Points to the studio's other games; its content is authored and it has no behaviour of its own.
class UIPopupMoreGames : public UIBase {
protected:
    void BuildUI() override { AddCloseButton(); }
    void InitUI() override {}
};
