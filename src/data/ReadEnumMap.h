#pragma once

#include <map>
#include <string>
#include <string_view>

#include "data/EnumInfo.h"
#include "data/JsonObject.h"
#include "data/JsonValue.h"

// Reads an object keyed by member names of E ({"Common": 25, "Great": 40, ...}) in which every member
// must appear: a table of prices or weights with a hole in it is an authoring error, not a zero.
// `what` names the values in the message ("missing price for Legend").
template <typename E, typename ReadValue>
auto ReadEnumMap(const JsonValue& value, std::string_view what, ReadValue readValue)
    -> std::map<E, decltype(readValue(value))> {
    std::map<E, decltype(readValue(value))> out;
    JsonObject object = value.AsObject();
    for (const std::string& key : object.Keys()) {
        const JsonValue member = value.Member(key);
        E parsed{};
        if (!TryParseEnum(key, parsed)) {
            member.Fail("unknown " + std::string(EnumInfo<E>::TYPE_NAME) + " \"" + key + "\"");
            return out;
        }
        out.emplace(parsed, readValue(member));
    }
    for (E member : EnumValues<E>()) {
        if (!out.contains(member)) {
            value.Fail("missing " + std::string(what) + " for " + std::string(EnumName(member)));
            break;
        }
    }
    return out;
}
