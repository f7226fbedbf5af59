/*
 * Runs one FluidSynth instance as PARTS separate players by giving each part its own interleaved
 * share of the MIDI channels. Start checks the file, fills in the settings, creates the
 * synthesiser from them, loads the soundfont and wires up the output pointers; any failure returns
 * null with a message. After that Prepare sets up a part's channels, Send turns score events into
 * note calls, and Render fills the buffers that Left and Right hand out.
 */
#include "platform/MusicSynth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/AudioClip.h"
#include "platform/MusicScore.h"

namespace {
constexpr int MIDI_CHANNELS = 16;
constexpr int DRUM_BANK = 128;
// One pool of voices for the whole synthesiser, so the parts share it.
constexpr int POLYPHONY = 128;
// FluidSynth's default gain of 0.2 leaves a General MIDI band far below the effect clips.
constexpr double GAIN = 0.6;
constexpr int CC_VOLUME = 7;
constexpr int CC_PAN = 10;
constexpr int CC_RESET_CONTROLLERS = 121;
constexpr int CC_REVERB = 91;
constexpr int CC_CHORUS = 93;

// FluidSynth writes its own lines to stderr; the caller reports a failure once, in the game's words.
void SilenceFluidLog() {
    // A null handler drops the messages of its level. The handlers belong to the whole process,
    // not to one synthesiser.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
}
}  // namespace

bool MusicSynth::CheckSoundfont(const std::string& soundfont, std::string& error) {
    std::error_code ec;
    // With the error code the test does not throw; a path that cannot be examined is reported as
    // not found.
    if (!std::filesystem::is_regular_file(soundfont, ec)) {
        error = "soundfont " + soundfont + " not found";
        return false;
    }
    if (fluid_is_soundfont(soundfont.c_str()) == 0) {
        error = soundfont + " is not a soundfont";
        return false;
    }
    return true;
}

std::unique_ptr<MusicSynth> MusicSynth::Start(const std::string& soundfont, std::string& error) {
    if (!CheckSoundfont(soundfont, error)) return nullptr;
    SilenceFluidLog();
    std::unique_ptr<MusicSynth> music(new MusicSynth());
    // The object owns each handle as soon as it exists, so an early return below frees what was
    // made so far through the destructor.
    music->settings_ = new_fluid_settings();
    if (music->settings_ == nullptr) {
        error = "FluidSynth cannot start";
        return nullptr;
    }
    fluid_settings_t* s = music->settings_;
    fluid_settings_setnum(s, "synth.sample-rate", AudioClip::SAMPLE_RATE);
    fluid_settings_setint(s, "synth.midi-channels", MIDI_CHANNELS * PARTS);
    fluid_settings_setint(s, "synth.audio-channels", PARTS);
    // FluidSynth sends MIDI channel n to group n % groups, and SynthChannel picks numbers whose
    // remainder is the part: channel 9 of part 1 becomes 9 * 2 + 1 = 19, and 19 % 2 = 1. The group
    // counts and that formula must change together.
    fluid_settings_setint(s, "synth.audio-groups", PARTS);
    fluid_settings_setint(s, "synth.effects-groups", PARTS);
    fluid_settings_setint(s, "synth.polyphony", POLYPHONY);
    fluid_settings_setnum(s, "synth.gain", GAIN);
    // Every call already comes under the audio device's mutex.
    fluid_settings_setint(s, "synth.threadsafe-api", 0);
    fluid_settings_setint(s, "synth.lock-memory", 0);
    // The settings are read while the synthesiser is created, so they have to be complete by here.
    music->synth_ = new_fluid_synth(s);
    if (music->synth_ == nullptr) {
        error = "FluidSynth cannot start";
        return nullptr;
    }
    music->soundfont_ = fluid_synth_sfload(music->synth_, soundfont.c_str(), 1);
    if (music->soundfont_ == FLUID_FAILED) {
        error = "soundfont " + soundfont + " cannot be loaded";
        return nullptr;
    }
    // Part 1 gets buffers 2 and 3 as its dry pair and fills effects_ 4 to 7 with the same two
    // pointers, a left and right pair for each effect. The pointers lead into this object, so it
    // must stay at its address.
    for (int part = 0; part < PARTS; ++part) {
        float* left = music->buffers_[part * 2].data();
        float* right = music->buffers_[part * 2 + 1].data();
        music->dry_[part * 2] = left;
        music->dry_[part * 2 + 1] = right;
        for (int effect = 0; effect < 2; ++effect) {
            music->effects_[part * 4 + effect * 2] = left;
            music->effects_[part * 4 + effect * 2 + 1] = right;
        }
    }
    return music;
}

MusicSynth::~MusicSynth() {
    // The synthesiser uses the settings as long as it lives, so it goes first.
    if (synth_ != nullptr) delete_fluid_synth(synth_);
    if (settings_ != nullptr) delete_fluid_settings(settings_);
}

void MusicSynth::Silence(int part) {
    for (int channel = 0; channel < MIDI_CHANNELS; ++channel)
        fluid_synth_all_sounds_off(synth_, SynthChannel(part, channel));
}

void MusicSynth::Prepare(int part, const MusicScore& score) {
    for (const MusicChannel& c : score.channels()) {
        const int channel = SynthChannel(part, c.channel);
        // The reset comes before the other controllers so that it cannot disturb the values set
        // after it.
        fluid_synth_cc(synth_, channel, CC_RESET_CONTROLLERS, 0);
        fluid_synth_set_channel_type(synth_, channel, c.drums ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
        fluid_synth_program_select(synth_, channel, soundfont_, c.drums ? DRUM_BANK : 0, c.program);
        fluid_synth_cc(synth_, channel, CC_VOLUME, c.volume);
        fluid_synth_cc(synth_, channel, CC_PAN, c.pan);
        fluid_synth_cc(synth_, channel, CC_REVERB, c.reverb);
        fluid_synth_cc(synth_, channel, CC_CHORUS, c.chorus);
    }
}

// The note is heard from the next Render on, so a block's events must be sent before that block is
// rendered.
void MusicSynth::Send(int part, const MusicEvent& event) {
    const int channel = SynthChannel(part, event.channel);
    if (event.velocity > 0) {
        fluid_synth_noteon(synth_, channel, event.key, event.velocity);
    } else {
        fluid_synth_noteoff(synth_, channel, event.key);
    }
}

void MusicSynth::Render(int frames) {
    frames = std::clamp(frames, 0, BLOCK_FRAMES);
    // FluidSynth adds to the buffers it is given instead of overwriting them; without the
    // clearing, the previous block would sound again underneath.
    for (auto& buffer : buffers_) std::fill(buffer.begin(), buffer.begin() + frames, 0.0f);
    fluid_synth_process(synth_, frames, static_cast<int>(effects_.size()), effects_.data(),
                        static_cast<int>(dry_.size()), dry_.data());
}
