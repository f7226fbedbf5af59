/*
 * Feeds small JSON tracks through the asset reader and the track reader, then checks either the
 * error text or the resulting score. The tests start from one valid base track and change a few
 * fields, so a failure points at the changed field. Scores are judged by their events, which carry
 * a frame, a channel, a key and a velocity. Expected frames are worked out by hand from the tempo
 * and the sample rate.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/AssetReader.h"
#include "data/MusicTrackReader.h"
#include "platform/AudioClip.h"
#include "platform/MusicScore.h"
#include "support/Numbered.h"

namespace {

using nlohmann::json;
constexpr int RATE = AudioClip::SAMPLE_RATE;

// With no beat or step counts given, a bar has 16 steps. The four notes of 4 steps and the 16 drum
// characters each fill one bar, so both patterns play twice in the 2-bar section. That gives 8
// notes, 8 kicks and 4 seconds at 120 bpm. Tests below rely on these numbers, so a change here
// changes their results.
json BaseTrack() {
    return json::parse(R"({
      "tempo": 120,
      "instruments": {"lead": {"program": 0}, "kit": {"drums": true}},
      "patterns": {
        "tune": {"instrument": "lead", "notes": "C4:4 E4:4 G4:4 C5:4"},
        "beat": {"instrument": "kit", "hits": {"kick": "x...x...x...x..."}}
      },
      "sections": [{"bars": 2, "patterns": ["tune", "beat"]}]
    })");
}

struct Read {
    std::shared_ptr<const MusicScore> score;
    std::string error;
};

// Writes the track out as text and parses it again, so the reader sees what it would get from a
// file. The braces evaluate left to right, which matters: the error is fetched after the track has
// been read. It also holds the reader to a rule for good and bad tracks alike: a null score comes
// with an error, and a score comes with none.
Read ReadTrack(const json& track) {
    AssetReader reader("music/t.json");
    EXPECT_TRUE(reader.LoadText(track.dump()));
    Read read{MusicTrackReader::Read(reader.Root()), reader.Error()};
    EXPECT_EQ(read.score == nullptr, !read.error.empty()) << read.error;
    return read;
}

// An event with velocity 0 ends a note, so filtering on velocity keeps the starts, in the order
// the score holds them.
std::vector<MusicEvent> NotesOn(const MusicScore& score, int channel) {
    std::vector<MusicEvent> on;
    for (const MusicEvent& e : score.events())
        if (e.velocity > 0 && e.channel == channel) on.push_back(e);
    return on;
}

// The edit breaks a valid track in place. The error is the beginning of the expected message, not
// necessarily all of it.
struct BadCase {
    const char* what;
    std::function<void(json&)> edit;
    std::string error;
};

TEST(MusicTrackReaderTest, RefusesBadTracksNamingFilePathAndProblem) {
    const std::vector<BadCase> cases = {
        {"no tempo", [](json& t) { t.erase("tempo"); }, "music/t.json: /: missing field \"tempo\""},
        {"tempo", [](json& t) { t["tempo"] = 500; }, "music/t.json: /tempo: must be from 30 to 300, got 500"},
        {"root", [](json& t) { t = json::array(); }, "music/t.json: /: expected an object, got an array"},
        {"pitch", [](json& t) { t["patterns"]["tune"]["notes"] = "C4:4 H4:4 G4:4 C5:4"; },
         "music/t.json: /patterns/tune/notes: token 2 \"H4:4\": unknown pitch \"H4\""},
        {"short line", [](json& t) { t["patterns"]["tune"]["notes"] = "C4:4 E4:4 G4:4"; },
         "music/t.json: /patterns/tune/notes: the line lasts 12 steps; 1 bar(s) of 16 steps need 16"},
        {"bar line", [](json& t) { t["patterns"]["tune"]["notes"] = "C4:4 | E4:4 G4:4 C5:4"; },
         "music/t.json: /patterns/tune/notes: token 2 \"|\": bar line after 4 steps; a bar has 16"},
        {"length", [](json& t) { t["patterns"]["tune"]["notes"] = "C4:0 E4:4 G4:4 C5:4"; },
         "music/t.json: /patterns/tune/notes: token 1 \"C4:0\": the length after ':' must be a whole number "
         "of "
         "steps from 1"},
        {"accented rest", [](json& t) { t["patterns"]["tune"]["notes"] = "r:4! E4:4 G4:4 C5:4"; },
         "music/t.json: /patterns/tune/notes: token 1 \"r:4!\": a rest cannot be accented"},
        {"instrument", [](json& t) { t["patterns"]["tune"]["instrument"] = "violin"; },
         "music/t.json: /patterns/tune/instrument: unknown instrument \"violin\""},
        {"drum",
         [](json& t) {
             // A braced list of pairs that begin with a string becomes a JSON object, so this
             // replaces the whole set of hits and the kick line is gone.
             t["patterns"]["beat"]["hits"] = {{"cowbel", "x..............."}};
         },
         "music/t.json: /patterns/beat/hits/cowbel: unknown drum \"cowbel\" (kick, kick2, snare"},
        {"drum line", [](json& t) { t["patterns"]["beat"]["hits"]["kick"] = "x..yx...x...x..."; },
         "music/t.json: /patterns/beat/hits/kick: character 4 'y': a drum line has x (hit)"},
        {"melody as hits", [](json& t) { t["patterns"]["tune"]["hits"] = json::object(); },
         "music/t.json: /patterns/tune/hits: unknown field"},
        {"unknown pattern", [](json& t) { t["sections"][0]["patterns"].push_back("solo"); },
         "music/t.json: /sections/0/patterns/2: unknown pattern \"solo\""},
        {"uneven pattern",
         [](json& t) {
             // Three bars need 3 x 16 = 48 steps, so the notes are lengthened as well. Otherwise
             // the line length would be refused before the section is checked. A 3-bar pattern
             // cannot repeat evenly into 2 bars.
             t["patterns"]["tune"]["bars"] = 3;
             t["patterns"]["tune"]["notes"] = "C4:48";
         },
         "music/t.json: /sections/0/patterns/0: pattern \"tune\" is 3 bar(s) long and cannot fill 2 bar(s)"},
        {"unplayed pattern", [](json& t) { t["patterns"]["spare"] = t["patterns"]["tune"]; },
         "music/t.json: /patterns/spare: never played by a section"},
        {"two kits",
         [](json& t) {
             // The base track already has a drum kit, so this one makes two.
             t["instruments"]["kit2"] = {{"drums", true}};
         },
         "music/t.json: /instruments/kit2: only one instrument may be drums"},
        {"no program", [](json& t) { t["instruments"]["lead"].erase("program"); },
         "music/t.json: /instruments/lead: missing field \"program\""},
        {"misspelt field", [](json& t) { t["instruments"]["lead"]["prgram"] = 3; },
         "music/t.json: /instruments/lead/prgram: unknown field"},
        {"pan", [](json& t) { t["instruments"]["lead"]["pan"] = 2; },
         "music/t.json: /instruments/lead/pan: must be from -1 to 1, got 2"},
        {"no instruments", [](json& t) { t["instruments"] = json::object(); },
         "music/t.json: /instruments: a track needs at least one instrument"},
        {"transposed out of range",
         [](json& t) {
             // C4 is key 60, so G9 is 127, the highest MIDI key. It is valid as written and leaves
             // the range when the section moves it up by 1.
             t["patterns"]["tune"]["notes"] = "G9:16";
             t["sections"][0]["transpose"] = 1;
         },
         "music/t.json: /sections/0: transposing by 1 takes a note of \"lead\" out of the MIDI keys 0..127"},
        {"too long",
         [](json& t) {
             // A beat lasts 2 s at 30 bpm, and 256 bars x 3 repeats x 4 beats make 3072 beats,
             // hence 6144 s.
             t["tempo"] = 30;
             t["sections"][0]["bars"] = 256;
             t["sections"][0]["repeat"] = 3;
         },
         "music/t.json: /sections: the track lasts 6144 s; at most 600 s"},
    };
    for (const BadCase& c : cases) {
        // Each case gets its own base track, so edits do not pile up.
        json track = BaseTrack();
        c.edit(track);
        const Read read = ReadTrack(track);
        EXPECT_EQ(read.score, nullptr) << c.what;
        // Compares as many characters as the case gives, because some expected texts stop early,
        // such as the one that breaks off inside the list of drum names.
        EXPECT_EQ(read.error.substr(0, c.error.size()), c.error) << c.what;
    }
}

// Seconds are bars x repeat x beats per bar x 60 / tempo. For the second case that is 4 x 1 x 3 x
// 60 / 90 = 8. Steps per beat divide the bar more finely but do not change its length.
TEST(MusicTrackReaderTest, LengthIsTheBarsAtTheTempo) {
    struct Case {
        float tempo;
        int beatsPerBar;
        int stepsPerBeat;
        int bars;
        int repeat;
        double seconds;
    };
    for (const Case& c : {Case{120, 4, 4, 2, 1, 4.0}, Case{90, 3, 2, 4, 1, 8.0}, Case{144, 4, 4, 2, 3, 10.0},
                          Case{100, 5, 1, 3, 2, 18.0}}) {
        json track = BaseTrack();
        track["tempo"] = c.tempo;
        track["beatsPerBar"] = c.beatsPerBar;
        track["stepsPerBeat"] = c.stepsPerBeat;
        const int steps = c.beatsPerBar * c.stepsPerBeat;
        // One note as long as the bar keeps the pattern valid for any meter and makes the note
        // count equal the bars played: 2 bars repeated 3 times give 6 notes.
        track["patterns"]["tune"]["notes"] = Numbered("C4:", steps);
        // A drum line needs one character per step, so the single hit is followed by steps - 1
        // dots.
        track["patterns"]["beat"]["hits"]["kick"] = std::string("x").append(static_cast<size_t>(steps - 1), '.');
        track["sections"][0]["bars"] = c.bars;
        track["sections"][0]["repeat"] = c.repeat;
        const Read read = ReadTrack(track);
        ASSERT_NE(read.score, nullptr) << read.error;
        EXPECT_EQ(read.score->frames(), static_cast<int32_t>(c.seconds * RATE)) << c.tempo;
        EXPECT_EQ(NotesOn(*read.score, 0).size(), static_cast<size_t>(c.bars * c.repeat)) << c.tempo;
    }
}

// At 120 bpm a step of a sixteenth lasts 1/8 s; notes sound for 0.9 of their steps by default.
TEST(MusicTrackReaderTest, NotesStartOnTheirStepsAndEndAtTheirGate) {
    const Read read = ReadTrack(BaseTrack());
    ASSERT_NE(read.score, nullptr) << read.error;
    const auto& events = read.score->events();
    // Each of the 8 notes and 8 kicks has a start and an end event, 32 in all.
    ASSERT_EQ(events.size(), 2u * (8 + 8));
    const std::vector<MusicEvent> tune = NotesOn(*read.score, 0);
    ASSERT_EQ(tune.size(), 8u);
    EXPECT_EQ(tune[0].frame, 0);
    EXPECT_EQ(tune[0].key, 60);
    EXPECT_EQ(tune[0].velocity, 90);
    // The second note starts on step 4, and 4 x 1/8 s is half a second.
    EXPECT_EQ(tune[1].frame, RATE / 2);
    EXPECT_EQ(tune[1].key, 64);
    // Index 4 is the first note of the second bar, which starts after 16 steps of 1/8 s.
    EXPECT_EQ(tune[4].frame, 2 * RATE) << "the pattern repeats to fill its section";
    // The kick uses key 36, so key 60 with velocity 0 can be matched without looking at the
    // channel. The first match ends the opening C4.
    const auto firstEnd = std::find_if(events.begin(), events.end(),
                                       [](const MusicEvent& e) { return e.key == 60 && e.velocity == 0; });
    ASSERT_NE(firstEnd, events.end());
    // The note spans 4 steps, or 0.5 s, and 0.9 of that is 0.45 s.
    EXPECT_EQ(firstEnd->frame, static_cast<int32_t>(std::lround(0.45 * RATE)));
    const std::vector<MusicEvent> kicks = NotesOn(*read.score, MusicChannel::DRUM_CHANNEL);
    ASSERT_EQ(kicks.size(), 8u);
    EXPECT_EQ(kicks[0].key, 36);
    EXPECT_EQ(kicks[1].frame, RATE / 2);
}

TEST(MusicTrackReaderTest, AccentsSwingAndTransposeShapeTheNotes) {
    json track = BaseTrack();
    track["swing"] = 0.25;
    // A note without a length takes one step, so the rest of 14 completes the 16. The marks change
    // the velocity from the plain 90: '!' gives 110 and '?' gives 70.
    track["patterns"]["tune"]["notes"] = "C4! D4? r:14";
    // Drum lines have their own marks: x is a plain hit at 90, X an accent at 110 and o a soft hit
    // at 60.
    track["patterns"]["beat"]["hits"]["kick"] = "xX..o...........";
    track["sections"][0]["transpose"] = 2;
    const Read read = ReadTrack(track);
    ASSERT_NE(read.score, nullptr) << read.error;
    const std::vector<MusicEvent> tune = NotesOn(*read.score, 0);
    ASSERT_GE(tune.size(), 2u);
    EXPECT_EQ(tune[0].key, 62) << "C4 up a whole tone";
    EXPECT_EQ(tune[0].velocity, 110);
    EXPECT_EQ(tune[1].key, 64);
    EXPECT_EQ(tune[1].velocity, 70);
    // Step 1 is delayed by a quarter of a step, so it falls at 1.25 steps of 0.125 s, which is
    // 0.15625 s.
    EXPECT_EQ(tune[1].frame, static_cast<int32_t>(std::lround(1.25 * 0.125 * RATE)))
        << "the off-step comes late";
    const std::vector<MusicEvent> kicks = NotesOn(*read.score, MusicChannel::DRUM_CHANNEL);
    ASSERT_GE(kicks.size(), 3u);
    EXPECT_EQ(kicks[0].key, 36) << "drums are not transposed";
    EXPECT_EQ(kicks[0].velocity, 90);
    EXPECT_EQ(kicks[1].velocity, 110);
    EXPECT_EQ(kicks[2].velocity, 60);
}

TEST(MusicTrackReaderTest, MelodicInstrumentsTakeTheChannelsAroundTheDrums) {
    json track = BaseTrack();
    std::vector<std::string> section = {"beat"};
    for (int i = 0; i < 10; ++i) {
        const std::string name = Numbered("i", i);
        track["instruments"][name] = {{"program", i}};
        track["patterns"][name] = {{"instrument", name}, {"notes", "C4:16"}};
        section.push_back(name);
    }
    // The new section no longer plays the tune, and a pattern that no section plays is refused, so
    // it has to go. Dropping its instrument too leaves exactly ten melodic ones.
    track["patterns"].erase("tune");
    track["instruments"].erase("lead");
    track["sections"][0]["patterns"] = section;
    const Read read = ReadTrack(track);
    ASSERT_NE(read.score, nullptr) << read.error;
    std::vector<int> melodic;
    for (const MusicChannel& c : read.score->channels()) {
        if (c.drums) {
            EXPECT_EQ(c.channel, MusicChannel::DRUM_CHANNEL);
        } else {
            melodic.push_back(c.channel);
        }
    }
    // Sorted because the test cares which channels are taken, not in what order the score lists
    // them.
    std::sort(melodic.begin(), melodic.end());
    // Ten instruments get 0 to 8 and then 10; channel 9 is passed over.
    EXPECT_EQ(melodic, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10}));

    // Six more instruments make sixteen melodic ones, one above the limit.
    for (int i = 10; i < 16; ++i) track["instruments"][Numbered("i", i)] = {{"program", i}};
    EXPECT_NE(ReadTrack(track).error.find("at most 15 instruments besides the drums"), std::string::npos);
}

}  // namespace
