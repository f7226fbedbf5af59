/*
 * Replays a ReplayLog frame by frame and looks for the point where the played world departs from
 * the recorded one. Step injects the inputs that are due, runs the frame with the recorded delta
 * and counts it; as the session tap, the object answers clock and network readings from the log
 * and compares checks at frame end. Inputs, clocks, network changes and checks each have a cursor
 * that only moves forward, so those lists must be in frame order. The first difference fills
 * divergence_, which makes finished() true.
 */
#include "app/SessionPlayer.h"

#include <fmt/format.h>

#include "app/WidgetPresser.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/UiCanvas.h"

namespace {
const char* CheckName(ReplayLog::CheckKind kind) {
    return kind == ReplayLog::CheckKind::DayStart ? "day start" : "pulse";
}
}  // namespace

// The log is kept by reference and must outlive the player. Until a recorded reading falls due,
// the clock and the reachability answer with the header's values.
SessionPlayer::SessionPlayer(Engine& engine, NamedValues& values, const ReplayLog& log)
    : engine_(engine),
      console_(engine, values),
      log_(log),
      reachable_(log.header.reachable),
      lastClock_(log.header.launchMicros) {
    engine_.SetSessionTap(this);
}

SessionPlayer::~SessionPlayer() {
    // Another tap may have been set in the meantime; that one is left in place.
    if (engine_.sessionTap() == this) engine_.SetSessionTap(nullptr);
}

float SessionPlayer::NextDelta() const {
    return run_ < log_.frames.size() ? log_.frames[run_].delta : 0.0f;
}

bool SessionPlayer::Step() {
    if (finished()) return false;
    GiveInput();
    // Read before the cursor moves, as NextDelta looks at the current run. Frames are stored as
    // runs of equal delta: a run with count 3 serves three steps, then run_ advances and
    // usedOfRun_ restarts. The counts must add up to at least frameCount, or the index would leave
    // the list.
    const float delta = NextDelta();
    if (++usedOfRun_ == log_.frames[run_].count) {
        ++run_;
        usedOfRun_ = 0;
    }
    engine_.Frame(delta);
    ++played_;
    if (played_ < log_.frameCount || !divergence_.empty()) return true;
    // A recorded check past the last played frame was cut off with it; one before it was never reached.
    if (nextCheck_ < log_.checks.size() && log_.checks[nextCheck_].frame <= played_) {
        const ReplayLog::Check& missed = log_.checks[nextCheck_];
        Diverge(missed.day, missed.frame,
                fmt::format("the recording's {} never came", CheckName(missed.kind)));
    }
    return true;
}

void SessionPlayer::GivePad(const ReplayLog::Input& input) {
    // The phase decides which fields carry meaning, matching what SessionRecorder::OnPad writes:
    // axis and value, or a button name in text. What is left counts as a connection change.
    const auto phase = static_cast<PadPhase>(input.phase);
    if (phase == PadPhase::Axis) {
        engine_.input().InjectPadAxis(input.pointerId, static_cast<PadAxis>(input.axis), input.value);
    } else if (phase == PadPhase::ButtonDown || phase == PadPhase::ButtonUp) {
        engine_.input().InjectPadButton(phase == PadPhase::ButtonDown ? KeyPhase::Down : KeyPhase::Up,
                                        input.pointerId, input.text);
    } else {
        engine_.input().InjectPadConnection(input.pointerId, phase == PadPhase::Connected);
    }
}

void SessionPlayer::GiveInput() {
    const int64_t frame = Time::frameCount();
    WidgetPresser presser(engine_.scene());
    for (; nextInput_ < log_.inputs.size() && log_.inputs[nextInput_].frame <= frame; ++nextInput_) {
        const ReplayLog::Input& input = log_.inputs[nextInput_];
        switch (input.kind) {
            case ReplayLog::InputKind::Pointer:
                engine_.input().InjectPointer(static_cast<PointerPhase>(input.phase), input.pointerId,
                                              input.x, input.y);
                break;
            case ReplayLog::InputKind::Key:
                engine_.input().InjectKey(static_cast<KeyPhase>(input.phase), input.text);
                break;
            case ReplayLog::InputKind::Press:
                if (!presser.Press(input.text)) {
                    // The remaining inputs and the frame itself still run; the next Step then
                    // returns false.
                    Diverge(0, frame, fmt::format("the recorded press of {} found no button", input.text));
                }
                break;
            case ReplayLog::InputKind::Command:
                console_.Execute(input.text);
                break;
            case ReplayLog::InputKind::Pad:
                GivePad(input);
                break;
        }
    }
}

