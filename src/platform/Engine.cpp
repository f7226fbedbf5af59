/*
 * Builds one world with its services, makes it the current one and drives it frame by frame.
 * Frame() starts the clock first, since the later steps take their deltas from Time, and flushes
 * destroyed objects only after late update. A session tap, when set, brackets each frame and can
 * replace the wall clock.
 */
#include "platform/Engine.h"

#include <chrono>

#include "platform/AudioDevice.h"
#include "platform/Input.h"
#include "platform/MemoryPrefStore.h"
#include "platform/Physics2D.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/SessionTap.h"

Engine* Engine::instance_ = nullptr;
uint64_t Engine::lastSerial_ = 0;

Engine::Engine()
    : serial_(++lastSerial_),
      previous_(instance_),
      scheduler_(std::make_unique<Scheduler>()),
      physics_(std::make_unique<Physics2D>()),
      input_(std::make_unique<Input>()),
      renderer_(std::make_unique<Renderer>()),
      audio_(AudioDevice::CreateNull()),
      prefs_(std::make_unique<MemoryPrefStore>()),
      adsPrefs_(std::make_unique<MemoryPrefStore>()) {
    // Set before the scene is built, so code run by the Scene constructor already finds this world
    // through Instance().
    instance_ = this;
    // Created last and destroyed first: components unregister from the services as they go.
    scene_ = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
    scene_.reset();
    // With worlds A then B built, destroying B makes A current again. A world that is not current
    // leaves instance_ alone.
    if (instance_ == this) instance_ = previous_;
}

void Engine::SetAudioDevice(std::unique_ptr<AudioDevice> device) {
    // Null keeps the present device, so audio() has one to dereference.
    if (device) audio_ = std::move(device);
}

void Engine::SetPrefStores(std::unique_ptr<PrefStore> game, std::unique_ptr<PrefStore> ads) {
    if (game) prefs_ = std::move(game);
    if (ads) adsPrefs_ = std::move(ads);
}

void Engine::SetSessionTap(SessionTap* tap) {
    tap_ = tap;
    input_->SetSessionTap(tap);
}

int64_t Engine::WallMicros() const {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    int64_t machine = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    return tap_ != nullptr ? tap_->OnWallClock(machine) : machine;
}

void Engine::Frame(float realDelta) {
    time_.BeginFrame(realDelta);
    if (tap_ != nullptr) tap_->OnFrameBegin(realDelta);
    input_->Dispatch();
    scene_->RunUpdate();
    RunFixedSteps();
    scheduler_->Advance(Time::deltaTime(), Time::unscaledDeltaTime());
    scene_->RunLateUpdate();
    scene_->FlushDestroyed();
    audio_->Advance(Time::unscaledDeltaTime());
    if (tap_ != nullptr) tap_->OnFrameEnd();
}

void Engine::RunFixedSteps() {
    // Unspent time carries over: a delta worth 2.5 steps runs two and leaves half a step for the
    // next frame.
    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    while (fixedAccumulator_ >= Time::FIXED_STEP && steps < MAX_FIXED_STEPS_PER_FRAME) {
        fixedAccumulator_ -= Time::FIXED_STEP;
        scene_->RunFixedUpdate();
        physics_->Step();
        ++steps;
    }
    // At the cap the backlog is dropped: a stall worth 20 steps runs 8 and forgets the other 12.
    if (steps == MAX_FIXED_STEPS_PER_FRAME) fixedAccumulator_ = 0.0f;
}

void Engine::Render() { renderer_->Render(); }
