#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// The development log. Active in debug and test builds; in a release build every call compiles to
// nothing and no behaviour may depend on it.
class DebugCustom {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static constexpr bool IsLogBug = true;

#if MORVANE_DEVLOG
    // Whether lines are kept at all: a check of what was logged means something only when they are.
    static constexpr bool ACTIVE = true;
    static void Log(std::string_view message) { Write(Level::Info, message); }
    static void LogWarning(std::string_view message) { Write(Level::Warning, message); }
    static void LogError(std::string_view message) { Write(Level::Error, message); }
    static void LogColor(std::string_view message, std::string_view colour);
    static void LogJson(const nlohmann::json& value);
    static void LogColorJson(const nlohmann::json& value, std::string_view colour);
    static void LogErrorJson(const nlohmann::json& value);
    // Replaces where lines go (stderr by default); returns the previous sink. Tests capture with it.
    static Sink SetSink(Sink sink);
#else
    static constexpr bool ACTIVE = false;
    static void Log(std::string_view) {}
    static void LogWarning(std::string_view) {}
    static void LogError(std::string_view) {}
    static void LogColor(std::string_view, std::string_view) {}
    static void LogJson(const nlohmann::json&) {}
    static void LogColorJson(const nlohmann::json&, std::string_view) {}
    static void LogErrorJson(const nlohmann::json&) {}
    static Sink SetSink(Sink) { return {}; }
#endif

private:
#if MORVANE_DEVLOG
    static void Write(Level level, std::string_view message);
#endif
};
