#include "bridge/AttributionManager.h"

#include <chrono>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/DebugCustom.h"
#include "profile/ZPPlayerPrefs.h"

bool AttributionManager::Init() {
    deviceId_ = ZPPlayerPrefs::GetString(DEVICE_ID_KEY, "");
    if (deviceId_.empty()) {
        // Unique per installation is all an attribution id needs; the clock gives that without taking
        // numbers from the game's random stream.
        auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
        deviceId_ = fmt::format("local-{:x}", static_cast<unsigned long long>(ticks));
        ZPPlayerPrefs::SetString(DEVICE_ID_KEY, deviceId_);
    }
    std::string error;
    ready_ = file_.CheckWritable(error);
    if (!ready_) DebugCustom::LogError("Attribution not started: " + error);
    return ready_;
}

bool AttributionManager::TrackEvent(const std::string& name,
                                    const std::map<std::string, std::string>& values) const {
    if (!ready_) return false;
    return file_.Append(
        {{"service", "attribution"}, {"event", name}, {"values", values}, {"device_id", deviceId_}});
}
