#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/ImpressionData.h"
#include "platform/AnalyticsEventFile.h"
#include "platform/Disposable.h"

class RemoteConfig;

// The analytics service: events and advert revenue written to a local event file, and the remote
// configuration fetched once the service is up.
class AnalyticsManager {
public:
    static constexpr float INSTANCE_ID_DELAY_SECONDS = 1.0f;

    AnalyticsManager(std::filesystem::path eventFile, RemoteConfig& remoteConfig)
        : file_(std::move(eventFile)), remoteConfig_(remoteConfig) {}
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;
    ~AnalyticsManager() { instanceIdRead_.Dispose(); }

    // Checks the event file; when usable, fetches the remote configuration, switches collection on,
    // calls onInitialised, and a second later learns the instance id. A failure is logged and leaves
    // collection off.
    void Init(const std::string& deviceId, std::function<void()> onInitialised);
    bool ready() const { return ready_; }
    bool collectionEnabled() const { return collectionEnabled_; }
    const std::string& instanceId() const { return instanceId_; }

    bool LogEvent(const std::string& name, const nlohmann::json& parameters = nlohmann::json::object()) const;
    bool LogAdRevenue(const ImpressionData& impression, const std::string& adFormat,
                      const std::string& deviceId, const std::string& appId) const;

private:
    AnalyticsEventFile file_;
    RemoteConfig& remoteConfig_;
    Disposable instanceIdRead_;
    std::string instanceId_;
    bool ready_ = false;
    bool collectionEnabled_ = false;
};
