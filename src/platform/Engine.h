#pragma once

#include <cstdint>
#include <memory>

#include "platform/EventBus.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/WorldRegistry.h"

class Scene;
class Scheduler;
class Physics2D;
class Input;
class Renderer;
class AudioDevice;
class PrefStore;
class SessionTap;

// One world: its clock, scene and services, advanced by Frame() in a fixed order. Both hosts call
// the same Frame; the headless host always passes exactly 1/60 s.
class Engine {
public:
    static constexpr int DEFAULT_FRAME_RATE = 60;
    // Slow frames run at most this many physics steps, so a stall never snowballs.
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;

    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine* Instance() { return instance_; }
    // What the current world registered under T; null without a world.
    template <class T>
    static T* Current() {
        return instance_ != nullptr ? instance_->registry_.Get<T>() : nullptr;
    }
    // Unique across the process, unlike the address, so statics can tell worlds apart.
    uint64_t serial() const { return serial_; }

    Scene& scene() { return *scene_; }
    // False only while the world is being torn down.
    bool hasScene() const { return scene_ != nullptr; }
    Scheduler& scheduler() { return *scheduler_; }
    Physics2D& physics() { return *physics_; }
    Input& input() { return *input_; }
    Renderer& renderer() { return *renderer_; }
    AudioDevice& audio() { return *audio_; }
    void SetAudioDevice(std::unique_ptr<AudioDevice> device);
    // The game's store and the advertising bridge's store; in-memory until the host opens real ones.
    PrefStore& prefs() { return *prefs_; }
    PrefStore& adsPrefs() { return *adsPrefs_; }
    void SetPrefStores(std::unique_ptr<PrefStore> game, std::unique_ptr<PrefStore> ads);
    EventBus& events() { return events_; }
    // The world's managers and the interfaces they serve.
    WorldRegistry& registry() { return registry_; }
    const WorldRegistry& registry() const { return registry_; }
    Random& random() { return random_; }
    Time& time() { return time_; }

    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : DEFAULT_FRAME_RATE; }

    void Frame(float realDelta);
    void Render();

    // Null unless a session is recorded or played back; the tap must outlive its use.
    SessionTap* sessionTap() const { return tap_; }
    void SetSessionTap(SessionTap* tap);
    // Microseconds since 1970 as the world sees the wall clock (through the tap when there is one).
    int64_t WallMicros() const;

private:
    void RunFixedSteps();

    static Engine* instance_;
    static uint64_t lastSerial_;
    uint64_t serial_ = 0;
    Engine* previous_ = nullptr;
    Time time_;
    EventBus events_;
    WorldRegistry registry_;
    Random random_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<PrefStore> adsPrefs_;
    std::unique_ptr<Scene> scene_;
    SessionTap* tap_ = nullptr;
    float fixedAccumulator_ = 0.0f;
    int targetFrameRate_ = DEFAULT_FRAME_RATE;
};
