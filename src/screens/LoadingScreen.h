#pragma once

#include "platform/Component.h"

class Transform;
class UiCanvas;

// The splash of the first opening: the game's title over the screen colour and a loading bar whose
// fill grows with its horizontal scale. It keeps every pointer from the screens below while it shows.
class LoadingScreen : public Component {
public:
    Transform* loadingBar = nullptr;

    // Builds the splash under this object and leaves it hidden.
    void Build(UiCanvas& canvas);
};
