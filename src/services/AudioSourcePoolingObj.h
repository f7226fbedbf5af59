#pragma once

#include <string>

#include "services/PoolingObject.h"

class AudioSource;

// A pooled one-shot sound source. The sound manager counts simultaneous plays of each clip under
// currentClipPlaying; the count drops when the source goes back to its pool or is destroyed with it.
class AudioSourcePoolingObj : public PoolingObject {
public:
    AudioSource* audioSource = nullptr;
    std::string currentClipPlaying;

    void Awake() override;
    void Despawn() override;
    void OnDestroy() override;

private:
    void ReleaseCount();
};
