#pragma once

#include <vector>

#include "platform/ObjectId.h"

class Scene;
class UIBase;

// Every screen of a world in the scene's own order (the order of their object slots), so that asking
// which screens are shown reads the few dozen screens instead of every component of the scene. A
// screen joins as it wakes; one whose object is gone is dropped on the next read.
class ScreenRoster {
public:
    void Add(UIBase& screen);
    void Shown(const Scene& scene, std::vector<UIBase*>& out);

private:
    struct Entry {
        ObjectId id;
        UIBase* screen = nullptr;
    };

    std::vector<Entry> entries_;
};
