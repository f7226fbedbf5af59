/*
 * Keeps screens sorted by object slot and lists those that are shown, in that order.
 */
#include "screens/ScreenRoster.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "screens/UIBase.h"

void ScreenRoster::Add(UIBase& screen) {
    const ObjectId id = screen.gameObject().id();
    // Inserting at the sorted place keeps the order without a sort on each read.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), id.index,
                               [](uint32_t index, const Entry& entry) { return index < entry.id.index; });
    entries_.insert(at, {id, &screen});
}

void ScreenRoster::Shown(const Scene& scene, std::vector<UIBase*>& out) {
    out.clear();
    // Dead entries are dropped by id first, because their screen pointers must not be followed.
    std::erase_if(entries_, [&scene](const Entry& entry) { return !scene.IsAlive(entry.id); });
    for (const Entry& entry : entries_) {
        if (!entry.screen->gameObject().destroyed() && entry.screen->IsShown()) out.push_back(entry.screen);
    }
}
