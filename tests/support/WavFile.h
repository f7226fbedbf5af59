/*
 * Decodes a 16-bit WAV file into its header fields and samples, using fixed offsets instead of the
 * game's own code. Read fills the struct without judging the values, so the test compares tags,
 * sizes and rates itself. The helpers then work on what was read: frames relies on the header, Rms
 * on the samples.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A WAV file read back byte by byte, to check what the game wrote against the format itself.
struct WavFile {
    std::string riff;
    std::string wave;
    std::string fmt;
    std::string dataTag;
    uint32_t riffSize = 0;
    uint32_t fmtSize = 0;
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
    uint32_t dataSize = 0;
    uintmax_t fileSize = 0;
    std::vector<int16_t> samples;

    static bool Read(const std::filesystem::path& path, WavFile& out) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        // The fixed layout needs 44 bytes: 12 for the RIFF header, 24 for the format chunk and 8
        // for the data chunk's header. A file that cannot be opened yields no bytes and is refused
        // here too.
        if (bytes.size() < 44) return false;
        // Little-endian: the bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100. The top byte is
        // widened first, since shifting it as an int could overflow.
        auto u32 = [&](size_t at) {
            return uint32_t(bytes[at]) | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                   uint32_t(bytes[at + 3]) << 24;
        };
        auto u16 = [&](size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); };
        auto tag = [&](size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); };
        out.riff = tag(0);
        out.riffSize = u32(4);
        out.wave = tag(8);
        out.fmt = tag(12);
        out.fmtSize = u32(16);
        out.format = u16(20);
        out.channels = u16(22);
        out.sampleRate = u32(24);
        out.byteRate = u32(28);
        out.blockAlign = u16(32);
        out.bits = u16(34);
        out.dataTag = tag(36);
        out.dataSize = u32(40);
        out.fileSize = bytes.size();
        // Bounded by the bytes present: a 144-byte file claiming 400 data bytes yields 50 samples.
        out.samples.resize(std::min<size_t>(out.dataSize, bytes.size() - 44) / 2);
        if (!out.samples.empty()) std::memcpy(out.samples.data(), bytes.data() + 44, out.samples.size() * 2);
        return true;
    }

    // Two bytes per sample: 400 data bytes in stereo make 100 frames.
    uint32_t frames() const { return channels == 0 ? 0 : dataSize / (channels * 2u); }

    // Root mean square of the samples from `firstFrame` on, in [0, 1].
    double Rms(size_t firstFrame = 0) const {
        double sum = 0.0;
        // A start past the end is clamped, which leaves no samples and a result of 0.
        const size_t first = std::min(firstFrame * channels, samples.size());
        for (size_t i = first; i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
        const size_t count = samples.size() - first;
        return count == 0 ? 0.0 : std::sqrt(sum / count) / 32768.0;
    }
};
