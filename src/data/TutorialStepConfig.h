#pragma once

#include <string>

#include "platform/Vector2.h"

// One authored hint of the tutorial. The widgets it names are canvas paths (empty for none), found
// when the tutorial is set up; `anchor` is the hint box's position on the canvas, from its top-left.
struct TutorialStepConfig {
    bool showBlackBG = false;
    bool WaitCondition = false;
    bool overideAnchor = true;
    Vector2 anchor;
    std::string targetAnchor;
    std::string interactButton;
    std::string textKey;
    bool activeHand = false;
    bool hideOnClick = true;
};
