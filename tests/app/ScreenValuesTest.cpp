#include <gtest/gtest.h>

#include <string>

#include "app/GameValues.h"
#include "app/NamedValues.h"
#include "core/RunWorld.h"
#include "screens/UIBase.h"
#include "screens/UIManager.h"

namespace {

std::string Value(const NamedValues& values, const std::string& name) {
    std::string out;
    EXPECT_TRUE(values.Get(name, out)) << name;
    return out;
}

// What a tester reads to know where the game is: every screen shown, and the gameplay screens in the
// order they opened.
TEST(ScreenValuesTest, NameTheShownScreensAndTheGameplayStack) {
    RunWorld world;
    NamedValues values;
    GameValues::Register(values);
    world.StartRun();
    world.Step(30);
    EXPECT_EQ(Value(values, "UIManager.shown"), R"(["UIInGame"])");
    EXPECT_EQ(Value(values, "UIManager.currentGameUI"), "[]");

    UIManager::Instance()->PauseGame();
    world.Step(30);
    EXPECT_EQ(Value(values, "UIManager.shown"), R"(["UIInGame","UIPauseInGame"])");
    EXPECT_EQ(Value(values, "UIManager.currentGameUI"), R"(["UIPauseInGame"])");
}

}  // namespace
