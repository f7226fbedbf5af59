/*
 * Checks a per-world registry that hands out objects by type. An owned object is created on first
 * request and destroyed with its world, which the live tally in Counted makes visible. Objects
 * living elsewhere are registered by pointer and leave the registry through Release.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/WorldRegistry.h"

namespace {

struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() { --alive; }
    int value = 0;
};

struct Base {
    virtual ~Base() = default;
    int tag = 1;
};
struct Other {
    virtual ~Other() = default;
    int tag = 2;
};
struct Both : Base, Other {};

TEST(WorldRegistryTest, AnOwnedObjectIsMadeOncePerWorldAndDiesWithIt) {
    {
        Engine world;
        world.registry().Owned<Counted>().value = 7;
        EXPECT_EQ(world.registry().Owned<Counted>().value, 7);
        EXPECT_EQ(Counted::alive, 1);
        Engine next;
        // Get, unlike Owned, creates nothing, so a second world answers null.
        EXPECT_EQ(next.registry().Get<Counted>(), nullptr);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(WorldRegistryTest, AnOlderObjectsReleaseKeepsTheNewerOne) {
    WorldRegistry registry;
    Counted older;
    Counted newer;
    registry.Set(&older);
    registry.Set(&newer);
    // The older object has already been replaced, so its late release must not clear the newer
    // entry.
    registry.Release(&older);
    EXPECT_EQ(registry.Get<Counted>(), &newer);
    registry.Release(&newer);
    EXPECT_EQ(registry.Get<Counted>(), nullptr);
}

// An object serving two interfaces is found through each at the right address.
TEST(WorldRegistryTest, OneObjectRegisteredUnderTwoTypes) {
    WorldRegistry registry;
    Both both;
    registry.Set<Base>(&both);
    registry.Set<Other>(&both);
    EXPECT_EQ(registry.Get<Base>()->tag, 1);
    EXPECT_EQ(registry.Get<Other>()->tag, 2);
}

}  // namespace
