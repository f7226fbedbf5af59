#pragma once

#include <string>
#include <string_view>
#include <vector>

// Named actions and the keys and pad buttons that trigger them. The engine names the actions it acts
// on itself (canvas navigation and the back key) and starts with common bindings for them; a game adds
// its own actions and may rebind every one.
class ActionMap {
public:
    static constexpr std::string_view UP = "up";
    static constexpr std::string_view DOWN = "down";
    static constexpr std::string_view LEFT = "left";
    static constexpr std::string_view RIGHT = "right";
    static constexpr std::string_view CONFIRM = "confirm";
    static constexpr std::string_view BACK = "back";

    struct Binding {
        std::string action;
        // Key names as Input takes them, pad buttons by their standard names (PadNames).
        std::vector<std::string> keys;
        std::vector<std::string> padButtons;
    };

    ActionMap();

    // Replaces the binding of that action, or adds it.
    void Bind(Binding binding);
    void Clear() { bindings_.clear(); }
    const Binding* Find(std::string_view action) const;
    const std::vector<Binding>& bindings() const { return bindings_; }

    // Key names are compared without regard to case, pad buttons exactly.
    bool HasKey(std::string_view action, std::string_view key) const;
    bool HasPadButton(std::string_view action, std::string_view button) const;

private:
    std::vector<Binding> bindings_;
};
