#pragma once

#include <string_view>

#include "screens/UIBase.h"

// Explains the endless mode from the home screen; it has no behaviour beyond closing. It offers no key
// or advert buttons, since nothing would answer their presses.
class UIPopupEndless : public UIBase {
public:
    static constexpr std::string_view TXT_TITLE = "Endless Mode";
    static constexpr std::string_view TXT_BODY =
        "Survive as many days as you can. Each day is a countdown; when it reaches zero, spend your "
        "coins in the shop. From day 10 on, every fifth day brings a boss.";

    UIPopupEndless();

protected:
    void BuildUI() override;
    void InitUI() override {}
};
