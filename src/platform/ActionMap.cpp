/*
 * Keeps one binding per action name in a small list searched from the front, and answers whether a
 * key or pad button belongs to an action; an unknown action matches nothing.
 */
#include "platform/ActionMap.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {
// Comparing both ends makes different lengths unequal. The cast matters because tolower is
// undefined for negative char values.
bool SameKey(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
}  // namespace

// "a" is both a key for left and a pad button for confirm; the lists are searched separately, so
// they do not clash.
ActionMap::ActionMap()
    : bindings_{{std::string(UP), {"w", "up"}, {"dpup"}},
                {std::string(DOWN), {"s", "down"}, {"dpdown"}},
                {std::string(LEFT), {"a", "left"}, {"dpleft"}},
                {std::string(RIGHT), {"d", "right"}, {"dpright"}},
                {std::string(CONFIRM), {"return", "space"}, {"a"}},
                {std::string(BACK), {"escape"}, {"b"}}} {}

void ActionMap::Bind(Binding binding) {
    for (Binding& known : bindings_) {
        if (known.action == binding.action) {
            // The whole entry is replaced: rebinding "up" with just a key drops its pad button.
            known = std::move(binding);
            return;
        }
    }
    bindings_.push_back(std::move(binding));
}

const ActionMap::Binding* ActionMap::Find(std::string_view action) const {
    for (const Binding& binding : bindings_) {
        // The pointer goes into the vector, so a later Bind or Clear can invalidate it.
        if (binding.action == action) return &binding;
    }
    return nullptr;
}

bool ActionMap::HasKey(std::string_view action, std::string_view key) const {
    const Binding* binding = Find(action);
    return binding != nullptr && std::any_of(binding->keys.begin(), binding->keys.end(),
                                             [key](const std::string& k) { return SameKey(k, key); });
}

bool ActionMap::HasPadButton(std::string_view action, std::string_view button) const {
    const Binding* binding = Find(action);
    return binding != nullptr &&
           std::find(binding->padButtons.begin(), binding->padButtons.end(), button) != binding->padButtons.end();
}
