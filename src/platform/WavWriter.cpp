/*
 * Streams float samples to disk as 16-bit PCM behind a fixed-size header. Open writes a header
 * with zero sizes to reserve its place, Append adds samples after it, and WriteHeader goes back to
 * fill in the sizes from the frame count. Close does this a last time, and the destructor calls it
 * too.
 */
#include "platform/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/AudioClip.h"

namespace {
constexpr uint32_t HEADER_BYTES = 44;
constexpr uint32_t PCM_FORMAT = 1;
constexpr uint32_t FMT_CHUNK_BYTES = 16;

void PutU32(uint8_t* at, uint32_t value) {
    // Shifting out the lowest byte first gives little-endian on any machine: 44 becomes 44, 0, 0,
    // 0.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
void PutU16(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}
int16_t ToPcm(float sample) {
    // Clamping comes before scaling so that loud samples flatten instead of overflowing; 1 maps to
    // 32767 and -1 to -32767.
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}
}  // namespace

std::unique_ptr<WavWriter> WavWriter::Open(const std::string& path, int channels, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<WavWriter> writer(new WavWriter(file, std::max(channels, 1)));
    writer->WriteHeader();
    return writer;
}

WavWriter::~WavWriter() {
    Close();
}

void WavWriter::Append(const float* samples, int frames) {
    if (file_ == nullptr || frames <= 0) return;
    // The header holds sizes in 32 bits, so this is how many more frames fit. In stereo a frame is
    // 4 bytes, giving 1073741812 frames in total; anything beyond that is dropped.
    const uint32_t room =
        (std::numeric_limits<uint32_t>::max() - HEADER_BYTES) / (channels_ * (BITS / 8)) - frames_;
    frames = static_cast<int>(std::min<uint32_t>(static_cast<uint32_t>(frames), room));
    const size_t total = static_cast<size_t>(frames) * channels_;
    // Converts through the fixed buffer, counted in samples rather than frames: 5000 stereo frames
    // are 10000 samples, written as 4096, 4096 and 1808.
    for (size_t done = 0; done < total; done += chunk_.size()) {
        const size_t count = std::min(chunk_.size(), total - done);
        std::transform(samples + done, samples + done + count, chunk_.begin(), ToPcm);
        std::fwrite(chunk_.data(), sizeof(int16_t), count, file_);
    }
    frames_ += static_cast<uint32_t>(frames);
    framesSinceHeader_ += static_cast<uint32_t>(frames);
    if (framesSinceHeader_ >= static_cast<uint32_t>(AudioClip::SAMPLE_RATE)) WriteHeader();
}

void WavWriter::Close() {
    // Makes a second call harmless, such as the destructor's after an explicit Close.
    if (file_ == nullptr) return;
    WriteHeader();
    std::fclose(file_);
    file_ = nullptr;
}

// RIFF is little-endian; the samples are written in the machine's order, which is little-endian on
// every platform the game builds for.
void WavWriter::WriteHeader() {
    std::array<uint8_t, HEADER_BYTES> header{};
    const uint32_t blockAlign = static_cast<uint32_t>(channels_) * (BITS / 8);
    std::memcpy(header.data(), "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so it is 36 plus the sample data.
    PutU32(&header[4], HEADER_BYTES - 8 + DataBytes());
    std::memcpy(&header[8], "WAVEfmt ", 8);
    PutU32(&header[16], FMT_CHUNK_BYTES);
    PutU16(&header[20], PCM_FORMAT);
    PutU16(&header[22], static_cast<uint32_t>(channels_));
    PutU32(&header[24], AudioClip::SAMPLE_RATE);
    PutU32(&header[28], AudioClip::SAMPLE_RATE * blockAlign);
    PutU16(&header[32], blockAlign);
    PutU16(&header[34], BITS);
    std::memcpy(&header[36], "data", 4);
    PutU32(&header[40], DataBytes());
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(header.data(), 1, header.size(), file_);
    // Back to the end, or the next Append would overwrite the first samples.
    std::fseek(file_, 0, SEEK_END);
    std::fflush(file_);
    framesSinceHeader_ = 0;
}
