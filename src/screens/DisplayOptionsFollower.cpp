/*
 * Pushes the current display options to the canvas and the advert settings, once on enabling and
 * again on each change event. Apply reads the settings afresh and skips whichever target is
 * absent.
 */
#include "screens/DisplayOptionsFollower.h"

#include "bridge/SDKZPManager.h"
#include "core/Constant.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/UiCanvas.h"
#include "services/DisplaySettings.h"

void DisplayOptionsFollower::OnEnable() {
    optionsChange_ = engine().events().SubscribeDisposable(Constant::ON_DISPLAY_OPTIONS_CHANGE,
                                                           [this](const EventPayload&) { Apply(); });
    // Catches up with changes made while this was disabled and not subscribed.
    Apply();
}

void DisplayOptionsFollower::OnDisable() {
    // The handler captures this, so it's dropped before the object can go away.
    optionsChange_.Dispose();
}

void DisplayOptionsFollower::Apply() {
    const DisplayOptions& options = DisplaySettings::Current();
    if (auto* canvas = gameObject().GetComponent<UiCanvas>())
        canvas->SetTextScale(options.largeText ? LARGE_SCALE : 1.0f);
    if (SDKZPManager* sdk = SDKZPManager::Instance())
        sdk->network().settings().panelFadeSeconds = options.reducedFlashes ? ADVERT_FADE_SECONDS : 0.0f;
}
