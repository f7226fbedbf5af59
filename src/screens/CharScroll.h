#pragma once

#include <vector>

#include "platform/Behaviour.h"

class CharSlot;
class GameObject;
class RectTransform;
class UiCanvas;
class UiScrollStrip;

// The strip of character slots, one per character in enumeration order, in a view 660 units wide. The
// arrows at its ends show while slots are hidden on their side and scroll it by one slot step.
class CharScroll : public Behaviour {
public:
    static constexpr float VIEW_WIDTH = 660.0f;
    static constexpr float VIEW_HEIGHT = 130.0f;
    static constexpr float STEP = 120.0f;
    // Scrolled less than this, an end does not count as hidden.
    static constexpr float EDGE = 5.0f;

    RectTransform* slotHolder = nullptr;
    GameObject* iconLeft = nullptr;
    GameObject* iconRight = nullptr;
    UiScrollStrip* scrollRect = nullptr;
    std::vector<CharSlot*> lstSlot;

    // Builds the view, the content row and the arrows on this object.
    void Build(UiCanvas& canvas);
    // Refreshes every slot (creating them the first time); with snap, scrolls the selected slot to
    // the middle of the view as far as the strip's ends allow.
    void InitUI(bool snap);
    void Update() override;
    void ClickRight();
    void ClickLeft();

    int selectedIndex() const { return selectedIndex_; }
    float anchoredX() const;

private:
    void CreateSlots();
    void SnapToSelected();
    void UpdateArrows();

    UiCanvas* canvas_ = nullptr;
    int selectedIndex_ = 0;
};
