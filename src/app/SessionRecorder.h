#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ReplayFormat.h"
#include "app/ReplayHeader.h"
#include "app/ReplayLog.h"
#include "app/ReplayPayload.h"
#include "app/WorldChecks.h"
#include "platform/SessionTap.h"

class Engine;

// Records a whole session from launch: every input the world is given, the host's frame times, the
// wall-clock readings, the stores' starting values and the world checks. With a file the records are
// appended to it, flushed at each day start, when the buffer fills and at the end, so a crash keeps
// what was played; without one the session is kept in memory for a save from the result popup.
class SessionRecorder : public SessionTap {
public:
    // Flushed to the file once this much is buffered, so the buffer never grows past its reserve.
    static constexpr size_t FLUSH_BYTES = 48 * 1024;
    static constexpr size_t RESERVE_BYTES = 64 * 1024;
    // Also flushed every this many pulses (ten seconds at 60 frames a second), so a crash in a long
    // day loses little.
    static constexpr int FLUSH_PULSES = 20;

    SessionRecorder(Engine& engine, const ReplayHeader& header);
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Creates (or empties) the file and writes what is recorded so far; false with a message naming it.
    bool OpenFile(const std::filesystem::path& path, std::string& error);
    // Everything recorded up to now, closed with an end record, as a replay of its own at `path`.
    bool SaveCopy(const std::filesystem::path& path, std::string& error);
    // Closes the recording with its end record; later events are not kept.
    void Finish();

    void NoteStoreValue(const ReplayLog::StoreValue& value);

    void OnFrameBegin(float realDelta) override;
    void OnFrameEnd() override;
    void OnPointer(PointerPhase phase, int pointerId, float x, float y) override;
    void OnKey(KeyPhase phase, std::string_view name) override;
    void OnPad(const PadEvent& event) override;
    void OnPress(std::string_view path) override;
    void OnCommand(std::string_view line) override;
    int64_t OnWallClock(int64_t machineMicros) override;
    bool OnReachable(bool machineReachable) override;

private:
    void Append(ReplayFormat::Record type);
    void CloseFrameRun();
    void Flush();
    ReplayPayload& Start();

    Engine& engine_;
    ReplayPayload payload_;
    std::vector<uint8_t> buffer_;
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    WorldChecks checks_;
    uint64_t runFrames_ = 0;
    float runDelta_ = 0.0f;
    int64_t clockFrame_ = -1;
    int64_t clockMicros_ = 0;
    int64_t networkFrame_ = -1;
    bool reachable_ = true;
    int pulses_ = 0;
    bool finished_ = false;
};
