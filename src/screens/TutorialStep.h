#pragma once

#include <string>

#include "platform/Vector2.h"

class Transform;
class UiButton;

// One hint of the tutorial as the controller shows it: the authored options with the widgets they
// name already found on the canvas. `anchor` is rewritten for the hints that point at the enemy.
struct TutorialStep {
    bool showBlackBG = false;
    bool WaitCondition = false;
    bool overideAnchor = true;
    Vector2 anchor;
    Transform* targetAnchor = nullptr;
    UiButton* interactButton = nullptr;
    std::string textKey;
    bool activeHand = false;
    bool hideOnClick = true;
};
