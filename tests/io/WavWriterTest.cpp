/*
 * Records short clips with WavWriter into a temporary folder, reads the files back with WavFile
 * and checks header, sizes and samples. One shared helper ties the header to the expected channel
 * and frame counts. A file is read after Close, after the writer was destroyed or while it is
 * still open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/WavWriter.h"
#include "store/TempDirectory.h"
#include "support/WavFile.h"

namespace {

// Three stereo frames take 3 * 2 * 2 = 12 data bytes, so the RIFF size is 48 and the file 56 bytes
// long: the RIFF size leaves out its own tag and size field.
void ExpectHeader(const WavFile& wav, uint16_t channels, uint32_t frames) {
    EXPECT_EQ(wav.riff, "RIFF");
    EXPECT_EQ(wav.wave, "WAVE");
    EXPECT_EQ(wav.fmt, "fmt ");
    EXPECT_EQ(wav.fmtSize, 16u);
    EXPECT_EQ(wav.format, 1u) << "integer PCM";
    EXPECT_EQ(wav.channels, channels);
    EXPECT_EQ(wav.sampleRate, 44100u);
    EXPECT_EQ(wav.bits, 16u);
    EXPECT_EQ(wav.blockAlign, channels * 2u);
    EXPECT_EQ(wav.byteRate, 44100u * channels * 2u);
    EXPECT_EQ(wav.dataTag, "data");
    EXPECT_EQ(wav.frames(), frames);
    EXPECT_EQ(wav.riffSize, 36u + wav.dataSize);
    EXPECT_EQ(wav.fileSize, 44u + wav.dataSize);
}

TEST(WavWriterTest, WritesAValidHeaderAndTheSamplesClampedTo16Bits) {
    TempDirectory dir;
    const auto path = dir.Path() / "out.wav";
    std::string error;
    auto writer = WavWriter::Open(path.string(), 2, error);
    ASSERT_NE(writer, nullptr) << error;
    const std::vector<float> first = {0.0f, 1.0f, -1.0f, 0.5f};
    const std::vector<float> second = {2.0f, -3.0f};
    writer->Append(first.data(), 2);
    writer->Append(second.data(), 1);
    writer->Close();
    WavFile wav;
    ASSERT_TRUE(WavFile::Read(path, wav));
    ExpectHeader(wav, 2, 3);
    // Full scale is 32767 on both sides, so -1 gives -32767; 0.5 * 32767 = 16383.5 ends up as
    // 16384.
    EXPECT_EQ(wav.samples, (std::vector<int16_t>{0, 32767, -32767, 16384, 32767, -32767}));
}

TEST(WavWriterTest, AFileClosedAtOnceIsAValidEmptyRecording) {
    TempDirectory dir;
    const auto path = dir.Path() / "empty.wav";
    std::string error;
    // Without a Close, destroying the writer has to finish the file.
    WavWriter::Open(path.string(), 1, error).reset();
    WavFile wav;
    ASSERT_TRUE(WavFile::Read(path, wav));
    ExpectHeader(wav, 1, 0);
}

// What a crash leaves behind: the header already counts every whole second appended.
TEST(WavWriterTest, HeaderKeepsUpWhileTheFileIsStillOpen) {
    TempDirectory dir;
    const auto path = dir.Path() / "open.wav";
    std::string error;
    auto writer = WavWriter::Open(path.string(), 2, error);
    ASSERT_NE(writer, nullptr) << error;
    const std::vector<float> block(1000 * 2, 0.25f);
    // The 45th block takes the count from 44000 past the 44100 frames of one second.
    for (int i = 0; i < 45; ++i) writer->Append(block.data(), 1000);
    WavFile wav;
    ASSERT_TRUE(WavFile::Read(path, wav));
    ExpectHeader(wav, 2, 45000);
    EXPECT_EQ(writer->framesWritten(), 45000u);
}

TEST(WavWriterTest, AFileThatCannotBeCreatedIsReportedByPath) {
    std::string error;
    EXPECT_EQ(WavWriter::Open("/no/such/folder/out.wav", 2, error), nullptr);
    // A match at position 0 pins the start of the message and leaves the system's reason open.
    EXPECT_EQ(error.rfind("cannot write /no/such/folder/out.wav: ", 0), 0u) << error;
}

}  // namespace
