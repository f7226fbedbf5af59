#pragma once

#include <string>

#include "services/PoolingObject.h"

class AudioSource;

// A pooled one-shot sound source. The sound manager counts simultaneous plays of each clip under
// currentClipPlaying and despawns the source when its clip ends.
class AudioSourcePoolingObj : public PoolingObject {
public:
    AudioSource* audioSource = nullptr;
    std::string currentClipPlaying;

    void Awake() override;
};
