/*
 * Asks the console for two profile fields before and after the world is launched, expecting a
 * refusal first and the loaded profile's own values afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Console.h"
#include "app/GameValues.h"
#include "app/NamedValues.h"
#include "player/Player.h"
#include "support/TestWorld.h"

namespace {

// Before start-up has read the profile, its fields would answer defaults the profile does not hold.
TEST(ProfileValuesTest, AreAnsweredOnlyOnceTheProfileIsLoaded) {
    TestWorld world;
    NamedValues values;
    GameValues::Register(values);
    Console console{world.engine(), values};
    ASSERT_FALSE(world.player().Inited());
    EXPECT_EQ(console.Execute("get DataPlayer.totalEnemyKill"), "error: not loaded yet");
    EXPECT_EQ(console.Execute("get DataPlayer.heroPieces"), "error: not loaded yet");

    world.Launch();
    ASSERT_TRUE(world.player().Inited());
    // The field is changed after registration and after loading, so the answer 41 shows that the
    // console reads the live profile, not a copy taken earlier.
    world.player().PLayerData().totalEnemyKill = 41;
    EXPECT_EQ(console.Execute("get DataPlayer.totalEnemyKill"), "DataPlayer.totalEnemyKill=41");
    EXPECT_EQ(console.Execute("get DataPlayer.heroPieces"),
              "DataPlayer.heroPieces=" + std::to_string(world.player().PLayerData().heroPieces));
}

}  // namespace
