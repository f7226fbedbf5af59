/*
 * Keeps the key and pad button names bound to each action in an ActionMap and moves them to and
 * from JSON. Edits check everything before they touch the map, so a refused call changes nothing.
 * Loading goes through the same setters: FromJson has ReadNames vet a whole list and hands it on
 * only if every name fits, which leaves the earlier binding in place otherwise. Conflicts are only
 * looked up on request and never block an edit.
 */
#include "profile/ControlBindings.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "platform/DebugCustom.h"
#include "platform/Input.h"
#include "platform/PadNames.h"

namespace {

// These names are used for both reading and writing; changing one makes bindings already stored
// under the old name fall back to the defaults.
constexpr std::string_view KEYS_MEMBER = "keys";
constexpr std::string_view PAD_MEMBER = "padButtons";

// Compares without regard to case, so "P" and "p" are one key. The four-iterator form of
// std::equal also returns false for different lengths, so a prefix does not match.
bool SameKey(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Returns true only when `out` has been replaced by a fully accepted list. An absent or null
// member gives false without a report, while a wrong type, too many names or a single bad name
// gives false with one. An empty list is accepted and means that nothing is bound.
template <typename Accepts>
bool ReadNames(const nlohmann::json& entry, std::string_view member, size_t slots, Accepts accepts,
               std::vector<std::string>& out, const std::string& path, const JsonIssueHandler& onIssue) {
    auto found = entry.find(member);
    if (found == entry.end() || found->is_null()) return false;
    const std::string where = fmt::format("{}.{}", path, member);
    if (!found->is_array() || found->size() > slots) {
        if (onIssue) onIssue(fmt::format("{}: expected a list of at most {} names; the default is kept", where, slots));
        return false;
    }
    // Names gather in a local list so that a bad second name cannot leave `out` half filled.
    std::vector<std::string> names;
    for (const nlohmann::json& item : *found) {
        if (!item.is_string() || !accepts(item.get<std::string>())) {
            if (onIssue) onIssue(fmt::format("{}: {} is not a name that can be bound; the default is kept", where, item.dump()));
            return false;
        }
        names.push_back(item.get<std::string>());
    }
    out = std::move(names);
    return true;
}

}  // namespace

ControlBindings::ControlBindings() {
    map_.Bind({std::string(PAUSE), {"p"}, {"start"}});
    map_.Bind({std::string(CONSOLE), {"backquote"}, {}});
}

bool ControlBindings::IsAction(std::string_view action) {
    return std::find(ACTIONS.begin(), ACTIONS.end(), action) != ACTIONS.end();
}

// Checks only the form of the name: not empty, within the input's length limit, and printable
// throughout. The cast to unsigned char is needed because isprint is undefined for negative
// values.
bool ControlBindings::IsKeyName(std::string_view key) {
    return !key.empty() && key.size() <= Input::MAX_KEY_NAME &&
           std::all_of(key.begin(), key.end(), [](char c) { return std::isprint(static_cast<unsigned char>(c)) != 0; });
}

// An unknown action is logged and answered with a shared empty binding, so the returned reference
// is valid in every case.
const ActionMap::Binding& ControlBindings::Of(std::string_view action) const {
    const ActionMap::Binding* binding = map_.Find(action);
    if (binding == nullptr) {
        DebugCustom::LogError("Wrong Id " + std::string(action) + ": not an action of the controls");
        static const ActionMap::Binding NONE;
        return NONE;
    }
    return *binding;
}

// Call this only after IsAction has passed: the fallback binding that Of returns for an unknown
// action is a const object and must not be written to.
ActionMap::Binding& ControlBindings::Mutable(std::string_view action) {
    return const_cast<ActionMap::Binding&>(Of(action));
}

bool ControlBindings::SetKey(std::string_view action, size_t slot, std::string_view key) {
    if (!IsAction(action) || slot >= KEY_SLOTS || (!key.empty() && !IsKeyName(key))) return false;
    std::vector<std::string>& keys = Mutable(action).keys;
    // Slots stay packed from the front. With {"w", "up"}, clearing slot 0 leaves {"up"}, which is
    // then slot 0; setting slot 1 while no key is bound also lands in slot 0.
    if (slot < keys.size()) {
        keys[slot] = std::string(key);
    } else if (!key.empty()) {
        keys.push_back(std::string(key));
    }
    std::erase(keys, std::string());
    return true;
}

bool ControlBindings::SetKeys(std::string_view action, const std::vector<std::string>& keys) {
    if (!IsAction(action) || keys.size() > KEY_SLOTS || !std::all_of(keys.begin(), keys.end(), IsKeyName)) return false;
    Mutable(action).keys = keys;
    return true;
}

bool ControlBindings::SetPadButton(std::string_view action, std::string_view button) {
    if (!IsAction(action) || (!button.empty() && !PadNames::IsButton(button))) return false;
    std::vector<std::string>& buttons = Mutable(action).padButtons;
    buttons.clear();
    if (!button.empty()) buttons.push_back(std::string(button));
    return true;
}

// Returns a view into the map's own action name, so use it before the bindings are replaced or
// destroyed.
std::string_view ControlBindings::KeyConflict(std::string_view action, std::string_view key) const {
    for (const ActionMap::Binding& other : map_.bindings()) {
        if (other.action == action) continue;
        if (std::any_of(other.keys.begin(), other.keys.end(), [key](const std::string& k) { return SameKey(k, key); }))
            return other.action;
    }
    return {};
}

std::string_view ControlBindings::PadConflict(std::string_view action, std::string_view button) const {
    for (const ActionMap::Binding& other : map_.bindings()) {
        if (other.action != action && map_.HasPadButton(other.action, button)) return other.action;
    }
    return {};
}

void FromJson(const nlohmann::json& json, ControlBindings& record, const JsonIssueHandler& onIssue) {
    if (!json.is_object()) {
        JsonReportMismatch(onIssue, "", "object", json);
        return;
    }
    for (const auto& [action, entry] : json.items()) {
        if (!ControlBindings::IsAction(action)) {
            if (onIssue) onIssue(fmt::format("{}: not an action of the controls; ignored", action));
            continue;
        }
        if (!entry.is_object()) {
            JsonReportMismatch(onIssue, action, "object", entry);
            continue;
        }
        // A missing list skips the setter and keeps the binding, whereas an empty list reaches it
        // and unbinds the action.
        std::vector<std::string> keys;
        if (ReadNames(entry, KEYS_MEMBER, ControlBindings::KEY_SLOTS, ControlBindings::IsKeyName, keys, action, onIssue)) {
            record.SetKeys(action, keys);
        }
        std::vector<std::string> buttons;
        if (ReadNames(entry, PAD_MEMBER, ControlBindings::PAD_SLOTS, PadNames::IsButton, buttons, action, onIssue)) {
            record.SetPadButton(action, buttons.empty() ? std::string_view{} : std::string_view(buttons.front()));
        }
    }
}

nlohmann::json ToJson(const ControlBindings& record) {
    nlohmann::json json = nlohmann::json::object();
    for (std::string_view action : ControlBindings::ACTIONS) {
        const ActionMap::Binding& binding = record.Of(action);
        json[std::string(action)] = {{std::string(KEYS_MEMBER), binding.keys}, {std::string(PAD_MEMBER), binding.padButtons}};
    }
    return json;
}
