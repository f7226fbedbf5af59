#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ActionMap.h"
#include "platform/JsonHelpers.h"

// The player's controls: for every action of the game the keys (at most KEY_SLOTS) and the pad button
// that trigger it. Two actions may share a key; that is allowed but shown as a conflict.
class ControlBindings {
public:
    static constexpr std::string_view PAUSE = "pause";
    static constexpr std::string_view CONSOLE = "console";
    // In the order the controls page lists them.
    static constexpr std::array<std::string_view, 8> ACTIONS = {
        ActionMap::UP,   ActionMap::DOWN,    ActionMap::LEFT, ActionMap::RIGHT,
        PAUSE,           ActionMap::BACK,    ActionMap::CONFIRM, CONSOLE};
    static constexpr size_t KEY_SLOTS = 2;
    static constexpr size_t PAD_SLOTS = 1;

    ControlBindings();

    const ActionMap& map() const { return map_; }
    const ActionMap::Binding& Of(std::string_view action) const;
    // An empty name clears the slot. False, changing nothing, for an unknown action, a slot out of range
    // or a name that is not a key (or a standard pad button).
    bool SetKey(std::string_view action, size_t slot, std::string_view key);
    bool SetPadButton(std::string_view action, std::string_view button);
    // Every key at once, at most KEY_SLOTS of them; the same refusals as SetKey.
    bool SetKeys(std::string_view action, const std::vector<std::string>& keys);
    // The first other action bound to the same key or pad button, or empty.
    std::string_view KeyConflict(std::string_view action, std::string_view key) const;
    std::string_view PadConflict(std::string_view action, std::string_view button) const;

    static bool IsKeyName(std::string_view key);
    static bool IsAction(std::string_view action);

private:
    ActionMap::Binding& Mutable(std::string_view action);

    ActionMap map_;
};

// Each action keeps its default when its member is absent or unfitting; an unknown action, a name that
// is no key or pad button, or too many of them is reported and the default kept.
void FromJson(const nlohmann::json& json, ControlBindings& record, const JsonIssueHandler& onIssue);
nlohmann::json ToJson(const ControlBindings& record);
