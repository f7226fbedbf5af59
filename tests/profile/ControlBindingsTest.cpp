/*
 * Exercises the key and gamepad bindings of the actions: the defaults, edits with their checks,
 * the search for conflicts, and the way through JSON and back. An edit returns whether it was
 * accepted, while reading JSON reports its problems through a callback and keeps the default for
 * the part it refuses. Whole sets of bindings are compared through their JSON form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "profile/ControlBindings.h"
#include "profile/DataPlayer.h"

namespace {

// Returns the messages in the order they were reported. `bindings` is both input and output: what
// the JSON does not mention keeps the value it had on entry.
std::vector<std::string> Read(const nlohmann::json& json, ControlBindings& bindings) {
    std::vector<std::string> issues;
    FromJson(json, bindings, [&issues](const std::string& m) { issues.push_back(m); });
    return issues;
}

TEST(ControlBindingsTest, DefaultsBindEveryActionWithoutConflicts) {
    const ControlBindings bindings;
    for (std::string_view action : ControlBindings::ACTIONS) {
        const ActionMap::Binding& binding = bindings.Of(action);
        EXPECT_FALSE(binding.keys.empty()) << action;
        // The action is passed along so that its own use of the key is left out; otherwise every
        // key would conflict with itself.
        for (const std::string& key : binding.keys) EXPECT_TRUE(bindings.KeyConflict(action, key).empty()) << key;
        for (const std::string& pad : binding.padButtons) EXPECT_TRUE(bindings.PadConflict(action, pad).empty()) << pad;
    }
    EXPECT_EQ(bindings.Of(ControlBindings::PAUSE).padButtons, (std::vector<std::string>{"start"}));
    EXPECT_EQ(bindings.Of(ControlBindings::CONSOLE).keys, (std::vector<std::string>{"backquote"}));
}

TEST(ControlBindingsTest, EditsAreCheckedAndConflictsFound) {
    ControlBindings bindings;
    // Slots count from 0, so this fills the second one and leaves "return" in the first. UP
    // already uses "w": a shared key is accepted and only reported by the conflict search.
    EXPECT_TRUE(bindings.SetKey(ActionMap::CONFIRM, 1, "w"));
    EXPECT_EQ(bindings.Of(ActionMap::CONFIRM).keys, (std::vector<std::string>{"return", "w"}));
    // Asked with a capital letter on purpose: key names match regardless of case.
    EXPECT_EQ(bindings.KeyConflict(ActionMap::CONFIRM, "W"), ActionMap::UP);
    EXPECT_EQ(bindings.KeyConflict(ActionMap::UP, "w"), ActionMap::CONFIRM);
    EXPECT_TRUE(bindings.SetPadButton(ControlBindings::PAUSE, "a"));
    EXPECT_EQ(bindings.PadConflict(ControlBindings::PAUSE, "a"), ActionMap::CONFIRM);
    // UP held "w" and "up"; emptying the first slot moves "up" to the front.
    EXPECT_TRUE(bindings.SetKey(ActionMap::UP, 0, ""));
    EXPECT_EQ(bindings.Of(ActionMap::UP).keys, (std::vector<std::string>{"up"})) << "an emptied slot is dropped";

    // Four refusals: an unknown action, a slot one past the last, a key name that is too long and
    // an unknown button.
    EXPECT_FALSE(bindings.SetKey("fly", 0, "f"));
    EXPECT_FALSE(bindings.SetKey(ActionMap::UP, ControlBindings::KEY_SLOTS, "f"));
    EXPECT_FALSE(bindings.SetKey(ActionMap::UP, 0, std::string(40, 'k')));
    EXPECT_FALSE(bindings.SetPadButton(ActionMap::UP, "paddle1"));
    EXPECT_EQ(bindings.Of(ActionMap::UP).padButtons, (std::vector<std::string>{"dpup"}));
}

TEST(ControlBindingsTest, StoredBindingsRoundTripAndMissingOnesKeepDefaults) {
    ControlBindings changed;
    changed.SetKey(ControlBindings::PAUSE, 0, "f1");
    // An emptied button has to be stored as empty. If it were left out, reading would bring back
    // the default "b".
    changed.SetPadButton(ActionMap::BACK, "");
    ControlBindings read;
    EXPECT_TRUE(Read(ToJson(changed), read).empty());
    EXPECT_EQ(ToJson(read), ToJson(changed));

    ControlBindings partial;
    // Covers two kinds of gap: an action with one member missing and actions missing altogether.
    EXPECT_TRUE(Read(nlohmann::json::parse(R"({"back": {"keys": ["backspace"]}})"), partial).empty());
    EXPECT_EQ(partial.Of(ActionMap::BACK).keys, (std::vector<std::string>{"backspace"}));
    EXPECT_EQ(partial.Of(ActionMap::BACK).padButtons, (std::vector<std::string>{"b"})) << "a missing member keeps its default";
    EXPECT_EQ(partial.Of(ActionMap::UP).keys, ControlBindings().Of(ActionMap::UP).keys);
}

TEST(ControlBindingsTest, BadStoredBindingsAreReportedAndTheDefaultKept) {
    struct Case {
        const char* json;
        const char* reported;
    };
    // Each row holds one fault and must give one message. A list with a fault is refused as a
    // whole, not cut down to its valid entries.
    const std::vector<Case> cases = {
        {R"({"fly": {"keys": ["f"]}})", "fly: not an action"},
        {R"({"up": "w"})", "up: expected object"},
        {R"({"up": {"keys": "w"}})", "up.keys: expected a list"},
        {R"({"up": {"keys": ["a", "b", "c"]}})", "up.keys: expected a list of at most 2"},
        {R"({"up": {"keys": [7]}})", "up.keys: 7 is not a name"},
        {R"({"up": {"keys": [""]}})", "up.keys: \"\" is not a name"},
        {R"({"up": {"padButtons": ["trigger"]}})", "up.padButtons: \"trigger\" is not a name"},
        {R"({"up": {"padButtons": ["a", "b"]}})", "up.padButtons: expected a list of at most 1"},
    };
    const ControlBindings defaults;
    for (const Case& c : cases) {
        ControlBindings bindings;
        const std::vector<std::string> issues = Read(nlohmann::json::parse(c.json), bindings);
        ASSERT_EQ(issues.size(), 1u) << c.json;
        // Looks for a part of the message, so the wording around it may differ.
        EXPECT_NE(issues[0].find(c.reported), std::string::npos) << issues[0];
        EXPECT_EQ(ToJson(bindings), ToJson(defaults)) << c.json;
    }
}

TEST(ControlBindingsTest, AProfileWithoutBindingsLoadsTheDefaults) {
    DataPlayer old;
    nlohmann::json json = ToJson(old);
    // Stands for a profile stored without this member.
    json.erase("controlBindings");
    DataPlayer fresh;
    FromJson(json, fresh, {});
    EXPECT_EQ(ToJson(fresh.controlBindings), ToJson(ControlBindings()));
    // Confirms that the member erased above really exists under that name; otherwise the erase
    // would do nothing and the test would prove nothing.
    EXPECT_TRUE(ToJson(old).contains("controlBindings"));
}

}  // namespace
