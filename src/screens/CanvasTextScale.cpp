/*
 * Applies the large-text option to the canvas on the same object, once on enabling and again on
 * each options-change event until disabled.
 */
#include "screens/CanvasTextScale.h"

#include "core/Constant.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/UiCanvas.h"
#include "services/DisplaySettings.h"

void CanvasTextScale::OnEnable() {
    optionsChange_ = engine().events().SubscribeDisposable(Constant::ON_DISPLAY_OPTIONS_CHANGE,
                                                           [this](const EventPayload&) { Apply(); });
    // Picks up an option changed while this was disabled and not subscribed.
    Apply();
}

void CanvasTextScale::OnDisable() {
    optionsChange_.Dispose();
}

void CanvasTextScale::Apply() {
    if (auto* canvas = gameObject().GetComponent<UiCanvas>())
        canvas->SetTextScale(DisplaySettings::Current().largeText ? LARGE_SCALE : 1.0f);
}
