#pragma once

#include <vector>

#include "screens/UIBase.h"

class DataGift;
class DailyLogginUIItem;
class UiText;

// The daily login's strip of seven gift cards and the time left until the next day's gift.
class PopupDailyLogin : public UIBase {
public:
    std::vector<DailyLogginUIItem*> lstItems;
    UiText* txtCooldown = nullptr;

    // Creates the seven cards for the authored gifts; runs once, after the popup is built.
    void Setup(const DataGift& gifts);
    void OnTick();

protected:
    void BuildUI() override;
    void InitUI() override;

private:
    void InitItems();
};
