#pragma once

#include <cstdint>
#include <string>

#include "app/Console.h"
#include "app/ReplayLog.h"
#include "app/WorldChecks.h"
#include "platform/SessionTap.h"

class Engine;
class NamedValues;

// Plays a recorded session back into a world built from its header: before each frame it gives the
// world the input recorded for it, runs the frame with the recorded real delta, hands the recorded
// wall clock to every reading and compares every world check with the recording's. The first
// difference stops the playback and names the day and frame.
class SessionPlayer : public SessionTap {
public:
    SessionPlayer(Engine& engine, NamedValues& values, const ReplayLog& log);
    ~SessionPlayer() override;
    SessionPlayer(const SessionPlayer&) = delete;
    SessionPlayer& operator=(const SessionPlayer&) = delete;

    // Plays one frame; false (and nothing done) once every frame is played or the worlds diverged.
    bool Step();
    bool finished() const { return played_ >= log_.frameCount || !divergence_.empty(); }
    int64_t framesPlayed() const { return played_; }
    int64_t frameCount() const { return log_.frameCount; }
    // The recorded real delta of the next frame, 0 when none is left.
    float NextDelta() const;
    const std::string& divergence() const { return divergence_; }
    // What the playback found, as one line for the person.
    std::string Verdict(const std::string& name) const;

    void OnFrameBegin(float) override {}
    void OnFrameEnd() override;
    void OnPointer(PointerPhase, int, float, float) override {}
    void OnKey(KeyPhase, std::string_view) override {}
    void OnPad(const PadEvent&) override {}
    void OnPress(std::string_view) override {}
    void OnCommand(std::string_view) override {}
    int64_t OnWallClock(int64_t machineMicros) override;
    bool OnReachable(bool machineReachable) override;

private:
    void GiveInput();
    void GivePad(const ReplayLog::Input& input);
    void Compare(const ReplayLog::Check& played);
    void Diverge(int32_t day, int64_t frame, const std::string& what);

    Engine& engine_;
    Console console_;
    const ReplayLog& log_;
    WorldChecks checks_;
    size_t nextInput_ = 0;
    size_t nextClock_ = 0;
    size_t nextNetwork_ = 0;
    bool reachable_ = true;
    size_t nextCheck_ = 0;
    size_t run_ = 0;
    uint64_t usedOfRun_ = 0;
    int64_t played_ = 0;
    int64_t lastClock_ = 0;
    int checksMatched_ = 0;
    std::string divergence_;
};
