#pragma once

#include "platform/Behaviour.h"
#include "platform/Disposable.h"

// Gives the button on its object the shared click sound: hooked while the object is enabled, unhooked
// when it is disabled.
class CommonButton : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayClickSound();

    Disposable hook_;
};
