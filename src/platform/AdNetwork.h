#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "platform/AdEvent.h"
#include "platform/AdFormat.h"
#include "platform/AdImpression.h"
#include "platform/AdNetworkSettings.h"
#include "platform/Disposable.h"
#include "platform/Ref.h"

class AdvertPanel;
class Engine;
class Scheduler;

// A local stand-in for an advert network: it "loads" adverts after a delay, shows one full-screen
// advert at a time for its length in real time, so a paused game does not stop it, and reports what
// happens through one event handler on the main thread. While an advert plays, its own panel covers
// the scene's screens and its close button calls Close; nothing leaves the machine. Lives inside an
// Engine.
class AdNetwork {
public:
    static constexpr int ERROR_NO_INTERNET = 520;
    static constexpr int ERROR_NO_FILL = 509;
    static constexpr int ERROR_SHOW_FAILED = 1036;
    static constexpr const char* NETWORK_NAME = "local";
    static constexpr const char* COUNTRY = "ZZ";

    using EventHandler = std::function<void(AdFormat, AdEvent)>;
    using ImpressionHandler = std::function<void(const AdImpression&)>;

    explicit AdNetwork(AdNetworkSettings settings = {});
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;
    ~AdNetwork();

    AdNetworkSettings& settings() { return settings_; }
    void SetEventHandler(EventHandler handler) { onEvent_ = std::move(handler); }
    void SetImpressionHandler(ImpressionHandler handler) { onImpression_ = std::move(handler); }

    // Offline in the settings, or the device has no network.
    bool IsReachable() const;

    void Init(std::string userId, bool consent, std::function<void()> onInitialised);
    bool initialised() const { return initialised_; }
    const std::string& userId() const { return userId_; }
    bool consent() const { return consent_; }

    // A load ends in Loaded or LoadFailed; a failed rewarded load retries by itself, as mediation
    // networks keep a rewarded video coming, while the other kinds wait to be asked again.
    void Load(AdFormat format);
    bool IsReady(AdFormat format) const { return Slot(format).ready; }
    int loadRequests(AdFormat format) const { return Slot(format).requests; }
    int lastErrorCode() const { return lastErrorCode_; }
    const std::string& lastErrorDescription() const { return lastErrorDescription_; }

    // Shows a loaded rewarded video or interstitial; ShowFailed at once when it cannot.
    void Show(AdFormat format, const std::string& placement);
    bool IsShowing() const { return showing_; }
    AdFormat showingFormat() const { return showingFormat_; }
    const std::string& showingPlacement() const { return showingPlacement_; }
    float secondsLeft() const;
    // The showing advert's whole length in seconds.
    float showLength() const { return showing_ ? showLength_ : 0.0f; }
    bool playedToEnd() const { return showing_ && playedToEnd_; }
    // Whether the panel offers its close button: after closeDelaySeconds, or once the advert ended.
    bool CanClose() const;
    // The panel's close button: a rewarded video closed before its end earns nothing.
    void Close();
    void Click();

    void ShowBanner();
    void HideBanner() { bannerVisible_ = false; }
    bool bannerVisible() const { return bannerVisible_; }
    // Created with the first advert shown; null before that.
    AdvertPanel* panel() const { return panel_.get(); }

private:
    struct FormatSlot {
        bool ready = false;
        int requests = 0;
        Disposable pendingLoad;
    };

    FormatSlot& Slot(AdFormat format) { return slots_[static_cast<size_t>(format)]; }
    const FormatSlot& Slot(AdFormat format) const { return slots_[static_cast<size_t>(format)]; }
    void FinishLoad(AdFormat format);
    void Fail(int code, const char* description);
    void OnShowEnd();
    void SendCompletion();
    void SendImpression(AdFormat format, const std::string& placement);
    void Emit(AdFormat format, AdEvent event);
    float SecondsShown() const;
    void RefreshPanel();

    Engine& engine_;
    Scheduler& scheduler_;
    AdNetworkSettings settings_;
    EventHandler onEvent_;
    ImpressionHandler onImpression_;
    std::array<FormatSlot, AD_FORMAT_COUNT> slots_;
    Disposable pendingInit_;
    Disposable showEnd_;
    Disposable lateCompletion_;
    Ref<AdvertPanel> panel_;
    std::string userId_;
    std::string showingPlacement_;
    std::string lastErrorDescription_;
    double showStartedAt_ = 0.0;
    float showLength_ = 0.0f;
    int lastErrorCode_ = 0;
    AdFormat showingFormat_ = AdFormat::Rewarded;
    bool initialised_ = false;
    bool consent_ = false;
    bool showing_ = false;
    bool playedToEnd_ = false;
    bool bannerVisible_ = false;
};
