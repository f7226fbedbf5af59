/*
 * Keeps one value per base stat in a map the constructor fills, and the other methods only look
 * entries up. AddAll pushes the current values to the stats controller, or does nothing when none
 * exists.
 */
#include "stats/ClassAttribute.h"

#include "stats/StatsController.h"

ClassAttribute::ClassAttribute() {
    for (EBaseAttribute attribute : EnumValues<EBaseAttribute>())
        dicAttribute.emplace(attribute, UnitSubAttribute{});
}

void ClassAttribute::AddAll() const {
    StatsController* stats = StatsController::Instance();
    if (stats == nullptr) return;
    for (const auto& [attribute, value] : dicAttribute) stats->AddAttribute(attribute, value.Value());
}

float ClassAttribute::GetValue(EBaseAttribute attribute) const {
    const auto it = dicAttribute.find(attribute);
    return it == dicAttribute.end() ? 0.0f : it->second.Value();
}

void ClassAttribute::AddValue(EBaseAttribute attribute, float value) {
    // Unlike operator[], find creates no entry, so a foreign stat never reaches AddAll.
    const auto it = dicAttribute.find(attribute);
    if (it != dicAttribute.end()) it->second.AddValue(value);
}
