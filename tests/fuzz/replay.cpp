// A replay file as the game reads it before playing: any bytes are refused with a message or give a
// log whose frames, inputs and checks keep the order a playback walks them in.
#include "FuzzSupport.h"
#include "app/ReplayFormat.h"
#include "app/ReplayReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReplayLog log;
    std::string error;
    const bool accepted =
        ReplayReader::Parse({data, size}, "fuzz.mrvreplay", ReplayFormat::GAME_VERSION, log, error);
    fuzz::Require(accepted == error.empty(), "a refusal always says why, an accepted file never does");
    if (!accepted) return 0;
    fuzz::Require(log.ended == log.stoppedAt.empty(),
                  "a file either ends with its end record or says where it stopped");
    int64_t frames = 0;
    for (const ReplayLog::FrameRun& run : log.frames) frames += static_cast<int64_t>(run.count);
    fuzz::Require(frames == log.frameCount, "the frame count is the sum of the frame runs");
    for (size_t i = 1; i < log.inputs.size(); ++i) {
        fuzz::Require(log.inputs[i - 1].frame <= log.inputs[i].frame, "inputs come in frame order");
    }
    return 0;
}
