#pragma once

#include <cstddef>

#include "platform/Component.h"

class Collider2D;

// A component with per-frame callbacks. The scene calls them in creation order on every behaviour
// that is active and enabled.
class Behaviour : public Component {
public:
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

private:
    friend class Scene;
    size_t updateSlot_ = 0;
};
