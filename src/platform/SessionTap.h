#pragma once

#include <cstdint>
#include <string_view>

#include "platform/KeyEvent.h"
#include "platform/PadEvent.h"
#include "platform/PointerEvent.h"

// Sees everything that reaches a world from outside it, at the one place each enters: the host's
// frame time, queued pointer, key and game-pad events, widget presses made by path, testers' commands and
// wall-clock readings. A recorder keeps them; a playback hands the recorded clock back.
class SessionTap {
public:
    virtual ~SessionTap() = default;

    // At the start of every frame, with the real delta the host passed.
    virtual void OnFrameBegin(float realDelta) = 0;
    // After the frame's last step (deferred destruction), before the host draws.
    virtual void OnFrameEnd() = 0;
    virtual void OnPointer(PointerPhase phase, int pointerId, float x, float y) = 0;
    virtual void OnKey(KeyPhase phase, std::string_view name) = 0;
    // A pad's connection, button or axis change, as queued (axis values already clamped).
    virtual void OnPad(const PadEvent& event) = 0;
    // A press by widget path that reached its button.
    virtual void OnPress(std::string_view path) = 0;
    // A tester's command that changes the world (a console "set" or "call" line).
    virtual void OnCommand(std::string_view line) = 0;
    // Returns the reading the world uses: the machine's while recording, the recorded one in playback.
    virtual int64_t OnWallClock(int64_t machineMicros) = 0;
    // The same for the network's reachability.
    virtual bool OnReachable(bool machineReachable) = 0;
};
