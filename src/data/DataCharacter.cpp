/*
 * Reads the character catalogue and answers lookups in it. ReadCharacters fills three maps keyed
 * by the same id, then ReadBrowseOrder fills the browsing list, and both end by checking that no
 * enum member is missing. The weapon catalogue must be loaded beforehand, since weapon ids are
 * checked against it during reading. Errors are reported on the JSON value at fault, and both
 * loops test the file's state before taking another entry.
 */
#include "data/DataCharacter.h"

#include <algorithm>
#include <array>

#include "data/DataWeapon.h"
#include "data/JsonObject.h"

namespace {

// The predicate tells whether an id is present, which lets one check serve both a map and a
// vector. It reports the first gap and stops.
template <typename Has>
void RequireEveryCharacter(const JsonValue& list, Has has) {
    for (EIdChar id : EnumValues<EIdChar>()) {
        if (!has(id)) {
            list.Fail("missing character " + std::string(EnumName(id)));
            return;
        }
    }
}

std::string ReadWeaponId(const JsonValue& value, const DataWeapon& weapons) {
    std::string id = value.AsString();
    // The lookup is made for strings only, so a value of another type is not reported as an
    // unknown weapon.
    if (value.IsString() && !weapons.dicWeapon.Contains(id)) value.Fail("unknown weapon \"" + id + "\"");
    return id;
}

void ReadUnlock(JsonObject& entry, CharacterDataConfig& character) {
    character.unlockType = entry.Field("unlockType").AsEnum<ECharacterUnlockType>();
    character.unlockValueInt = entry.Optional("unlockValueInt").AsIntAtLeast(0);
    const bool byRecord = character.unlockType == ECharacterUnlockType::Win_With_Character;
    // The field is required for Win_With_Character alone. For the other unlock types it is still
    // read, so it may be present, but its text is stored without being checked.
    const JsonValue other = byRecord ? entry.Field("unlockValueString") : entry.Optional("unlockValueString");
    character.unlockValueString = other.AsString();
    if (!byRecord || !other.IsString()) return;
    EIdChar otherId{};
    if (!TryParseEnum(character.unlockValueString, otherId)) {
        other.Fail("unknown EIdChar \"" + character.unlockValueString + "\"");
    } else if (otherId == character.charID) {
        other.Fail("a character cannot be unlocked by its own record");
    }
}

void ReadValues(JsonObject& entry, CharacterDataConfig& character) {
    struct ValueField {
        const char* name;
        float CharacterDataConfig::*value;
    };
    // Pairs each JSON name with the member it fills. A further value needs a row here and a larger
    // array size.
    static constexpr std::array<ValueField, 8> FIELDS = {{
        {"startValue1", &CharacterDataConfig::startValue1},
        {"endValue1", &CharacterDataConfig::endValue1},
        {"startValue2", &CharacterDataConfig::startValue2},
        {"endValue2", &CharacterDataConfig::endValue2},
        {"startValue3", &CharacterDataConfig::startValue3},
        {"endValue3", &CharacterDataConfig::endValue3},
        {"startValue4", &CharacterDataConfig::startValue4},
        {"endValue4", &CharacterDataConfig::endValue4},
    }};
    for (const ValueField& field : FIELDS) character.*field.value = entry.Optional(field.name).AsFloat();
}

// Leaves visual and uiVisual to the caller, which is why the caller has to reject unknown fields,
// after reading those two.
CharacterDataConfig ReadCharacter(JsonObject& entry, const DataWeapon& weapons) {
    CharacterDataConfig character;
    character.charID = entry.Field("charID").AsEnum<EIdChar>();
    character.charName = entry.Field("charName").AsTextKey();
    character.charWord = entry.Field("charWord").AsTextKey();
    character.charDesc = entry.Field("charDesc").AsTextKey();
    // Needs charID to be set already, because the check against unlocking by its own record
    // compares with it.
    ReadUnlock(entry, character);
    ReadValues(entry, character);
    character.visualText = entry.Field("visualText").AsTextKeyTemplate(CharacterDataConfig::VISUAL_ARG_COUNT);
    character.startWeapon = ReadWeaponId(entry.Field("startWeapon"), weapons);
    character.maxLevelWeapon = ReadWeaponId(entry.Field("maxLevelWeapon"), weapons);
    return character;
}

void ReadCharacters(const JsonValue& list, const DataWeapon& weapons, DataCharacter& out) {
    const size_t count = list.ArraySize();
    for (size_t i = 0; i < count && list.FileOk(); ++i) {
        JsonObject entry = list.At(i).AsObject();
        CharacterDataConfig character = ReadCharacter(entry, weapons);
        const std::string visual = entry.Field("visual").AsNonEmptyString();
        const std::string uiVisual = entry.Field("uiVisual").AsNonEmptyString();
        entry.RejectUnknownFields();
        // A duplicate is reported but the body goes on. emplace does not overwrite, so the first
        // entry stays in all three maps.
        if (out.dicCharacter.contains(character.charID)) {
            entry.Field("charID").Fail("duplicate id \"" + std::string(EnumName(character.charID)) + "\"");
        }
        // Copied before the move, so that the later lines need not read from a moved-from entry.
        const EIdChar id = character.charID;
        out.dicCharacter.emplace(id, std::move(character));
        out.dicCharVisual.emplace(id, visual);
        out.dicCharUIVisual.emplace(id, uiVisual);
    }
    // This also runs after a loop cut short by an error, when characters are bound to be missing;
    // the error recorded first is the one that stays.
    RequireEveryCharacter(list, [&](EIdChar id) { return out.dicCharacter.contains(id); });
}

// Refusing duplicates and requiring every character together make the list a permutation: after a
// successful load each id appears exactly once.
void ReadBrowseOrder(const JsonValue& list, DataCharacter& out) {
    const size_t count = list.ArraySize();
    for (size_t i = 0; i < count && list.FileOk(); ++i) {
        const JsonValue value = list.At(i);
        const EIdChar id = value.AsEnum<EIdChar>();
        if (std::find(out.lstCharID.begin(), out.lstCharID.end(), id) != out.lstCharID.end()) {
            value.Fail("duplicate id \"" + std::string(EnumName(id)) + "\"");
        }
        out.lstCharID.push_back(id);
    }
    RequireEveryCharacter(list, [&](EIdChar id) {
        return std::find(out.lstCharID.begin(), out.lstCharID.end(), id) != out.lstCharID.end();
    });
}

}  // namespace

const std::string& DataCharacter::GetCharVisual(EIdChar idChar) const {
    // Gives the returned reference something lasting to refer to when the id is unknown; callers
    // then see an empty name.
    static const std::string NONE;
    const auto it = dicCharVisual.find(idChar);
    return it == dicCharVisual.end() ? NONE : it->second;
}

// The pointer leads into the map, so it must not be kept beyond the entry's removal or the
// catalogue's lifetime. It is null for an unknown id.
const CharacterDataConfig* DataCharacter::Find(EIdChar idChar) const {
    const auto it = dicCharacter.find(idChar);
    return it == dicCharacter.end() ? nullptr : &it->second;
}

// Adds to out without clearing it, so out must start empty: entries left from an earlier read
// would be reported as duplicates.
void DataCharacter::Read(const JsonValue& root, const DataWeapon& weapons, DataCharacter& out) {
    JsonObject file = root.AsObject();
    ReadCharacters(file.Field("characters"), weapons, out);
    ReadBrowseOrder(file.Field("lstCharID"), out);
    file.RejectUnknownFields();
}
