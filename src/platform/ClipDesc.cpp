/*
 * Turns a JSON clip description into a checked ClipDesc. FromJson runs ReadClip over a fresh
 * ClipDesc, passing one ClipReader through the helpers to hold the first problem found, and then
 * calls Validate. Reading checks JSON types and member names, while validation checks ranges and
 * how members relate, so Validate also serves a description built in code. The result reaches the
 * caller only after both passes succeed, and Tones then gives the notes to render.
 */
#include "platform/ClipDesc.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

// The spellings accepted for "wave", matched exactly and with case. ReadWave's message lists the
// same names by hand, so a new entry must be added there too.
constexpr std::array<std::pair<std::string_view, Waveform>, 5> WAVE_NAMES{{
    {"sine", Waveform::Sine},
    {"square", Waveform::Square},
    {"triangle", Waveform::Triangle},
    {"saw", Waveform::Saw},
    {"noise", Waveform::Noise},
}};

constexpr float MAX_VIBRATO_RATE = 50.0f;
// At this cap a 440 Hz tone swings between 220 and 660 Hz.
constexpr float MAX_VIBRATO_DEPTH = 0.5f;

// Collects the first problem of one clip, already prefixed with the clip's name.
class ClipReader {
public:
    // Keeps only a view of the name, so the text must outlive the reader.
    explicit ClipReader(std::string_view clipName) : clipName_(clipName) {}

    // Later problems are dropped, because the helpers may go on reading after a failure. The
    // constant false lets a caller record a problem and return in one statement.
    bool Fail(std::string_view path, std::string_view problem) {
        if (error_.empty()) error_ = fmt::format("clip \"{}\": {}: {}", clipName_, path, problem);
        return false;
    }
    bool ok() const { return error_.empty(); }
    std::string& error() { return error_; }

    // Refuses members outside the list, so a misspelt "atack" is reported instead of silently
    // leaving the default in place. Missing members pass.
    bool Object(const nlohmann::json& value, std::string_view path,
                std::initializer_list<std::string_view> members) {
        if (!value.is_object()) return Fail(path.empty() ? "/" : path, "expected an object");
        for (const auto& [key, member] : value.items()) {
            if (std::find(members.begin(), members.end(), key) == members.end()) {
                return Fail(Join(path, key), "unknown member");
            }
        }
        return true;
    }

    // Leaves `out` alone when the member is absent.
    void Number(const nlohmann::json& object, const char* key, std::string_view path, float& out) {
        auto member = object.find(key);
        if (member == object.end()) return;
        // Quoted numbers, booleans and null are all refused; null does not count as absent.
        if (!member->is_number()) {
            Fail(Join(path, key), "expected a number");
            return;
        }
        out = member->get<float>();
    }

    // "envelope" and "attack" give "envelope.attack"; at the root, where the path is empty, the
    // key stands alone.
    static std::string Join(std::string_view path, std::string_view key) {
        return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
    }

private:
    std::string_view clipName_;
    std::string error_;
};

// An absent member keeps the wave already set. A value that is not a string skips the search and
// ends in the same message as an unknown name.
void ReadWave(ClipReader& reader, const nlohmann::json& json, Waveform& wave) {
    auto member = json.find("wave");
    if (member == json.end()) return;
    if (member->is_string()) {
        for (const auto& [name, value] : WAVE_NAMES) {
            if (member->get_ref<const std::string&>() == name) {
                wave = value;
                return;
            }
        }
    }
    reader.Fail("wave", "expected one of sine, square, triangle, saw, noise");
}

// "frequency" sets both ends of the slide; "frequencyEnd" then moves the far end.
void ReadFrequencies(ClipReader& reader, const nlohmann::json& json, std::string_view path, float& start,
                     float& end) {
    reader.Number(json, "frequency", path, start);
    // The copy also replaces the default of `end`: "frequency" 660 alone gives a steady 660, while
    // "frequencyEnd" 330 alone slides from the default 440 to 330.
    end = start;
    reader.Number(json, "frequencyEnd", path, end);
}

void ReadNotes(ClipReader& reader, const nlohmann::json& json, std::vector<ClipNote>& notes) {
    auto member = json.find("notes");
    if (member == json.end()) return;
    if (!member->is_array()) {
        reader.Fail("notes", "expected an array");
        return;
    }
    notes.reserve(member->size());
    // Stops after the first item with a problem, since only one can be reported. The index in the
    // path counts from 0.
    for (size_t i = 0; i < member->size() && reader.ok(); ++i) {
        const std::string path = fmt::format("notes[{}]", i);
        const nlohmann::json& item = (*member)[i];
        if (!reader.Object(item, path, {"start", "duration", "frequency", "frequencyEnd", "volume"})) return;
        // A note without "duration" keeps 0 here, which Validate then refuses.
        ClipNote note;
        reader.Number(item, "start", path, note.start);
        reader.Number(item, "duration", path, note.duration);
        ReadFrequencies(reader, item, path, note.frequencyStart, note.frequencyEnd);
        reader.Number(item, "volume", path, note.volume);
        notes.push_back(note);
    }
}

// Both ends count as inside. NaN fails the comparisons and so is out of range.
bool InRange(float value, float low, float high) {
    return value >= low && value <= high;
}

bool ValidFrequency(float value) {
    return value > 0.0f && value <= ClipDesc::MAX_FREQUENCY;
}

// Takes the latest end rather than that of the last listed note, since notes may overlap or come
// in any order: 0 + 1.0 and 0.2 + 0.3 give 1.0. An empty list gives 0.
float NotesEnd(const std::vector<ClipNote>& notes) {
    float end = 0.0f;
    for (const ClipNote& note : notes) end = std::max(end, note.start + note.duration);
    return end;
}

