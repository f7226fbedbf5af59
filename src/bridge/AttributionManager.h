#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/AnalyticsEventFile.h"

// The attribution service: a device id kept across launches and install-attribution events, written
// to a local event file.
class AttributionManager {
public:
    static constexpr const char* DEVICE_ID_KEY = "attribution_device_id";

    explicit AttributionManager(std::filesystem::path eventFile) : file_(std::move(eventFile)) {}

    // Reads the device id, creating it on the first launch; false (and logged) when events cannot be
    // written, after which every event is dropped.
    bool Init();
    bool ready() const { return ready_; }
    const std::string& deviceId() const { return deviceId_; }
    bool TrackEvent(const std::string& name, const std::map<std::string, std::string>& values) const;

private:
    AnalyticsEventFile file_;
    std::string deviceId_;
    bool ready_ = false;
};
