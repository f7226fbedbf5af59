/*
 * Fills a DataGift from the parsed gifts document: first the daily-login days, then the wheel.
 * Both lists have a fixed length that is checked before their entries are read. Each entry goes
 * through its own small reader, which also decides whether the reward is a character or a number
 * of pieces.
 */
#include "data/DataGift.h"

#include <fmt/format.h>

#include <string>

#include "data/JsonObject.h"

namespace {

// day is the one-based number expected for this position, so the first entry is checked against 1
// and the last against 7.
DailyGiftConfig ReadDay(const JsonValue& value, int32_t day) {
    JsonObject entry = value.AsObject();
    DailyGiftConfig gift;
    gift.dayId = entry.Field("dayId").AsSequenceNumber(day);
    gift.isHeroReward = entry.Optional("isHeroReward").AsBool(false);
    // Only the field that fits the reward kind is asked for: idChar for a hero, otherwise a
    // heroPieceValue of at least 1.
    if (gift.isHeroReward) {
        gift.idChar = entry.Field("idChar").AsEnum<EIdChar>();
    } else {
        gift.heroPieceValue = entry.Field("heroPieceValue").AsIntAtLeast(1);
    }
    entry.RejectUnknownFields();
    return gift;
}

WheelSegmentConfig ReadSegment(const JsonValue& value) {
    JsonObject entry = value.AsObject();
    WheelSegmentConfig segment;
    segment.reward.value = entry.Field("value").AsIntAtLeast(1);
    segment.reward.rate = entry.Field("rate").AsPositiveFloat();
    const JsonValue character = entry.Optional("idChar");
    // Naming a character is what makes the segment a character reward. value and rate are required
    // in either case.
    segment.isCharcterReward = !character.IsMissing();
    if (segment.isCharcterReward) segment.idChar = character.AsEnum<EIdChar>();
    entry.RejectUnknownFields();
    return segment;
}

void ReadDays(const JsonValue& days, DataGift& out) {
    if (days.ArraySize() != DataGift::DAILY_LOGIN_DAYS) {
        days.Fail(fmt::format("must hold exactly {} days", DataGift::DAILY_LOGIN_DAYS));
        // The loop below reads a fixed number of entries without looking at the real length, so a
        // wrong length must not reach it.
        return;
    }
    for (size_t i = 0; i < DataGift::DAILY_LOGIN_DAYS; ++i) {
        out.dailyLogin[i] = ReadDay(days.At(i), static_cast<int32_t>(i) + 1);
    }
}

void ReadWheel(const JsonValue& wheel, DataGift& out) {
    JsonObject table = wheel.AsObject();
    out.timeRoll = table.Field("timeRoll").AsPositiveFloat(out.timeRoll);
    out.circleRoll = table.Field("circleRoll").AsIntAtLeast(0, out.circleRoll);
    const JsonValue segments = table.Field("segments");
    if (segments.ArraySize() != DataGift::WHEEL_SEGMENTS) {
        segments.Fail(fmt::format("must hold exactly {} segments", DataGift::WHEEL_SEGMENTS));
    } else {
        for (size_t i = 0; i < DataGift::WHEEL_SEGMENTS; ++i) out.wheelSegments.push_back(ReadSegment(segments.At(i)));
    }
    table.RejectUnknownFields();
}

}  // namespace

void DataGift::Read(const JsonValue& root, DataGift& out) {
    JsonObject file = root.AsObject();
    ReadDays(file.Field("dailyLogin"), out);
    ReadWheel(file.Field("luckyWheel"), out);
    file.RejectUnknownFields();
}
