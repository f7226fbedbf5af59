#pragma once

#include <gtest/gtest.h>

#include "support/TestWorld.h"

// Day 1 of a run with no pack coming and the hero in the middle of the arena. A fresh profile asks for
// consent after the loading screen, and the popup takes any press under it; the consent is answered
// first unless the test wants the popup in the way.
class DayWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.Launch();
        world.Step(static_cast<int>(TimerSystem::LOADING_SECONDS / TestWorld::FRAME) + 1);
        if (AnswersConsentFirst()) AnswerConsent();
        world.run().StartGame(false);
        world.spawner().spawnDispose.Dispose();
        world.Step(2);
    }

    virtual bool AnswersConsentFirst() const { return true; }
    void AnswerConsent() { ASSERT_TRUE(world.Press("GdprPopup/btnAccept")); }

    TestWorld world;
};
