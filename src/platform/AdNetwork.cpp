/*
 * Simulates an advert network with scheduler timers running in real time, so a frozen time scale
 * does not hold them up. A load timer ends in FinishLoad, which marks the format's slot ready;
 * Show uses up that slot, and the advert stays up until Close, even after its length has run out.
 * One full-screen advert can be up at a time, while the banner has its own flag. Results reach the
 * listener through Emit, and errors are stored by Fail beforehand so a handler can read them.
 */
#include "platform/AdNetwork.h"

#include <algorithm>
#include <utility>

#include "platform/AdvertPanel.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"

namespace {

const char* AdUnitName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return "rewarded_video";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Banner:
            return "banner";
    }
    // Reached only by a value outside the enumerators.
    return "interstitial";
}

}  // namespace

// An Engine instance must already exist, since the pointer is dereferenced straight away.
AdNetwork::AdNetwork(AdNetworkSettings settings)
    : engine_(*Engine::Instance()), scheduler_(engine_.scheduler()), settings_(settings) {}

AdNetwork::~AdNetwork() {
    // The panel was created with a reference to this network, so it is detached before its object
    // is destroyed. The timers below capture `this` and must not outlive it either.
    if (AdvertPanel* panel = panel_.get()) {
        panel->Detach();
        engine_.scene().Destroy(&panel->gameObject());
    }
    pendingInit_.Dispose();
    showEnd_.Dispose();
    lateCompletion_.Dispose();
    for (FormatSlot& slot : slots_) slot.pendingLoad.Dispose();
}

bool AdNetwork::IsReachable() const {
    if (settings_.offline) return false;
    const DeviceServices* device = DeviceServices::Instance();
    // A missing DeviceServices counts as online; the offline setting wins over both.
    return device == nullptr || device->IsReachable();
}

void AdNetwork::Init(std::string userId, bool consent, std::function<void()> onInitialised) {
    userId_ = std::move(userId);
    consent_ = consent;
    // A repeated Init cancels the one still waiting, so the earlier callback never runs.
    pendingInit_.Dispose();
    pendingInit_ = scheduler_.After(
        settings_.initSeconds,
        [this, done = std::move(onInitialised)] {
            initialised_ = true;
            if (done) done();
        },
        TimeMode::Real);
}

void AdNetwork::Load(AdFormat format) {
    FormatSlot& slot = Slot(format);
    ++slot.requests;
    // One load per format can be pending: another call restarts the wait, though each call is
    // counted in requests.
    slot.pendingLoad.Dispose();
    slot.pendingLoad = scheduler_.After(
        settings_.loadSeconds, [this, format] { FinishLoad(format); }, TimeMode::Real);
}

void AdNetwork::FinishLoad(AdFormat format) {
    // A load that finishes before Init has completed fails like a lost connection. If Init takes
    // 2.5 seconds and loads take 1, a rewarded load started together with it fails at 1 and 2 and
    // succeeds at 3.
    if (!initialised_ || !IsReachable()) {
        Fail(ERROR_NO_INTERNET, "No internet connection");
    } else if (settings_.noFill) {
        Fail(ERROR_NO_FILL, "No fill");
    } else {
        Slot(format).ready = true;
        Emit(format, AdEvent::Loaded);
        return;
    }
    Emit(format, AdEvent::LoadFailed);
    // Only rewarded adverts retry by themselves, once per loadSeconds until one is ready. A
    // failure leaves an advert loaded earlier in place.
    if (format == AdFormat::Rewarded && !Slot(format).ready) Load(format);
}

void AdNetwork::Fail(int code, const char* description) {
    lastErrorCode_ = code;
    lastErrorDescription_ = description;
}

