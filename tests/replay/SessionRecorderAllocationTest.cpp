#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/ReplayFormat.h"
#include "app/SessionRecorder.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "render/AllocationCounter.h"

namespace {

// A window-like session: the frame time changes every frame (a frames record each) and a finger
// moves on every one, with pulses and flushes to the file on the way.
TEST(SessionRecorderAllocationTest, RecordingFramesOfInputAllocatesNothingOnceWarm) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("morvane-record-alloc-" + std::to_string(::getpid()));
    Engine engine;
    ReplayHeader header;
    header.gameVersion = std::string(ReplayFormat::GAME_VERSION);
    SessionRecorder recorder(engine, header);
    std::string error;
    ASSERT_TRUE(recorder.OpenFile(file, error)) << error;
    engine.SetSessionTap(&recorder);
    auto frame = [&](int i) {
        engine.input().InjectPointer(PointerPhase::Move, 1, static_cast<float>(i % 700), 300.0f);
        engine.Frame(i % 2 == 0 ? 1.0f / 60.0f : 1.0f / 59.0f);
    };
    for (int i = 0; i < 600; ++i) frame(i);
    const size_t before = AllocationCounter::count();
    for (int i = 0; i < 6000; ++i) frame(i);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    engine.SetSessionTap(nullptr);
    std::filesystem::remove(file);
}

}  // namespace
