/*
 * Advances the silent mixer and releases finished clips under one lock.
 */
#include "platform/NullAudioDevice.h"

void NullAudioDevice::Advance(float realDelta) {
    std::lock_guard lock(mutex_);
    mixer_.Skip(realDelta);
    mixer_.ReleaseFinished();
}
