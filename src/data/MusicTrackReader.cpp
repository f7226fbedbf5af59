/*
 * Turns the JSON of one track into a MusicScore in two stages: the Read functions check the text
 * and fill a Track, then Arrange lays its sections end to end as timed note events. The reading
 * order matters: the pattern grid needs the timing, patterns look up their instrument, and
 * sections look up their patterns. Problems are reported on the JSON value they concern, and later
 * stages test FileOk before they rely on what was read. Arrange therefore looks names up without
 * checking them again.
 */
#include "data/MusicTrackReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "data/JsonObject.h"
#include "data/MusicNotation.h"
#include "data/MusicPattern.h"
#include "platform/AudioClip.h"

namespace {

constexpr int MAX_MIDI = 127;
constexpr int CENTRE_PAN = 64;
constexpr int PAN_SPAN = 63;
constexpr int MAX_BEATS_PER_BAR = 12;
constexpr int MAX_STEPS_PER_BEAT = 8;
constexpr int MAX_BARS = 256;
constexpr int MIDI_CHANNELS = 16;

// Converts step positions, counted from the start of the track, to seconds and sample frames.
// Positions may be fractional, since a note's gate can end it inside a step.
struct Timing {
    float tempo = 120.0f;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    float swing = 0.0f;

    int StepsPerBar() const { return beatsPerBar * stepsPerBeat; }
    // Every second step comes late by `swing` of a step, which gives a shuffle its lilt. Time is
    // stretched evenly within each pair of steps, so notes keep their order and never overlap.
    double Seconds(double step) const {
        const double pair = std::floor(step / 2.0) * 2.0;
        const double within = step - pair;
        // The two halves of a pair are stretched by 1 + swing and 1 - swing, so a pair still lasts
        // two steps. With swing 0.5, step 1 moves to 1.5 while step 2 stays at 2; at tempo 120 and
        // 4 steps per beat, step 1 falls at 0.1875 s instead of 0.125 s.
        const double warped =
            within < 1.0 ? within * (1.0 + swing) : 1.0 + swing + (within - 1.0) * (1.0 - swing);
        return (pair + warped) / stepsPerBeat * 60.0 / tempo;
    }
    // Rounds from the absolute position rather than adding up step lengths, so rounding errors
    // don't build up over a long track.
    int32_t Frame(double step) const {
        return static_cast<int32_t>(std::lround(Seconds(step) * AudioClip::SAMPLE_RATE));
    }
};

// The patterns of a section sound together, layered over the same bars; `repeat` plays the whole
// layer again.
struct Section {
    int bars = 1;
    int repeat = 1;
    int transpose = 0;
    std::vector<std::string> patterns;
};

struct Track {
    Timing timing;
    std::map<std::string, MusicChannel> instruments;
    std::map<std::string, MusicPattern> patterns;
    std::vector<Section> sections;
};

// Returns the number even when it is out of range, so callers must test FileOk before relying on
// the limits. A missing value takes the fallback without a range check, and once the file has a
// problem no range message is added to it.
int IntIn(const JsonValue& value, int min, int max, int fallback) {
    const int number = value.AsInt(fallback);
    if (!value.IsMissing() && value.FileOk() && (number < min || number > max))
        value.Fail(fmt::format("must be from {} to {}, got {}", min, max, number));
    return number;
}

float FloatIn(const JsonValue& value, float min, float max, float fallback) {
    const float number = value.AsFloat(fallback);
    if (!value.IsMissing() && value.FileOk() && (number < min || number > max))
        value.Fail(fmt::format("must be from {} to {}, got {}", min, max, number));
    return number;
}

Timing ReadTiming(JsonObject& file) {
    Timing t;
    t.tempo = FloatIn(file.Field("tempo"), MusicTrackReader::MIN_TEMPO, MusicTrackReader::MAX_TEMPO, t.tempo);
    t.beatsPerBar = IntIn(file.Optional("beatsPerBar"), 1, MAX_BEATS_PER_BAR, t.beatsPerBar);
    t.stepsPerBeat = IntIn(file.Optional("stepsPerBeat"), 1, MAX_STEPS_PER_BEAT, t.stepsPerBeat);
    t.swing = FloatIn(file.Optional("swing"), 0.0f, MusicTrackReader::MAX_SWING, t.swing);
    return t;
}

MusicChannel ReadInstrument(const JsonValue& value) {
    JsonObject entry = value.AsObject();
    MusicChannel c;
    c.drums = entry.Optional("drums").AsBool(false);
    // Drums may leave the program out, and then get 0; a melodic instrument has to name one.
    c.program = IntIn(c.drums ? entry.Optional("program") : entry.Field("program"), 0, MAX_MIDI, 0);
    c.volume = IntIn(entry.Optional("volume"), 0, MAX_MIDI, c.volume);
    const float pan = FloatIn(entry.Optional("pan"), -1.0f, 1.0f, 0.0f);
    // Maps -1..1 onto 1..127 around the centre: -1 gives 64 - 63 = 1, 0 gives 64 and 1 gives 127.
    c.pan = CENTRE_PAN + static_cast<int>(std::lround(pan * PAN_SPAN));
    c.reverb = IntIn(entry.Optional("reverb"), 0, MAX_MIDI, c.reverb);
    c.chorus = IntIn(entry.Optional("chorus"), 0, MAX_MIDI, c.chorus);
    entry.RejectUnknownFields();
    return c;
}

// Melodic instruments take the channels in order around the drum channel, which only drums use.
void ReadInstruments(const JsonValue& value, Track& track) {
    JsonObject entries = value.AsObject();
    int nextChannel = 0;
    bool drums = false;
    for (const std::string& name : entries.Keys()) {
        const JsonValue item = value.Member(name);
        MusicChannel c = ReadInstrument(item);
        if (!item.FileOk()) return;
        if (c.drums) {
            if (drums) item.Fail("only one instrument may be drums");
            drums = true;
            c.channel = MusicChannel::DRUM_CHANNEL;
        } else {
            // Stepping over the drum channel happens before the limit test, so the 16 channels
            // leave 15 for melodic instruments whether or not the track has drums.
            if (nextChannel == MusicChannel::DRUM_CHANNEL) ++nextChannel;
            if (nextChannel >= MIDI_CHANNELS) item.Fail("at most 15 instruments besides the drums");
            c.channel = nextChannel++;
        }
        track.instruments[name] = c;
    }
    if (value.FileOk() && track.instruments.empty()) value.Fail("a track needs at least one instrument");
}

// The drum lines are read one after another into the same note list, so a drum pattern's notes are
// grouped by drum, not sorted by step.
void ReadDrumHits(const JsonValue& value, const MusicNotation::Grid& grid, MusicPattern& pattern) {
    JsonObject lines = value.AsObject();
    for (const std::string& drum : lines.Keys()) {
        const JsonValue line = value.Member(drum);
        int key = 0;
        if (!MusicNotation::DrumKey(drum, key)) {
            line.Fail("unknown drum \"" + drum + "\" (" + MusicNotation::DrumNames() + ")");
            return;
        }
        MusicNotation::ReadHits(line, grid, key, pattern.notes);
    }
}

MusicPattern ReadPattern(const JsonValue& value, const Track& track) {
    JsonObject entry = value.AsObject();
    MusicPattern p;
    const JsonValue instrument = entry.Field("instrument");
    p.instrument = instrument.AsNonEmptyString();
    const auto found = track.instruments.find(p.instrument);
    if (value.FileOk() && found == track.instruments.end())
        instrument.Fail("unknown instrument \"" + p.instrument + "\"");
    p.bars = IntIn(entry.Optional("bars"), 1, MAX_BARS, p.bars);
    // The lower limit keeps a note's end after its start. At 1 a note ends exactly where the next
    // step begins.
    p.gate = FloatIn(entry.Optional("gate"), 0.05f, 1.0f, p.gate);
    const MusicNotation::Grid grid{track.timing.StepsPerBar(), p.bars,
                                   IntIn(entry.Optional("velocity"), 1, MAX_MIDI, 90)};
    // FileOk has to be tested first: after an unknown instrument `found` is end() and must not be
    // dereferenced.
    const bool drums = value.FileOk() && found->second.drums;
    if (drums) {
        ReadDrumHits(entry.Field("hits"), grid, p);
    } else if (value.FileOk()) {
        MusicNotation::ReadLine(entry.Field("notes"), grid, p.notes);
    }
    entry.RejectUnknownFields();
    return p;
}

void ReadPatterns(const JsonValue& value, Track& track) {
    JsonObject entries = value.AsObject();
    for (const std::string& name : entries.Keys()) {
        if (!value.FileOk()) return;
        track.patterns[name] = ReadPattern(value.Member(name), track);
    }
    if (value.FileOk() && track.patterns.empty()) value.Fail("a track needs at least one pattern");
}

Section ReadSection(const JsonValue& value, const Track& track) {
    JsonObject entry = value.AsObject();
    Section s;
    s.bars = IntIn(entry.Field("bars"), 1, MAX_BARS, s.bars);
    s.repeat = IntIn(entry.Optional("repeat"), 1, MAX_BARS, s.repeat);
    s.transpose = IntIn(entry.Optional("transpose"), -MusicTrackReader::MAX_TRANSPOSE,
                        MusicTrackReader::MAX_TRANSPOSE, s.transpose);
    const JsonValue names = entry.Field("patterns");
    s.patterns = names.AsNameList();
    // Stops at the first bad name. The remainder below can't divide by zero, because sections are
    // read only after every pattern's `bars` has passed its minimum of 1.
    for (size_t i = 0; i < s.patterns.size() && value.FileOk(); ++i) {
        const auto found = track.patterns.find(s.patterns[i]);
        if (found == track.patterns.end()) {
            // A pattern has to fill the section in whole repeats: 8 bars accept patterns of 1, 2,
            // 4 or 8 bars, but not 3.
            names.At(i).Fail("unknown pattern \"" + s.patterns[i] + "\"");
        } else if (s.bars % found->second.bars != 0) {
            names.At(i).Fail(fmt::format("pattern \"{}\" is {} bar(s) long and cannot fill {} bar(s)",
                                         s.patterns[i], found->second.bars, s.bars));
        }
    }
    entry.RejectUnknownFields();
    return s;
}

void ReadSections(const JsonValue& value, Track& track) {
    const size_t count = value.ArraySize();
    for (size_t i = 0; i < count && value.FileOk(); ++i)
        track.sections.push_back(ReadSection(value.At(i), track));
    if (value.FileOk() && track.sections.empty()) value.Fail("a track needs at least one section");
}

// Needs all sections read first, or patterns used by later ones would be reported. The problem is
// placed on the unused pattern, and the search ends with the first one.
void CheckEveryPatternPlays(const JsonValue& patterns, const Track& track) {
    for (const auto& [name, pattern] : track.patterns) {
        bool played = false;
        for (const Section& s : track.sections) played = played || std::ranges::count(s.patterns, name) > 0;
        if (!played) patterns.Member(name).Fail("never played by a section");
        if (!patterns.FileOk()) return;
    }
}

// Lays the pattern out over `bars` bars from `firstBar`, as often as it fits.
void PlacePattern(const Track& track, const MusicPattern& pattern, const Section& section, int firstBar,
                  std::vector<MusicEvent>& events, const JsonValue& where) {
    const MusicChannel& channel = track.instruments.at(pattern.instrument);
    // A drum note's key selects which drum sounds, so transposing it would swap the drum instead
    // of changing its pitch.
    const int transpose = channel.drums ? 0 : section.transpose;
    const int stepsPerBar = track.timing.StepsPerBar();
    for (int bar = firstBar; bar < firstBar + section.bars; bar += pattern.bars) {
        for (const PatternNote& note : pattern.notes) {
            const int key = note.key + transpose;
            // The range can only be tested here, since it depends on the section: key 120 is valid
            // in the pattern, but a transpose of 12 makes it 132.
            if (key < 0 || key > MAX_MIDI) {
                where.Fail(fmt::format("transposing by {} takes a note of \"{}\" out of the MIDI keys 0..127",
                                       transpose, pattern.instrument));
                return;
            }
            const double start = static_cast<double>(bar) * stepsPerBar + note.step;
            // The gate shortens the note in steps, before swing is applied. With 16 steps per bar,
            // a two-step note at step 4 of bar 1 starts at 20 and, with gate 0.9, ends at 21.8.
            const double end = start + note.steps * static_cast<double>(pattern.gate);
            events.push_back(MusicEvent{track.timing.Frame(start), channel.channel, key, note.velocity});
            // Velocity 0 marks the end of the note, as in MIDI. Events are appended pattern by
            // pattern, so the list is not in time order overall.
            events.push_back(MusicEvent{track.timing.Frame(end), channel.channel, key, 0});
        }
    }
}

std::shared_ptr<const MusicScore> Arrange(const Track& track, const JsonValue& sections) {
    int bars = 0;
    for (const Section& section : track.sections) bars += section.bars * section.repeat;
    // The length is checked before any event is built, so large repeat counts can't fill memory
    // first. At tempo 120 with 4 beats per bar, a bar lasts 2 s and 300 bars just reach the limit.
    const double seconds = track.timing.Seconds(static_cast<double>(bars) * track.timing.StepsPerBar());
    if (seconds > MusicTrackReader::MAX_SECONDS) {
        sections.Fail(fmt::format("the track lasts {:.0f} s; at most {:.0f} s", seconds,
                                  MusicTrackReader::MAX_SECONDS));
        return nullptr;
    }
    std::vector<MusicEvent> events;
    int bar = 0;
    for (size_t i = 0; i < track.sections.size(); ++i) {
        const Section& section = track.sections[i];
        for (int r = 0; r < section.repeat && sections.FileOk(); ++r) {
            // Each pattern starts from the same `bar`, which moves on only after the whole layer
            // is placed.
            for (const std::string& name : section.patterns)
                PlacePattern(track, track.patterns.at(name), section, bar, events, sections.At(i));
            bar += section.bars;
        }
    }
    if (!sections.FileOk()) return nullptr;
    // The score runs to the end of the last bar, not to the last note's end, so closing rests are
    // kept.
    const int32_t frames = track.timing.Frame(static_cast<double>(bar) * track.timing.StepsPerBar());
    std::vector<MusicChannel> channels;
    // Channels are listed in name order, which may differ from their numbers; events refer to the
    // number stored in `channel`, not to a position in this list.
    for (const auto& [name, channel] : track.instruments) channels.push_back(channel);
    return std::make_shared<const MusicScore>(std::move(channels), std::move(events), frames);
}

}  // namespace

std::shared_ptr<const MusicScore> MusicTrackReader::Read(const JsonValue& root) {
    JsonObject file = root.AsObject();
    Track track;
    // Only checked to be text; the score doesn't carry it.
    file.Optional("about").AsString();
    track.timing = ReadTiming(file);
    ReadInstruments(file.Field("instruments"), track);
    const JsonValue patterns = file.Field("patterns");
    if (root.FileOk()) ReadPatterns(patterns, track);
    const JsonValue sections = file.Field("sections");
    if (root.FileOk()) ReadSections(sections, track);
    if (root.FileOk()) CheckEveryPatternPlays(patterns, track);
    // Comes after all the lookups above, so that the fields they ask for count as known.
    file.RejectUnknownFields();
    if (!root.FileOk()) return nullptr;
    return Arrange(track, sections);
}
