/*
 * Mixes voices and music into a WAV file, paced by Advance instead of a sound output. Open returns
 * null only when the file's writer cannot be opened; without a synthesiser the device still works
 * and notice says why.
 */
#include "platform/CaptureAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/AudioClip.h"
#include "platform/MusicSynth.h"
#include "platform/WavWriter.h"

std::unique_ptr<CaptureAudioDevice> CaptureAudioDevice::Open(const std::string& wavPath,
                                                             const std::string& soundfont, std::string& error,
                                                             std::string& notice) {
    auto writer = WavWriter::Open(wavPath, CHANNELS, error);
    if (!writer) return nullptr;
    std::unique_ptr<CaptureAudioDevice> device(new CaptureAudioDevice(std::move(writer)));
    std::string musicError;
    if (auto synth = MusicSynth::Start(soundfont, musicError)) {
        device->AttachSynth(std::move(synth));
    } else {
        notice = "music: " + musicError + "; music is silent";
    }
    return device;
}

CaptureAudioDevice::CaptureAudioDevice(std::unique_ptr<WavWriter> writer) : writer_(std::move(writer)) {}

CaptureAudioDevice::~CaptureAudioDevice() = default;

void CaptureAudioDevice::Advance(float realDelta) {
    // A negative delta counts as zero. The fraction of a frame is carried over: two deltas worth
    // 735.6 frames give 735, then 736, with 0.2 left.
    pendingFrames_ += std::max(static_cast<double>(realDelta), 0.0) * AudioClip::SAMPLE_RATE;
    int frames = static_cast<int>(std::floor(pendingFrames_));
    pendingFrames_ -= frames;
    std::lock_guard lock(mutex_);
    while (frames > 0) {
        // A long delta is mixed in pieces of at most CHUNK_FRAMES, reusing chunk_.
        const int count = std::min(frames, CHUNK_FRAMES);
        mixer_.Mix(chunk_.data(), count, CHANNELS);
        writer_->Append(chunk_.data(), count);
        frames -= count;
    }
    // Runs even when no whole frame was due.
    mixer_.ReleaseFinished();
}
