#pragma once

#include <string_view>

#include "screens/UIBase.h"

// Explains the endless mode from the home screen; it has no behaviour beyond closing. It offers no key
// or advert buttons, since nothing would answer their presses.
class UIPopupEndless : public UIBase {
public:
    UIPopupEndless();

protected:
    void BuildUI() override;
    void InitUI() override {}
};