void ReadEnvelope(ClipReader& reader, const nlohmann::json& json, ClipDesc& desc) {
    auto envelope = json.find("envelope");
    if (envelope == json.end() ||
        !reader.Object(*envelope, "envelope", {"attack", "decay", "sustain", "release"})) {
        return;
    }
    reader.Number(*envelope, "attack", "envelope", desc.attack);
    reader.Number(*envelope, "decay", "envelope", desc.decay);
    reader.Number(*envelope, "sustain", "envelope", desc.sustain);
    reader.Number(*envelope, "release", "envelope", desc.release);
}

void ReadVibrato(ClipReader& reader, const nlohmann::json& json, ClipDesc& desc) {
    auto vibrato = json.find("vibrato");
    if (vibrato == json.end() || !reader.Object(*vibrato, "vibrato", {"rate", "depth"})) return;
    reader.Number(*vibrato, "rate", "vibrato", desc.vibratoRate);
    reader.Number(*vibrato, "depth", "vibrato", desc.vibratoDepth);
}

void ReadClip(ClipReader& reader, const nlohmann::json& json, ClipDesc& desc) {
    if (!reader.Object(
            json, "",
            {"wave", "frequency", "frequencyEnd", "duration", "envelope", "volume", "vibrato", "notes"})) {
        return;
    }
    ReadWave(reader, json, desc.wave);
    ReadFrequencies(reader, json, "", desc.frequencyStart, desc.frequencyEnd);
    ReadNotes(reader, json, desc.notes);
    // Must stand between reading the notes and reading "duration", so that an explicit value
    // overrides the derived one. Notes ending at 0.5 s give 0.5; "duration" 2 then makes it 2. An
    // empty list keeps the default.
    if (!desc.notes.empty()) desc.duration = NotesEnd(desc.notes);
    reader.Number(json, "duration", "", desc.duration);
    reader.Number(json, "volume", "", desc.volume);
    ReadEnvelope(reader, json, desc);
    ReadVibrato(reader, json, desc);
}

}  // namespace

bool ClipDesc::FromJson(std::string_view clipName, const nlohmann::json& json, ClipDesc& out,
                        std::string& error) {
    ClipReader reader(clipName);
    // Filling a local first leaves `out` as it was when reading or validation fails.
    ClipDesc desc;
    desc.name = std::string(clipName);
    ReadClip(reader, json, desc);
    if (!reader.ok()) {
        error = std::move(reader.error());
        return false;
    }
    if (!desc.Validate(error)) return false;
    out = std::move(desc);
    return true;
}

// Stops at the first broken rule, in the order below, and writes `error` only then.
bool ClipDesc::Validate(std::string& error) const {
    auto fail = [&](std::string_view path, std::string_view problem) {
        error = fmt::format("clip \"{}\": {}: {}", name, path, problem);
        return false;
    };
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(duration > 0.0f && duration <= MAX_DURATION))
        return fail("duration", fmt::format("must be above 0 and at most {} s", MAX_DURATION));
    if (duration < NotesEnd(notes)) return fail("duration", "ends before the last note");
    // With notes present the top-level frequencies go unused, so their values are not checked.
    if (notes.empty() && !(ValidFrequency(frequencyStart) && ValidFrequency(frequencyEnd))) {
        return fail("frequency", fmt::format("must be above 0 and at most {} Hz", MAX_FREQUENCY));
    }
    for (auto [path, value] :
         {std::pair{"envelope.attack", attack}, {"envelope.decay", decay}, {"envelope.release", release}}) {
        if (!InRange(value, 0.0f, MAX_DURATION)) return fail(path, "must be a time of at least 0 s");
    }
    if (!InRange(sustain, 0.0f, 1.0f)) return fail("envelope.sustain", "must be a level from 0 to 1");
    if (!InRange(volume, 0.0f, 1.0f)) return fail("volume", "must be from 0 to 1");
    if (!InRange(vibratoRate, 0.0f, MAX_VIBRATO_RATE))
        return fail("vibrato.rate", fmt::format("must be from 0 to {} Hz", MAX_VIBRATO_RATE));
    if (!InRange(vibratoDepth, 0.0f, MAX_VIBRATO_DEPTH))
        return fail("vibrato.depth", fmt::format("must be from 0 to {}", MAX_VIBRATO_DEPTH));
    for (size_t i = 0; i < notes.size(); ++i) {
        const ClipNote& note = notes[i];
        const std::string path = fmt::format("notes[{}]", i);
        if (!(note.start >= 0.0f && note.duration > 0.0f && note.start + note.duration <= MAX_DURATION)) {
            return fail(path, fmt::format("start must be at least 0 and duration above 0, ending by {} s",
                                          MAX_DURATION));
        }
        if (!(ValidFrequency(note.frequencyStart) && ValidFrequency(note.frequencyEnd))) {
            return fail(path + ".frequency", fmt::format("must be above 0 and at most {} Hz", MAX_FREQUENCY));
        }
        if (!InRange(note.volume, 0.0f, 1.0f)) return fail(path + ".volume", "must be from 0 to 1");
    }
    return true;
}

// Hands back a copy in both cases. The single tone gets note volume 1, not the clip's volume,
// which stays in its own member.
std::vector<ClipNote> ClipDesc::Tones() const {
    if (!notes.empty()) return notes;
    return {ClipNote{0.0f, duration, frequencyStart, frequencyEnd, 1.0f}};
}
