#pragma once

#include "platform/Behaviour.h"
#include "platform/Disposable.h"

// Keeps what the screens show in step with the display options: the canvas's text size (every label
// grows by LARGE_SCALE as far as its box allows, then wraps or shrinks to fit) and, with reduced flashes,
// an advert panel that fades in instead of covering the screen at once.
class DisplayOptionsFollower : public Behaviour {
public:
    static constexpr float LARGE_SCALE = 1.25f;
    static constexpr float ADVERT_FADE_SECONDS = 0.6f;

    void OnEnable() override;
    void OnDisable() override;
    void Apply();

private:
    Disposable optionsChange_;
};
