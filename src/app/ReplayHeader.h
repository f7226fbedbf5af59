#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What a session was launched with, as a replay plays it back whatever its own command line says.
struct ReplayHeader {
    std::string gameVersion;
    uint64_t seed = 0;
    std::string character;
    std::string startWeapon;
    std::string locale;
    bool offline = false;
    bool tester = false;
    // The network as the session saw it at launch; a recorded session keeps it for its whole length.
    bool reachable = true;
    // Informational: the bot played; a replay needs no bot.
    bool autoplay = false;
    int64_t launchMicros = 0;
    // The advert bridge's remote configuration file, when there was one.
    std::optional<std::string> remoteConfig;
};
