#pragma once

#include "platform/Color.h"

class GameObject;

// Anything whose colour a tween can animate (sprites, UI images, texts).
class ColorTarget {
public:
    virtual ~ColorTarget() = default;

    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
    // The object whose destruction ends tweens on this target; none for a target that lives outside
    // the scene.
    virtual const GameObject* ColorOwner() const { return nullptr; }
};
