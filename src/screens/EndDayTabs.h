#pragma once

#include "platform/Color.h"
#include "screens/ScreenStyle.h"

class GameObject;
class UiButton;
class UiCanvas;

// The two tabs under the run header: the skill choices with the stats, and the shop.
class EndDayTabs {
public:
    static constexpr float TAB_Y = 158.0f;
    static constexpr float TAB_WIDTH = 330.0f;
    static constexpr float TAB_HEIGHT = 80.0f;
    // Each tab's centre, this far either side of the screen's middle.
    static constexpr float TAB_OFFSET = 175.0f;
    static constexpr float LABEL_SIZE = ScreenStyle::HEADING_SIZE - 4.0f;
    static constexpr Color IDLE = ScreenStyle::PANEL_LIGHT;

    UiButton* tabSkill = nullptr;
    UiButton* tabItem = nullptr;

    void Build(UiCanvas& canvas, GameObject* parent);
    // Marks the shown tab.
    void Select(bool skills);
};
