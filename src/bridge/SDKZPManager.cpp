/*
 * Wires the advert, analytics and attribution services together and registers the result with the
 * current world. The constructor picks demo adverts or the mediation controller, then starts the
 * services only if no other bridge is registered. The static consent methods need no bridge, since
 * they read and write the preference store directly.
 */
#include "bridge/SDKZPManager.h"

#include <memory>

#include "bridge/DemoAds.h"
#include "bridge/ISMediationController.h"
#include "core/Constant.h"
#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "profile/ZPPlayerPrefs.h"

// Members are built in declaration order, so the remote config exists before analytics takes it.
// Destruction runs backwards: the advert facade goes while the network its controller refers to is
// still alive.
SDKZPManager::SDKZPManager(Settings settings)
    : network_(settings.network),
      remoteConfig_(settings.dataDirectory / REMOTE_CONFIG_FILE),
      attribution_(settings.dataDirectory / ATTRIBUTION_FILE),
      analytics_(settings.dataDirectory / ANALYTICS_FILE, remoteConfig_) {
    if (settings.useDemoAds) {
        adsManager_.SetAds(std::make_unique<DemoAds>(adsManager_));
    } else {
        auto mediation = std::make_unique<ISMediationController>(
            adsManager_, ISMediationController::Services{network_, remoteConfig_, analytics_, attribution_},
            settings.typeAdsUse);
        mediation->SetShowDebugAdapter(settings.isShowDebugAdapter);
        // A plain observer taken before the move; ownership passes to the facade.
        mediation_ = mediation.get();
        adsManager_.SetAds(std::move(mediation));
    }
    adsManager_.SetTestNoAds(settings.isTestNoAds);
    Engine* world = Engine::Instance();
    if (world == nullptr || world->registry().Get<SDKZPManager>() != nullptr) {
        DebugCustom::LogWarning("A second SDKZPManager stays inert");
        // An inert bridge never registers or starts its services, and its world serial stays 0.
        return;
    }
    // Registered before the services start, so Instance() already finds this bridge during their
    // start-up.
    world->registry().Set(this);
    worldSerial_ = world->serial();
    attribution_.Init();
    analytics_.Init(attribution_.deviceId(), nullptr);
    adsManager_.InitInfo();
}

SDKZPManager::~SDKZPManager() {
    // The bridge may outlive the world it joined; a later world never named it.
    Engine* world = Engine::Instance();
    if (world != nullptr && world->serial() == worldSerial_) world->registry().Release(this);
}

SDKZPManager* SDKZPManager::Instance() {
    Engine* world = Engine::Instance();
    return world != nullptr ? world->registry().Get<SDKZPManager>() : nullptr;
}

// The parts join without a separator, giving "shown_consentcom.zeph.morvane.survival". Changing
// either part makes the stored answer unreachable, and the dialog would show again.
std::string SDKZPManager::ShownConsentKey() {
    return SHOWN_CONSENT_KEY + std::string(Constant::PACKAGE_ID);
}

bool SDKZPManager::GetShownUIConsent() {
    return ZPPlayerPrefs::GetBool(ShownConsentKey(), false);
}

void SDKZPManager::SetShownUIConsent(bool shown) {
    ZPPlayerPrefs::SetBool(ShownConsentKey(), shown);
}

// Does not mark the dialog as shown; until SetShownUIConsent(true) is called, each check calls
// back again.
void SDKZPManager::CheckShowUIConsent(const std::function<void()>& callback) {
    if (callback && !GetShownUIConsent()) callback();
}

void SDKZPManager::SetConsent(bool consent) {
    ZPPlayerPrefs::SetBool(CONSENT_KEY, consent);
}

// Consent is never assumed: until the player answers, adverts are not personalised.
bool SDKZPManager::IsConsent() {
    return ZPPlayerPrefs::GetBool(CONSENT_KEY, false);
}
