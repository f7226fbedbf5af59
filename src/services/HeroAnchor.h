#pragma once

#include "platform/Engine.h"

class Transform;

// Where the effects that follow the hero attach (the upgrade burst). The player, above the services,
// serves it.
class HeroAnchor {
public:
    static HeroAnchor* Instance() { return Engine::Current<HeroAnchor>(); }

    virtual Transform& AnchorTransform() = 0;

protected:
    HeroAnchor() = default;
    ~HeroAnchor() = default;
};
