#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ReplayHeader.h"

// A replay file as read: its header, the stores' starting values, the frames with their real deltas,
// the input in the order it was given, the wall-clock readings and the world checks. Every entry
// carries the number of frames that had begun when it happened.
struct ReplayLog {
    enum class StoreKind : uint8_t { Missing = 0, Text = 1, Int = 2, Bool = 3 };
    struct StoreValue {
        uint8_t store = 0;
        std::string key;
        StoreKind kind = StoreKind::Missing;
        std::string text;
        int64_t number = 0;
    };
    struct FrameRun {
        uint64_t count = 0;
        float delta = 0.0f;
    };
    enum class InputKind : uint8_t { Pointer, Key, Press, Command, Pad };
    struct Input {
        int64_t frame = 0;
        InputKind kind = InputKind::Pointer;
        // A pointer's, key's or pad's phase (PointerPhase, KeyPhase, PadPhase).
        uint8_t phase = 0;
        // The pointer's id, or the pad's.
        int32_t pointerId = 0;
        float x = 0.0f;
        float y = 0.0f;
        // A pad's axis (PadAxis) and its value.
        uint8_t axis = 0;
        float value = 0.0f;
        // The key's or pad button's name, the widget's path or the command line.
        std::string text;
    };
    struct Clock {
        int64_t frame = 0;
        int64_t micros = 0;
    };
    struct Reachability {
        int64_t frame = 0;
        bool reachable = true;
    };
    // A day start checks the whole world; the pulses between them a few numbers that move every frame.
    enum class CheckKind : uint8_t { DayStart = 0, Pulse = 1 };
    struct Check {
        int64_t frame = 0;
        int32_t day = 0;
        CheckKind kind = CheckKind::DayStart;
        uint64_t hash = 0;
    };

    ReplayHeader header;
    std::vector<StoreValue> stores;
    std::vector<FrameRun> frames;
    std::vector<Input> inputs;
    std::vector<Clock> clocks;
    // The network's changes after the header's reading at launch.
    std::vector<Reachability> network;
    std::vector<Check> checks;
    int64_t frameCount = 0;
    bool ended = false;
    // Empty for a whole file; else why the reading stopped early (truncated or damaged), naming the
    // record and its offset. What came before is kept and plays.
    std::string stoppedAt;
    bool damaged = false;
};
