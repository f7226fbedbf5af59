#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// Writes 16-bit PCM WAV at 44100 Hz as the audio comes. The header's sizes are brought up to date
// about once a second and at Close, so the file is valid after a normal end and keeps what was
// captured up to then if the process dies.
class WavWriter {
public:
    static constexpr int BITS = 16;

    // Returns null with `error` set ("cannot write PATH: reason") when the file cannot be created.
    static std::unique_ptr<WavWriter> Open(const std::string& path, int channels, std::string& error);

    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    // Appends `frames` frames of interleaved samples in [-1, 1] (clamped); allocates nothing.
    void Append(const float* samples, int frames);
    // Writes the final sizes and closes the file; later appends are ignored.
    void Close();

    uint32_t framesWritten() const { return frames_; }

private:
    WavWriter(std::FILE* file, int channels) : file_(file), channels_(channels) {}
    void WriteHeader();
    uint32_t DataBytes() const { return frames_ * static_cast<uint32_t>(channels_) * (BITS / 8); }

    std::FILE* file_ = nullptr;
    int channels_ = 2;
    uint32_t frames_ = 0;
    uint32_t framesSinceHeader_ = 0;
    std::array<int16_t, 4096> chunk_{};
};
