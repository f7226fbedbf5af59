#pragma once

#include <cstdint>
#include <string>

#include "app/ArenaPilot.h"

class Engine;

// Plays a run like a person: it watches the arena and steers with joystick pointer events only,
// keeping away from enemies and walking over coins, heals and food-can drops. Between days it does
// what the end-of-day screen offers: one skill for every pending level-up, a few purchases it can
// afford, then the next day.
class AutoplayBot {
public:
    enum class Outcome { Running, Died, GaveUp, DayLimit };

    // dayLimit 0 plays until the run ends by itself.
    AutoplayBot(Engine& engine, int dayLimit) : engine_(engine), arena_(engine), dayLimit_(dayLimit) {}

    // Called before every frame.
    void BeforeFrame();
    Outcome outcome() const { return outcome_; }

private:
    void BetweenDays();
    void ChooseSkills();
    void Shop();
    void ReportDayStart();

    Engine& engine_;
    ArenaPilot arena_;
    int dayLimit_;
    Outcome outcome_ = Outcome::Running;
    int reportedDay_ = 0;
    int pauseFrames_ = 0;
};
