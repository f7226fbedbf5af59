#pragma once

#include "platform/Behaviour.h"
#include "platform/Disposable.h"

// Keeps the screen canvas's text size in step with the large-text option: every label grows by
// LARGE_SCALE as far as its box allows and wraps or shrinks to fit beyond that.
class CanvasTextScale : public Behaviour {
public:
    static constexpr float LARGE_SCALE = 1.25f;

    void OnEnable() override;
    void OnDisable() override;
    void Apply();

private:
    Disposable optionsChange_;
};
