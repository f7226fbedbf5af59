#pragma once

#include <functional>
#include <optional>

#include "app/ArenaPilot.h"
#include "app/ShopPilot.h"
#include "app/WidgetPresser.h"

class Engine;
class GameManager;
class UIBase;

// Plays the whole game loop like a person, with joystick pointer events and widget presses only:
// it accepts the consent popup, starts (or continues) a run from the home screen, taps the first-run
// panel, fights through the days, picks skills and shops between them, revives by advert when
// offered, watches adverts to their end, collects the result and goes home, run after run.
class AutoplayBot {
public:
    // How a run ended: the hero fell for good, or the bot gave up at the day limit.
    enum class Outcome { Died, DayLimit };
    using RunEnded = std::function<void(Outcome)>;

    struct Settings {
        // Each run is given up from the pause screen on the day after this one (0: never).
        int dayLimit = 0;
        int runs = 1;
    };

    // onRunEnded is told of every run as it ends, before its result is collected.
    AutoplayBot(Engine& engine, Settings settings, RunEnded onRunEnded);

    // Called before every frame.
    void BeforeFrame();
    // All runs played and back on the home screen.
    bool finished() const { return finished_; }
    int runsEnded() const { return runsEnded_; }

private:
    // A person takes this long to read a screen before the next tap, and glances again this often at
    // a screen that has nothing to tap yet.
    static constexpr int READ_FRAMES = 18;
    static constexpr int GLANCE_FRAMES = 6;
    static constexpr int DRAG_FRAMES = 10;
    static constexpr int DRAG_POINTER_ID = 2;

    void WatchRun(GameManager& run);
    void ReportDayStart();
    bool Press();
    bool Advert();
    bool EndOfDay();
    bool Home();
    static bool Shown(const UIBase* screen);
    void StepDrag();

    Engine& engine_;
    WidgetPresser presser_;
    ArenaPilot arena_;
    ShopPilot shop_;
    Settings settings_;
    RunEnded onRunEnded_;
    std::optional<ShopPilot::Drag> drag_;
    int dragFrame_ = 0;
    int waitFrames_ = 0;
    int runsEnded_ = 0;
    int reportedDay_ = 0;
    bool inRun_ = false;
    bool givingUp_ = false;
    bool inShop_ = false;
    bool finished_ = false;
};