// Within a frame the world sees the one reading the recording saw; a frame that read no clock then
// cannot ask for one unless the worlds already differ, and gets the last reading.
int64_t SessionPlayer::OnWallClock(int64_t) {
    const int64_t frame = Time::frameCount();
    // With readings recorded at frames 10 and 14, a call at frame 12 gets the one from 10.
    // Readings the played world did not ask for are passed over.
    while (nextClock_ < log_.clocks.size() && log_.clocks[nextClock_].frame <= frame) {
        lastClock_ = log_.clocks[nextClock_].micros;
        ++nextClock_;
    }
    return lastClock_;
}

bool SessionPlayer::OnReachable(bool) {
    const int64_t frame = Time::frameCount();
    // The recording holds changes and not every reading, so the latest change up to this frame
    // stays in force.
    for (; nextNetwork_ < log_.network.size() && log_.network[nextNetwork_].frame <= frame; ++nextNetwork_) {
        reachable_ = log_.network[nextNetwork_].reachable;
    }
    return reachable_;
}

void SessionPlayer::OnFrameEnd() {
    if (std::optional<ReplayLog::Check> played = checks_.AtFrameEnd(engine_)) Compare(*played);
}

void SessionPlayer::Compare(const ReplayLog::Check& played) {
    if (!divergence_.empty()) return;
    if (nextCheck_ >= log_.checks.size()) {
        // Checks past the end of a truncated recording have nothing to compare with.
        if (log_.ended)
            Diverge(played.day, played.frame,
                    fmt::format("a {} the recording does not have", CheckName(played.kind)));
        return;
    }
    const ReplayLog::Check& recorded = log_.checks[nextCheck_];
    // Position is compared before content, because hashes taken at different frames or for
    // different kinds of check say nothing about each other. The cursor stays put on such a
    // mismatch.
    if (recorded.frame != played.frame || recorded.kind != played.kind || recorded.day != played.day) {
        Diverge(played.day, played.frame,
                fmt::format("played a {} of day {}, the recording has a {} of day {} at frame {}",
                            CheckName(played.kind), played.day, CheckName(recorded.kind), recorded.day,
                            recorded.frame));
        return;
    }
    ++nextCheck_;
    if (recorded.hash != played.hash) {
        Diverge(played.day, played.frame,
                fmt::format("the world checksum at the {} differs (recorded {:016x}, played {:016x})",
                            CheckName(played.kind), recorded.hash, played.hash));
        return;
    }
    ++checksMatched_;
}

void SessionPlayer::Diverge(int32_t day, int64_t frame, const std::string& what) {
    // The first report is kept, since a later one would hide where the worlds parted.
    if (!divergence_.empty()) return;
    divergence_ = fmt::format("diverges on day {} at frame {}: {}", day, frame, what);
}

std::string SessionPlayer::Verdict(const std::string& name) const {
    // Divergence is tested first because it can also leave played_ short of frameCount, which
    // would otherwise read as a mere early stop.
    if (!divergence_.empty()) {
        return fmt::format("replay {}: {} (played {} of {} frames, {} checks matched before)", name,
                           divergence_, played_, log_.frameCount, checksMatched_);
    }
    if (played_ < log_.frameCount) {
        return fmt::format("replay {}: stopped after {} of {} frames; the {} world checks so far match", name,
                           played_, log_.frameCount, checksMatched_);
    }
    std::string verdict =
        fmt::format("replay {}: {} frames played, all {} world checks match", name, played_, checksMatched_);
    if (!log_.stoppedAt.empty())
        verdict.append("; ").append(log_.stoppedAt).append(", so it played up to there");
    return verdict;
}
