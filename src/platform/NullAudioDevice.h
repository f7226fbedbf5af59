#pragma once

#include "platform/AudioDevice.h"

// Headless and test output: silent, but each playing voice moves on by the real delta of every
// frame, so clips end when they would have been heard to end.
class NullAudioDevice : public AudioDevice {
public:
    NullAudioDevice() : AudioDevice(false) {}

    const char* name() const override { return "null"; }
    void Advance(float realDelta) override;
};
