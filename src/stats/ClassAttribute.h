#pragma once

#include <map>

#include "data/EBaseAttribute.h"
#include "stats/UnitSubAttribute.h"

// One weapon class's bonus to each of the ten base stats; every stat has an entry from the start.
class ClassAttribute {
public:
    ClassAttribute();

    std::map<EBaseAttribute, UnitSubAttribute> dicAttribute;

    // Adds every entry, zeros included, to the run's base stats.
    void AddAll() const;
    // Values outside the ten base stats read as 0 and are not stored.
    float GetValue(EBaseAttribute attribute) const;
    void AddValue(EBaseAttribute attribute, float value);
};
