/*
 * Sends development log lines to one replaceable sink, falling back to stderr while the sink is
 * empty. The text, colour and JSON entry points all end in Write, which alone picks the
 * destination; the colour argument is dropped on the way.
 */
#include "platform/DebugCustom.h"

#if MORVANE_DEVLOG

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

namespace {
// A function-local static is built on first use, so logging works even during the start-up of
// other static objects.
DebugCustom::Sink& CurrentSink() {
    static DebugCustom::Sink sink;
    return sink;
}

// Quiet by default so test output stays readable; MORVANE_DEVLOG_STDERR=1 prints every line.
bool EchoToStderr() {
    static const bool echo = [] {
        const char* v = std::getenv("MORVANE_DEVLOG_STDERR");
        return v != nullptr && v[0] == '1';
    }();
    return echo;
}
}  // namespace

void DebugCustom::Write(Level level, std::string_view message) {
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    // Only Info is silenced here; warnings and errors reach stderr whatever the environment says.
    if (level == Level::Info && !EchoToStderr()) return;
    const char* tag = level == Level::Error ? "error" : (level == Level::Warning ? "warning" : "log");
    // A string_view need not end in a null, so the length is passed as the precision.
    std::fprintf(stderr, "[dev %s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}

void DebugCustom::LogColor(std::string_view message, std::string_view /*colour*/) { Write(Level::Info, message); }

void DebugCustom::LogJson(const nlohmann::json& value) { Write(Level::Info, value.dump()); }

void DebugCustom::LogColorJson(const nlohmann::json& value, std::string_view /*colour*/) {
    Write(Level::Info, value.dump());
}

void DebugCustom::LogErrorJson(const nlohmann::json& value) { Write(Level::Error, value.dump()); }

// Passing an empty sink brings the stderr fallback back.
DebugCustom::Sink DebugCustom::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

#endif
