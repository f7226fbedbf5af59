#include "services/AudioSourcePoolingObj.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"

void AudioSourcePoolingObj::Awake() {
    audioSource = gameObject().GetComponent<AudioSource>();
    if (audioSource == nullptr) audioSource = gameObject().AddComponent<AudioSource>();
}
