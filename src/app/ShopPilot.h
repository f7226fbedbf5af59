#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Vector2.h"

class UIEndDay;
class WidgetPresser;

// The bot's hand on the end-of-day screen. Each call makes at most one move, as a person taps one
// thing at a time: pick the best skill offered, take adverts that pay off, merge two equal weapons
// by dragging one onto the other, buy the best affordable offer, lock a great offer it cannot
// afford yet, reroll when nothing worth buying is left and coins allow, then continue.
class ShopPilot {
public:
    // A drag from one weapon slot to another, in canvas points; the bot plays it as pointer events.
    struct Drag {
        Vector2 from;
        Vector2 to;
    };
    enum class Move { None, Pressed, Dragging, Continued };

    // A new end-of-day screen: the visit's counters start again.
    void StartVisit();
    Move Act(WidgetPresser& presser, UIEndDay& screen);
    const std::optional<Drag>& drag() const { return drag_; }

private:
    bool ChooseSkill(WidgetPresser& presser, UIEndDay& screen);
    bool Panels(WidgetPresser& presser);
    bool Merge(WidgetPresser& presser);
    bool Buy(WidgetPresser& presser, UIEndDay& screen);
    bool Lock(WidgetPresser& presser, UIEndDay& screen);
    bool Reroll(WidgetPresser& presser);

    std::optional<Drag> drag_;
    int rerolls_ = 0;
    bool lockTried_ = false;
};
