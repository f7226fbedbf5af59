#pragma once

#include <vector>

#include "arena/IngameObject.h"
#include "services/Pickup.h"

// The pooler keeps its pickups as the services see them; a test reads them as the arena's.
inline std::vector<IngameObject*> AsIngameObjects(const std::vector<Pickup*>& list) {
    std::vector<IngameObject*> objects;
    objects.reserve(list.size());
    for (Pickup* pickup : list) objects.push_back(static_cast<IngameObject*>(pickup));
    return objects;
}
