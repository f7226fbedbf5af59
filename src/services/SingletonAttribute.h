#pragma once

#include <string>
#include <utility>

// Marks a singleton component type: where to find a template to build one when none exists, and
// whether the instance outlives scene changes.
struct SingletonAttribute {
    SingletonAttribute(std::string pathInstance, bool isDontDestroy)
        : PathInstance(std::move(pathInstance)), IsDontDestroy(isDontDestroy) {}
    explicit SingletonAttribute(std::string name) : PathInstance(std::move(name)), IsDontDestroy(true) {}

    std::string PathInstance;
    bool IsDontDestroy;
};
