/*
 * Reads the arena settings, with one helper for each nested object. Problems are reported on the
 * JSON values instead of being returned, so Read has no early exit and its caller has to ask the
 * reader whether loading succeeded.
 */
#include "data/DataArena.h"

#include "data/JsonObject.h"

namespace {

FoodCanConfig ReadFoodCan(const JsonValue& value) {
    JsonObject entry = value.AsObject();
    FoodCanConfig can;
    can.name = entry.Field("name").AsNonEmptyString();
    can.sprite = entry.Field("sprite").AsNonEmptyString();
    can.baseHp = entry.Field("baseHp").AsPositiveFloat(can.baseHp);
    can.coinDrop = entry.Optional("coinDrop").AsIntAtLeast(0, can.coinDrop);
    can.colliderRadius = entry.Field("colliderRadius").AsPositiveFloat(can.colliderRadius);
    // Stays after the field reads: the call gets no list of known names, so it has to follow every
    // request for a field.
    entry.RejectUnknownFields();
    return can;
}

FoodCanMarkConfig ReadMark(const JsonValue& value) {
    JsonObject entry = value.AsObject();
    FoodCanMarkConfig mark;
    mark.name = entry.Field("name").AsNonEmptyString();
    mark.sprite = entry.Field("sprite").AsNonEmptyString();
    mark.animTime = entry.Optional("animTime").AsPositiveFloat(mark.animTime);
    // Kept in a variable so that the comparison below can report its failure at this field.
    const JsonValue interval = entry.Optional("animInterval");
    mark.animInterval = interval.AsPositiveFloat(mark.animInterval);
    // Equal lengths pass: with animTime 2, an interval of 2 is accepted and 2.5 is not.
    if (mark.animInterval > mark.animTime) interval.Fail("must not be longer than animTime");
    entry.RejectUnknownFields();
    return mark;
}

}  // namespace

void DataArena::Read(const JsonValue& root, DataArena& out) {
    JsonObject file = root.AsObject();
    out.width = file.Field("width").AsFloatInRange(MIN_SIDE, MAX_SIDE, out.width);
    out.height = file.Field("height").AsFloatInRange(MIN_SIDE, MAX_SIDE, out.height);
    out.groundSprite = file.Field("groundSprite").AsNonEmptyString();
    out.borderSprite = file.Optional("borderSprite").AsString();
    out.borderSpacing = file.Optional("borderSpacing").AsFloatInRange(MIN_BORDER_SPACING, MAX_SIDE, out.borderSpacing);
    out.foodCan = ReadFoodCan(file.Field("foodCan"));
    const JsonValue mark = file.Field("foodCanMark");
    out.foodCanMark = ReadMark(mark);
    // Compared here because neither helper sees the other's name.
    if (out.foodCanMark.name == out.foodCan.name)
        mark.Fail("needs a name of its own: it is another template");
    file.RejectUnknownFields();
}
