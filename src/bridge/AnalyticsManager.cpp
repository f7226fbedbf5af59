/*
 * Appends analytics events and advert revenue to a local file as JSON records. Init has to succeed
 * first: until it switches collection on, both log methods return false and write nothing. The
 * instance id arrives later from a timer, so revenue logged before then carries an empty one.
 */
#include "bridge/AnalyticsManager.h"

#include "platform/DebugCustom.h"
#include "platform/Engine.h"
#include "platform/RemoteConfig.h"
#include "platform/Scheduler.h"

void AnalyticsManager::Init(const std::string& deviceId, std::function<void()> onInitialised) {
    std::string error;
    ready_ = file_.CheckWritable(error);
    if (!ready_) {
        DebugCustom::LogError("Analytics not started: " + error);
        return;
    }
    remoteConfig_.Fetch();
    // Switched on before the callback, so that onInitialised can already log events.
    collectionEnabled_ = true;
    if (onInitialised) onInitialised();
    // The handle is kept because the lambda captures this; the destructor disposes it.
    instanceIdRead_ = Engine::Instance()->scheduler().After(
        INSTANCE_ID_DELAY_SECONDS, [this, deviceId] { instanceId_ = "instance-" + deviceId; },
        TimeMode::Real);
}

bool AnalyticsManager::LogEvent(const std::string& name, const nlohmann::json& parameters) const {
    if (!collectionEnabled_) return false;
    return file_.Append({{"service", "analytics"}, {"event", name}, {"params", parameters}});
}

bool AnalyticsManager::LogAdRevenue(const ImpressionData& impression, const std::string& adFormat,
                                    const std::string& deviceId, const std::string& appId) const {
    if (!collectionEnabled_) return false;
    // The two formats have separate sources: instance_format comes from the impression, ad_format
    // from the caller.
    return file_.Append({{"service", "analytics"},
                         {"event", "ad_impression"},
                         {"params",
                          {{"country", impression.CountryCode},
                           {"ad_network", impression.NetworkName},
                           {"ad_unit", impression.AdUnitIdentifier},
                           {"placement", impression.Placement},
                           {"revenue", impression.Revenue},
                           {"instance_format", impression.AdFormat},
                           {"ad_format", adFormat},
                           {"device_id", deviceId},
                           {"instance_id", instanceId_},
                           {"app_id", appId}}}});
}
