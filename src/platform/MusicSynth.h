#pragma once

#include <array>
#include <memory>
#include <string>

#include <fluidsynth/types.h>

struct MusicEvent;
class MusicScore;

// FluidSynth with a General MIDI soundfont, split into PARTS independent players: each part has MIDI
// channels of its own and renders into stereo buffers of its own (with its own reverb and chorus), so
// two pieces can play at once at different volumes, as in a cross-fade. Not synchronised: the audio
// device calls it under its mutex only.
class MusicSynth {
public:
    static constexpr int PARTS = 2;
    // FluidSynth renders in blocks of 64 frames; events sent between blocks start exactly on one.
    static constexpr int BLOCK_FRAMES = 64;
    static constexpr const char* DEFAULT_SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2";

    // Loads the soundfont (about a tenth of a second: keep it off the main thread of a window).
    // Returns null with `error` saying why when the soundfont or the synthesiser cannot be had.
    static std::unique_ptr<MusicSynth> Start(const std::string& soundfont, std::string& error);
    // A quick look at the file alone: false with `error` set when it is missing or no soundfont.
    static bool CheckSoundfont(const std::string& soundfont, std::string& error);

    MusicSynth(const MusicSynth&) = delete;
    MusicSynth& operator=(const MusicSynth&) = delete;
    ~MusicSynth();

    // Cuts every sound of the part at once.
    void Silence(int part);
    // Sets the part's channels up for the score: programs, drum kit, volume, pan, reverb and chorus.
    void Prepare(int part, const MusicScore& score);
    void Send(int part, const MusicEvent& event);
    // Renders every part for `frames` (at most BLOCK_FRAMES) into its buffers.
    void Render(int frames);
    const float* Left(int part) const { return buffers_[part * 2].data(); }
    const float* Right(int part) const { return buffers_[part * 2 + 1].data(); }

private:
    MusicSynth() = default;
    static int SynthChannel(int part, int channel) { return channel * PARTS + part; }

    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    int soundfont_ = -1;
    std::array<std::array<float, BLOCK_FRAMES>, PARTS * 2> buffers_{};
    std::array<float*, PARTS * 2> dry_{};
    // Reverb and chorus of each part, mixed into its dry buffers.
    std::array<float*, PARTS * 4> effects_{};
};
