/*
 * Drives everything from one per-frame call: two one-time jobs, then a repeating check. The popup
 * gets its loss text as soon as the screen manager exists, but is offered only once startup is
 * done and the home screen shows. The write check compares the last known unsaved state with the
 * present one, so notices follow changes and timed retries, not frames.
 */
#include "app/StoreWatch.h"

#include <algorithm>

#include "game/TimerSystem.h"
#include "platform/SqlitePrefStore.h"
#include "screens/PopupDataKeptAside.h"
#include "screens/UIManager.h"

std::string StoreWatch::LossText() const {
    std::string text;
    for (const SqlitePrefStore* store : stores_) {
        if (store->LossNotice().empty()) continue;
        if (!text.empty()) text.append("\n");
        text.append(store->LossNotice());
    }
    return text;
}

void StoreWatch::Update(double realtime) {
    if (!primed_) Prime();
    if (!lossTold_) TellLoss();
    RetryWrites(realtime);
}

void StoreWatch::Prime() {
    UIManager* screens = UIManager::Instance();
    if (screens == nullptr) return;
    primed_ = true;
    auto* popup = dynamic_cast<PopupDataKeptAside*>(screens->popupDataKeptAside);
    if (popup != nullptr) popup->SetMessage(LossText());
}

void StoreWatch::TellLoss() {
    UIManager* screens = UIManager::Instance();
    const TimerSystem* clock = TimerSystem::Instance();
    if (screens == nullptr || clock == nullptr || !clock->StartupDone() || screens->uiHome == nullptr ||
        !screens->uiHome->IsShown()) {
        return;
    }
    // Set before the popup is examined, so the matter is settled once: a missing popup, or one
    // with nothing pending, is not looked at again.
    lossTold_ = true;
    auto* popup = dynamic_cast<PopupDataKeptAside*>(screens->popupDataKeptAside);
    if (popup == nullptr || !popup->Pending()) return;
    // The callback captures this object, which must still exist when it runs.
    popup->onAcknowledged = [this] {
        for (SqlitePrefStore* store : stores_) store->AcknowledgeLoss();
    };
    popup->Show();
}

bool StoreWatch::AnyUnsaved() const {
    return std::any_of(stores_.begin(), stores_.end(),
                       [](const SqlitePrefStore* store) { return store->HasUnsavedValues(); });
}

// A write that fails is told at once; the retries follow at their own pace.
void StoreWatch::RetryWrites(double realtime) {
    bool wasUnsaved = unsaved_;
    unsaved_ = AnyUnsaved();
    if (!wasUnsaved && !unsaved_) return;
    // Only a failure already known waits here. One first seen at 10.0 s skips this block, is told
    // at once and stamps lastRetry_, so the first retry comes at 13.0 s or later.
    if (wasUnsaved && unsaved_) {
        if (realtime - lastRetry_ < RETRY_SECONDS) return;
        for (SqlitePrefStore* store : stores_) store->RetryUnsavedValues();
        unsaved_ = AnyUnsaved();
    }
    lastRetry_ = realtime;
    UIManager* screens = UIManager::Instance();
    if (screens == nullptr) return;
    if (unsaved_) {
        screens->ShowTextSaveFailed();
    } else {
        screens->ShowTextSaved();
    }
}
