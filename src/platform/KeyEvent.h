#pragma once

#include <string_view>

enum class KeyPhase { Down, Up };

// A key change, named in lower case: "escape", "space", "return", "up", "backquote", "w", "7"...
struct KeyEvent {
    // Escape doubles as the phone's back key.
    static constexpr std::string_view BACK = "escape";

    KeyPhase phase = KeyPhase::Down;
    // Points into the input's own name table; valid for as long as the Input lives.
    std::string_view key;
};
