/*
 * Wraps one JSON object and notes each name that is asked for, so that leftovers can be reported
 * at the end. Call RejectUnknownFields after the last read, or fields not yet asked for count as
 * unknown.
 */
#include "data/JsonObject.h"

#include <algorithm>

bool JsonObject::Has(std::string_view name) const {
    return !value_.Member(name).IsMissing();
}

JsonValue JsonObject::Optional(std::string_view name) {
    // Noted even when the member is absent. Has does not note the name.
    read_.emplace_back(name);
    return value_.Member(name);
}

JsonValue JsonObject::Field(std::string_view name) {
    JsonValue member = Optional(name);
    // An object that failed its own type check has no members to complain about.
    if (member.IsMissing() && !value_.IsMissing()) {
        value_.Fail("missing field \"" + std::string(name) + "\"");
    }
    return member;
}

std::vector<std::string> JsonObject::Keys() {
    std::vector<std::string> keys = value_.MemberNames();
    read_.insert(read_.end(), keys.begin(), keys.end());
    return keys;
}

void JsonObject::RejectUnknownFields() const {
    for (const std::string& name : value_.MemberNames()) {
        if (std::find(read_.begin(), read_.end(), name) == read_.end()) {
            value_.Member(name).Fail("unknown field");
            // One report is enough, as a file keeps only its first problem.
            return;
        }
    }
}
