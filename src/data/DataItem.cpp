/*
 * Reads the item catalogue and files each item under its ID in dictItem, with its icon name under
 * the same ID in dicIconItem. An item is read in two steps: ReadItem takes the fields with general
 * limits, then CheckEffectValues applies the stricter rules of the item's effect kind. The second
 * step runs only when the first succeeded.
 */
#include "data/DataItem.h"

#include "data/EBaseAttribute.h"
#include "data/EWeaponClass.h"
#include "data/JsonObject.h"
#include "data/SpecialEffectItems.h"

namespace {

// The parsed value is thrown away, since the item keeps the text. The check makes a misspelt name
// fail at load time.
template <typename E>
void RequireEnumName(const JsonValue& value, const std::string& text) {
    E parsed{};
    if (!TryParseEnum(text, parsed)) {
        value.Fail("unknown " + std::string(EnumInfo<E>::TYPE_NAME) + " \"" + text + "\"");
    }
}

// The value fields an effect kind reads must name what that kind expects.
void CheckEffectValues(JsonObject& entry, const ItemDataConfig& item) {
    // ReadItem takes the value fields as optional; asking for them here with Field makes them
    // required for the kinds that use them.
    switch (item.effectType) {
        case EItemEffect::Attribute:
        case EItemEffect::Attribute_Stack:
        case EItemEffect::Attribute_When_Kill:
            RequireEnumName<EBaseAttribute>(entry.Field("valueType"), item.valueType);
            break;
        case EItemEffect::Attribute_Link:
            RequireEnumName<EBaseAttribute>(entry.Field("valueType"), item.valueType);
            RequireEnumName<EBaseAttribute>(entry.Field("valueString"), item.valueString);
            // ReadItem lets valueHit be 0, which is fine for other kinds but not for this one.
            if (item.valueHit <= 0) entry.Field("valueHit").Fail("must be greater than 0 for Attribute_Link");
            break;
        case EItemEffect::Class_Attribute:
            RequireEnumName<EWeaponClass>(entry.Field("valueType"), item.valueType);
            RequireEnumName<EBaseAttribute>(entry.Field("valueString"), item.valueString);
            break;
        case EItemEffect::Special_Effect:
            // This kind is recognised by the item's own ID, so the value fields are not checked.
            if (!SpecialEffectItems::IsKnown(item.ID)) {
                entry.Field("ID").Fail("unknown special effect item \"" + item.ID + "\"");
            }
            break;
    }
}

// Leaves the unknown-field check to the caller, which still has to read icon from the same entry.
ItemDataConfig ReadItem(JsonObject& entry) {
    ItemDataConfig item;
    item.ID = entry.Field("ID").AsNonEmptyString();
    item.itemName = entry.Field("itemName").AsTextKey();
    item.itemDesc = entry.Field("itemDesc").AsTextKeyTemplate(ItemDataConfig::DESC_ARG_COUNT);
    item.rarity = entry.Field("rarity").AsEnum<EItemRarity>();
    item.effectType = entry.Field("effectType").AsEnum<EItemEffect>();
    item.valueType = entry.Optional("valueType").AsString();
    item.valueEffect = entry.Optional("valueEffect").AsFloat();
    item.valueString = entry.Optional("valueString").AsString();
    item.valueChance = entry.Optional("valueChance").AsFloatAtLeast(0.0f);
    item.valueTime = entry.Optional("valueTime").AsFloatAtLeast(0.0f);
    item.valueHit = entry.Optional("valueHit").AsIntAtLeast(0);
    item.maxBuy = entry.Field("maxBuy").AsIntAtLeast(0);
    return item;
}

}  // namespace

void DataItem::Read(const JsonValue& root, DataItem& out) {
    JsonObject file = root.AsObject();
    const JsonValue items = file.Field("items");
    const size_t count = items.ArraySize();
    for (size_t i = 0; i < count && items.FileOk(); ++i) {
        JsonObject entry = items.At(i).AsObject();
        ItemDataConfig item = ReadItem(entry);
        const std::string icon = entry.Field("icon").AsNonEmptyString();
        // The effect checks below rely on effectType and the value fields, which mean nothing
        // after a failed read.
        if (!items.FileOk()) return;
        CheckEffectValues(entry, item);
        entry.RejectUnknownFields();
        if (out.dictItem.Contains(item.ID)) entry.Field("ID").Fail("duplicate id \"" + item.ID + "\"");
        // Copied because item is moved into the first map while the second map still needs the
        // key.
        const std::string id = item.ID;
        out.dictItem.Add(id, std::move(item));
        out.dicIconItem.Add(id, icon);
    }
    file.RejectUnknownFields();
}
