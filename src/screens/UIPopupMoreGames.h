#pragma once

#include "screens/UIBase.h"

// Points to the studio's other games; it has no behaviour of its own beyond closing.
class UIPopupMoreGames : public UIBase {
protected:
    void BuildUI() override;
    void InitUI() override {}
};
