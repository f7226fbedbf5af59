#pragma once

#include <cstdint>
#include <string>

#include "platform/Vector2.h"
#include "platform/Vector3.h"

class Engine;
class UiCanvas;

// Plays a run like a person: it watches the arena and steers with joystick pointer events only,
// keeping away from enemies and walking over coins, heals and food-can drops. Between days it does
// what the end-of-day screen offers: one skill for every pending level-up, a few purchases it can
// afford, then the next day.
class AutoplayBot {
public:
    // Where the thumb rests on the canvas, and how far it pushes the stick.
    static constexpr Vector2 STICK_ORIGIN{360.0f, 980.0f};
    static constexpr float STICK_REACH = 90.0f;
    static constexpr int POINTER_ID = 1;
    static constexpr const char* CANVAS_NAME = "Canvas";
    static constexpr const char* CONSENT_POPUP = "GdprPopup";
    static constexpr const char* CONSENT_ACCEPT = "GdprPopup/btnAccept";

    enum class Outcome { Running, Died, GaveUp, DayLimit };

    // dayLimit 0 plays until the run ends by itself.
    AutoplayBot(Engine& engine, int dayLimit) : engine_(engine), dayLimit_(dayLimit) {}

    // Called before every frame.
    void BeforeFrame();
    Outcome outcome() const { return outcome_; }

private:
    bool AnswerConsent();
    void Steer();
    Vector3 ChooseDirection() const;
    Vector3 AvoidEnemies(const Vector3& from) const;
    Vector3 SeekPickup(const Vector3& from) const;
    Vector3 StayInArena(const Vector3& from) const;
    void ReleaseStick();
    void BetweenDays();
    void ChooseSkills();
    void Shop();
    void ReportDayStart();

    Engine& engine_;
    UiCanvas* canvas_ = nullptr;
    int dayLimit_;
    Outcome outcome_ = Outcome::Running;
    bool stickDown_ = false;
    int reportedDay_ = 0;
    int pauseFrames_ = 0;
};