void AdNetwork::Show(AdFormat format, const std::string& placement) {
    // Banners are refused here because they go through ShowBanner. A refused call leaves the
    // advert on screen and a ready slot untouched.
    if (showing_ || format == AdFormat::Banner || !IsReady(format) || settings_.failShow || !IsReachable()) {
        Fail(ERROR_SHOW_FAILED, "Show failed");
        Emit(format, AdEvent::ShowFailed);
        if (format == AdFormat::Rewarded && !IsReady(format)) Load(format);
        return;
    }
    Slot(format).ready = false;
    showing_ = true;
    playedToEnd_ = false;
    showingFormat_ = format;
    showingPlacement_ = placement;
    showStartedAt_ = Time::realtimeSinceStartup();
    showLength_ = format == AdFormat::Rewarded ? settings_.videoSeconds : settings_.interstitialSeconds;
    lateCompletion_.Dispose();
    Emit(format, AdEvent::Opened);
    SendImpression(format, placement);
    showEnd_ = scheduler_.After(
        showLength_, [this] { OnShowEnd(); }, TimeMode::Real);
    if (!panel_) panel_ = AdvertPanel::Create(engine_.scene(), *this);
    RefreshPanel();
}

float AdNetwork::SecondsShown() const {
    return static_cast<float>(Time::realtimeSinceStartup() - showStartedAt_);
}

float AdNetwork::secondsLeft() const {
    if (!showing_) return 0.0f;
    // Clamped because the advert can stay up past its length: 31 seconds into a 30 second video
    // this gives 0, not -1.
    return std::max(0.0f, showLength_ - SecondsShown());
}

bool AdNetwork::CanClose() const {
    // Playing to the end is enough by itself, so a 3 second video can be closed at 3 even with a 5
    // second delay. Close does not test this.
    return showing_ && (playedToEnd_ || SecondsShown() >= settings_.closeDelaySeconds);
}

void AdNetwork::RefreshPanel() {
    if (AdvertPanel* panel = panel_.get()) panel->Refresh();
}

// showing_ stays true until Close. A rewarded advert with a reward delay sends nothing yet; its
// completion is scheduled when it is closed.
void AdNetwork::OnShowEnd() {
    playedToEnd_ = true;
    if (showingFormat_ != AdFormat::Rewarded) {
        Emit(showingFormat_, AdEvent::Ended);
    } else if (settings_.rewardDelaySeconds == 0.0f) {
        SendCompletion();
    }
}

void AdNetwork::SendCompletion() {
    Emit(AdFormat::Rewarded, AdEvent::Rewarded);
    Emit(AdFormat::Rewarded, AdEvent::Ended);
}

void AdNetwork::Close() {
    if (!showing_) return;
    showing_ = false;
    // Stops an advert closed early from reaching OnShowEnd, so it earns no reward.
    showEnd_.Dispose();
    // Copied because a handler of Closed may call Show and overwrite showingFormat_; the reload at
    // the end still has to follow the format that was closed.
    AdFormat format = showingFormat_;
    if (format == AdFormat::Rewarded && playedToEnd_ && settings_.rewardDelaySeconds > 0.0f) {
        // The delay counts from closing: with 2 seconds, Closed comes first and Rewarded and Ended
        // follow 2 seconds later.
        lateCompletion_ = scheduler_.After(
            settings_.rewardDelaySeconds, [this] { SendCompletion(); }, TimeMode::Real);
    }
    RefreshPanel();
    Emit(format, AdEvent::Closed);
    if (format == AdFormat::Rewarded) Load(format);
}

void AdNetwork::Click() {
    if (showing_) Emit(showingFormat_, AdEvent::Clicked);
}

void AdNetwork::ShowBanner() {
    // The visible flag keeps repeated calls from reporting Opened and an impression again. The
    // slot stays ready, unlike in Show.
    if (!IsReady(AdFormat::Banner) || bannerVisible_) return;
    bannerVisible_ = true;
    Emit(AdFormat::Banner, AdEvent::Opened);
    SendImpression(AdFormat::Banner, "banner");
}

void AdNetwork::SendImpression(AdFormat format, const std::string& placement) {
    if (!onImpression_) return;
    // Filled by position, and the first five fields are all strings, so a swapped pair would still
    // compile.
    AdImpression impression{AdUnitName(format),
                            std::string(NETWORK_NAME) + "_" + AdUnitName(format),
                            COUNTRY,
                            NETWORK_NAME,
                            placement,
                            settings_.revenuePerImpression};
    onImpression_(impression);
}

void AdNetwork::Emit(AdFormat format, AdEvent event) {
    // The handler runs inside this call and may call back into the network, so callers set their
    // state before emitting.
    if (onEvent_) onEvent_(format, event);
}
