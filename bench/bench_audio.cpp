#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "data/MusicLibrary.h"
#include "platform/AudioClip.h"
#include "platform/Mixer.h"
#include "platform/MusicSynth.h"

namespace {

constexpr int RATE = AudioClip::SAMPLE_RATE;
constexpr int CHANNELS = 2;
// What SDL asks of the mixer at a time in the window.
constexpr int CALLBACK_FRAMES = 1024;

std::shared_ptr<const AudioClip> Effect(int index) {
    std::vector<float> samples(RATE / 2 + index * 97);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.01f * static_cast<float>((i * (index + 3)) % 64) - 0.3f;
    return std::make_shared<const AudioClip>("effect", std::move(samples));
}

void MixOneSecond(Mixer& mixer, std::vector<float>& out) {
    for (int done = 0; done < RATE; done += CALLBACK_FRAMES) {
        mixer.Mix(out.data(), CALLBACK_FRAMES, CHANNELS);
        benchmark::DoNotOptimize(out.data());
    }
}

// A burst of effects: 32 looping clips at once, some at a changed pitch. Target: at most 2 ms for
// every second of output.
void BM_MixOneSecondOf32Voices(benchmark::State& state) {
    Mixer mixer;
    for (int i = 0; i < 32; ++i) mixer.Start(Effect(i), {0.1f, i % 4 == 0 ? 1.5f : 1.0f, true});
    std::vector<float> out(CALLBACK_FRAMES * CHANNELS);
    for (auto _ : state) MixOneSecond(mixer, out);
    state.SetLabel("time per iteration = time per second of output");
}
BENCHMARK(BM_MixOneSecondOf32Voices)->Unit(benchmark::kMillisecond);

// One battle track synthesised by FluidSynth through the mixer, as in the window. Target: at most
// 100 ms for every second of music (a tenth of one core).
void BM_SynthesiseOneSecondOfMusic(benchmark::State& state) {
    std::string error;
    auto synth = MusicSynth::Start(MusicSynth::DEFAULT_SOUNDFONT, error);
    MusicLibrary library;
    if (!synth || !MusicLibrary::Load(MORVANE_SOURCE_ASSETS, library, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string track = state.range(0) == 0 ? "battle_1" : (state.range(0) == 1 ? "battle_3" : "home");
    Mixer mixer;
    mixer.SetSynth(synth.get());
    mixer.Start(library.Clip(track), {1.0f, 1.0f, true});
    std::vector<float> out(CALLBACK_FRAMES * CHANNELS);
    for (auto _ : state) MixOneSecond(mixer, out);
    state.SetLabel(track + ": time per iteration = time per second of music");
}
BENCHMARK(BM_SynthesiseOneSecondOfMusic)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
