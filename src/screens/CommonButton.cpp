/*
 * Connects a click sound to the UiButton beside it through one disposable hook, dropped before
 * each reconnect so that repeated enabling does not stack sounds.
 */
#include "screens/CommonButton.h"

#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "services/SoundManager.h"

void CommonButton::OnEnable() {
    hook_.Dispose();
    if (auto* button = gameObject().GetComponent<UiButton>()) {
        hook_ = button->onClick().ConnectDisposable([this] { PlayClickSound(); });
    }
}

void CommonButton::OnDisable() {
    hook_.Dispose();
}

void CommonButton::PlayClickSound() {
    SoundManager::Play(&SoundManager::buttonSfx);
}
