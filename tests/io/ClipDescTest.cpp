/*
 * Reads clip descriptions from JSON and checks the fields, the derived values and the error texts.
 * Good input is followed into the flat fields of ClipDesc and into Tones(), which gives a plain
 * clip and a list of notes the same shape. Bad input runs through a table of small documents, each
 * wrong in one respect, that pairs a document with the start of the message it must cause.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/ClipDesc.h"

namespace {

// The JSON nests the envelope and vibrato members, while ClipDesc keeps them flat, and "frequency"
// fills frequencyStart. The values within each group differ, so two swapped members would be
// noticed.
TEST(ClipDescTest, ReadsEveryMember) {
    const auto json = nlohmann::json::parse(R"({
        "wave": "square", "frequency": 660, "frequencyEnd": 330, "duration": 0.25,
        "envelope": {"attack": 0.01, "decay": 0.02, "sustain": 0.5, "release": 0.03},
        "volume": 0.8, "vibrato": {"rate": 6, "depth": 0.02}})");
    ClipDesc desc;
    std::string error;
    ASSERT_TRUE(ClipDesc::FromJson("coin", json, desc, error)) << error;
    EXPECT_EQ(desc.name, "coin");
    EXPECT_EQ(desc.wave, Waveform::Square);
    EXPECT_FLOAT_EQ(desc.frequencyStart, 660.0f);
    EXPECT_FLOAT_EQ(desc.frequencyEnd, 330.0f);
    EXPECT_FLOAT_EQ(desc.duration, 0.25f);
    EXPECT_FLOAT_EQ(desc.attack, 0.01f);
    EXPECT_FLOAT_EQ(desc.decay, 0.02f);
    EXPECT_FLOAT_EQ(desc.sustain, 0.5f);
    EXPECT_FLOAT_EQ(desc.release, 0.03f);
    EXPECT_FLOAT_EQ(desc.volume, 0.8f);
    EXPECT_FLOAT_EQ(desc.vibratoRate, 6.0f);
    EXPECT_FLOAT_EQ(desc.vibratoDepth, 0.02f);
}

TEST(ClipDescTest, FrequencyAloneMeansNoSlideAndNotesSetTheDuration) {
    ClipDesc desc;
    std::string error;
    ASSERT_TRUE(ClipDesc::FromJson("tone", nlohmann::json{{"frequency", 220}}, desc, error)) << error;
    EXPECT_FLOAT_EQ(desc.frequencyEnd, 220.0f);
    // A description without notes still yields one tone, which lasts as long as the clip.
    ASSERT_EQ(desc.Tones().size(), 1u);
    EXPECT_FLOAT_EQ(desc.Tones()[0].duration, desc.duration);

    const auto jingle = nlohmann::json::parse(R"({"notes": [
        {"start": 0, "duration": 0.1, "frequency": 523.25},
        {"start": 0.1, "duration": 0.3, "frequency": 659.25, "frequencyEnd": 700, "volume": 0.5}]})");
    // The same desc is filled again, so the notes must replace the single tone of the first read.
    // No duration is given, and it becomes the end of the last note: 0.1 + 0.3 = 0.4.
    ASSERT_TRUE(ClipDesc::FromJson("jingle", jingle, desc, error)) << error;
    EXPECT_FLOAT_EQ(desc.duration, 0.4f);
    ASSERT_EQ(desc.Tones().size(), 2u);
    EXPECT_FLOAT_EQ(desc.Tones()[1].frequencyEnd, 700.0f);
    EXPECT_FLOAT_EQ(desc.Tones()[1].volume, 0.5f);
}

TEST(ClipDescTest, ErrorsNameTheClipAndTheMember) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each expected text is only the beginning of a message. An end frequency of 30000 and a
    // duration of 500 break an upper limit, yet share their wording with the values that are too
    // low. In the first bad note list the second note lacks a duration, so the message must carry
    // index 1.
    const Case cases[] = {
        {R"([1, 2])", "clip \"bad\": /: expected an object"},
        {R"({"atack": 0.1})", "clip \"bad\": atack: unknown member"},
        {R"({"wave": "organ"})", "clip \"bad\": wave: expected one of"},
        {R"({"frequency": "high"})", "clip \"bad\": frequency: expected a number"},
        {R"({"frequency": 0})", "clip \"bad\": frequency: must be above 0"},
        {R"({"frequency": 440, "frequencyEnd": 30000})", "clip \"bad\": frequency: must be above 0"},
        {R"({"duration": 0})", "clip \"bad\": duration: must be above 0"},
        {R"({"duration": 500})", "clip \"bad\": duration: must be above 0"},
        {R"({"volume": 1.5})", "clip \"bad\": volume: must be from 0 to 1"},
        {R"({"envelope": {"sustain": 2}})", "clip \"bad\": envelope.sustain: must be a level"},
        {R"({"envelope": {"attack": -1}})", "clip \"bad\": envelope.attack: must be a time"},
        {R"({"envelope": {"hold": 1}})", "clip \"bad\": envelope.hold: unknown member"},
        {R"({"vibrato": {"depth": 0.9}})", "clip \"bad\": vibrato.depth: must be from 0"},
        {R"({"notes": {}})", "clip \"bad\": notes: expected an array"},
        {R"({"notes": [{"duration": 0.1, "frequency": 1}, {"start": 0.1, "frequency": 2}]})",
         "clip \"bad\": notes[1]: start must be at least 0 and duration above 0"},
        {R"({"notes": [{"duration": 0.1, "frequency": -5}]})",
         "clip \"bad\": notes[0].frequency: must be above 0"},
        {R"({"notes": [{"duration": 0.1, "pitch": 2}]})", "clip \"bad\": notes[0].pitch: unknown member"},
        {R"({"duration": 0.1, "notes": [{"duration": 0.5}]})",
         "clip \"bad\": duration: ends before the last note"},
    };
    for (const Case& c : cases) {
        ClipDesc desc;
        // This marker shows whether a failed read has written to its output.
        desc.name = "untouched";
        std::string error;
        // The text must be well-formed JSON, because parse throws otherwise and the case would
        // never reach FromJson.
        EXPECT_FALSE(ClipDesc::FromJson("bad", nlohmann::json::parse(c.json), desc, error)) << c.json;
        // With position 0, rfind matches only at the very start, so this is a prefix test.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.json << " gave: " << error;
        EXPECT_EQ(desc.name, "untouched") << "a failed read leaves the output alone";
    }
}

}  // namespace
