#include "services/AudioSourcePoolingObj.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "services/SoundManager.h"

void AudioSourcePoolingObj::Awake() {
    audioSource = gameObject().GetComponent<AudioSource>();
    if (audioSource == nullptr) audioSource = gameObject().AddComponent<AudioSource>();
}

void AudioSourcePoolingObj::Despawn() {
    ReleaseCount();
    PoolingObject::Despawn();
}

// Clearing the pools destroys sources that are still playing; their plays must not stay counted, or
// the clip would fall silent for good once the limit is reached.
void AudioSourcePoolingObj::OnDestroy() {
    ReleaseCount();
    PoolingObject::OnDestroy();
}

void AudioSourcePoolingObj::ReleaseCount() {
    if (currentClipPlaying.empty()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->ReleaseKey(currentClipPlaying);
    currentClipPlaying.clear();
}
