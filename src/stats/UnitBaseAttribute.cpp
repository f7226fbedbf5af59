/*
 * Global and local percentages multiply each other: 20 global with 10 base and 40 added local
 * gives 1.2 * 1.5 = 1.8.
 */
#include "stats/UnitBaseAttribute.h"

float UnitBaseAttribute::ValuePercent() const {
    return (1.0f + valuePercentGlobal_ / 100.0f) *
           (1.0f + (valuePercentLocalBase_ + valuePercentLocal_) / 100.0f);
}
