#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "app/ArenaPilot.h"
#include "app/ShopPilot.h"
#include "app/WidgetPresser.h"

class Engine;
class GameManager;
class UIBase;

// Plays the whole game loop like a person, with joystick pointer events and widget presses only:
// it accepts the consent popup, starts (or continues) a run from the home screen, taps the first-run
// panel, fights through the days, picks skills and shops between them, revives by advert when
// offered, watches adverts to their end, answers every popup that covers the game, collects the
// result and goes home, run after run. When nothing it does changes the shown screens for
// STUCK_SECONDS it gives up, naming those screens.
class AutoplayBot {
public:
    static constexpr float STUCK_SECONDS = 60.0f;

    // While the screen of that object name is shown, the widget at that path is tapped. A screen may
    // have several rows, tried in order: the first one that can be tapped is.
    struct PopupTap {
        std::string_view screen;
        std::string_view widget;
    };

    // How a run ended: the hero fell for good, or the bot gave up at the day limit.
    // Tutorial: the guided first run, which ends itself once its lesson is over.
    enum class Outcome { Died, DayLimit, Tutorial };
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
    // Nothing the bot could do changed the shown screens for STUCK_SECONDS; it acts no more.
    bool stuck() const { return stuck_; }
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
    // True when one of the popups it knows is shown, tapped or not.
    bool PopupShown();
    bool AnswerPopup();
    void WatchForStall();
    void ReportStall() const;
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
    std::vector<UIBase*> shownScreens_;
    std::vector<UIBase*> lastScreens_;
    float unchangedSeconds_ = 0.0f;
    int dragFrame_ = 0;
    int waitFrames_ = 0;
    int runsEnded_ = 0;
    int reportedDay_ = 0;
    bool inRun_ = false;
    bool givingUp_ = false;
    bool inShop_ = false;
    bool finished_ = false;
    bool stuck_ = false;
};
