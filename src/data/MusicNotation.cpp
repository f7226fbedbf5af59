/*
 * Parses the compact text notation for music patterns into notes placed on a grid of steps.
 * ReadLine handles pitched lines made of tokens split by spaces, and ReadHits handles drum lines
 * in which one character is one step. Both keep their position in a StepCounter, which checks bar
 * lines on the way and the total length at the end. Problems are reported through the JSON value
 * that holds the line, and notes read before a problem stay in the output, so callers must check
 * FileOk before using them.
 */
#include "data/MusicNotation.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>

namespace {

constexpr int MIN_VELOCITY = 1;
constexpr int MAX_VELOCITY = 127;
constexpr int MAX_KEY = 127;
constexpr int MAX_STEPS_DIGITS = 4;

constexpr std::array<std::pair<std::string_view, int>, 22> DRUMS{{
    {"kick", 36},     {"kick2", 35},     {"snare", 38},    {"snare2", 40},     {"rim", 37},
    {"clap", 39},     {"closedHat", 42}, {"pedalHat", 44}, {"openHat", 46},    {"lowFloorTom", 41},
    {"lowTom", 45},   {"midTom", 47},    {"highTom", 50},  {"crash", 49},      {"ride", 51},
    {"rideBell", 53}, {"splash", 55},    {"china", 52},    {"tambourine", 54}, {"cowbell", 56},
    {"shaker", 70},   {"triangle", 81},
}};

// Keeps an accent from passing 127 and a ghost note from falling below 1.
int Clamp(int velocity) {
    return std::clamp(velocity, MIN_VELOCITY, MAX_VELOCITY);
}

// Walks a line's steps and checks that bar lines fall between bars and that the bars are filled.
class StepCounter {
public:
    // Keeps references only, so the value and the grid must outlive the counter.
    StepCounter(const JsonValue& value, const MusicNotation::Grid& grid) : value_(value), grid_(grid) {}

    int step() const { return step_; }
    void Advance(int steps) { step_ += steps; }
    bool BarLine(std::string_view where) const {
        // With 16 steps per bar, a bar line passes after 0, 16 or 32 steps and fails after 15.
        // Passing at 0 allows a line to open with one.
        if (step_ % grid_.stepsPerBar == 0) return true;
        value_.Fail(
            fmt::format("{}: bar line after {} steps; a bar has {}", where, step_, grid_.stepsPerBar));
        return false;
    }
    void Finish() const {
        // Bar lines may be left out, so the total is checked on its own: 2 bars of 16 steps need
        // exactly 32.
        const int expected = grid_.stepsPerBar * grid_.bars;
        if (step_ != expected) {
            value_.Fail(fmt::format("the line lasts {} steps; {} bar(s) of {} steps need {}", step_,
                                    grid_.bars, grid_.stepsPerBar, expected));
        }
    }

private:
    const JsonValue& value_;
    const MusicNotation::Grid& grid_;
    int step_ = 0;
};

struct Token {
    // A view into the line being read, valid only while that text lives.
    std::string_view pitches;
    int steps = 1;
    int velocityChange = 0;
};

// "E5:2!" → pitches "E5", 2 steps, accented. Returns the problem, or empty.
std::string SplitToken(std::string_view text, Token& token) {
    // The mark is taken off first, because it follows the length and would otherwise be read as
    // part of the digits.
    if (text.ends_with('!') || text.ends_with('?')) {
        token.velocityChange = text.back() == '!' ? MusicNotation::ACCENT : -MusicNotation::ACCENT;
        text.remove_suffix(1);
    }
    const size_t colon = text.find(':');
    token.pitches = text.substr(0, colon);
    // Without a colon the token keeps its default length of one step.
    if (colon == std::string_view::npos) return {};
    const std::string_view digits = text.substr(colon + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), token.steps);
    // from_chars stops at the first character it cannot use, so the comparison with the end
    // rejects "2x". It also accepts a minus sign, which the test against 1 catches.
    if (digits.empty() || digits.size() > MAX_STEPS_DIGITS || error != std::errc() ||
        end != digits.data() + digits.size() || token.steps < 1) {
        return "the length after ':' must be a whole number of steps from 1";
    }
    return {};
}

std::string ReadPitches(std::string_view pitches, const Token& token, int step, int velocity,
                        std::vector<PatternNote>& out) {
    // A rest adds no note; ReadLine still advances by its length, which makes the silence.
    if (pitches == "r") return token.velocityChange == 0 ? std::string() : "a rest cannot be accented";
    while (!pitches.empty()) {
        const size_t comma = pitches.find(',');
        const std::string_view pitch = pitches.substr(0, comma);
        int key = 0;
        if (!MusicNotation::PitchKey(pitch, key)) {
            return fmt::format("unknown pitch \"{}\" (write C4, F#3, Bb2 … from C-1 to G9, or r for a rest)",
                               pitch);
        }
        // Each pitch of a chord gets the same step, length and velocity: "C4,E4:2" at step 8 adds
        // two notes, both starting at 8 and lasting 2.
        out.push_back(PatternNote{step, token.steps, key, Clamp(velocity + token.velocityChange)});
        pitches = comma == std::string_view::npos ? std::string_view() : pitches.substr(comma + 1);
    }
    return {};
}

std::vector<std::string_view> SplitSpaces(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find_first_not_of(" \t\n", at);
        if (start == std::string_view::npos) break;
        // The last token has no space after it, so npos is cut down to the text's size.
        const size_t end = std::min(text.find_first_of(" \t\n", start), text.size());
        tokens.push_back(text.substr(start, end - start));
        at = end;
    }
    return tokens;
}

}  // namespace

void MusicNotation::ReadLine(const JsonValue& value, const Grid& grid, std::vector<PatternNote>& out) {
    const std::string text = value.AsNonEmptyString();
    StepCounter counter(value, grid);
    const std::vector<std::string_view> tokens = SplitSpaces(text);
    // A failed bar line clears FileOk, which ends the loop here without a return of its own.
    for (size_t i = 0; i < tokens.size() && value.FileOk(); ++i) {
        const std::string where = fmt::format("token {} \"{}\"", i + 1, tokens[i]);
        if (tokens[i] == "|") {
            counter.BarLine(where);
            continue;
        }
        Token token;
        std::string problem = SplitToken(tokens[i], token);
        // The notes take the position before Advance, so a token starts where the previous one
        // ended.
        if (problem.empty()) problem = ReadPitches(token.pitches, token, counter.step(), grid.velocity, out);
        if (!problem.empty()) {
            value.Fail(where + ": " + problem);
            return;
        }
        counter.Advance(token.steps);
    }
    // An empty text is either missing or already reported, so its length is not checked.
    if (value.FileOk() && !text.empty()) counter.Finish();
}

void MusicNotation::ReadHits(const JsonValue& value, const Grid& grid, int key,
                             std::vector<PatternNote>& out) {
    const std::string text = value.AsNonEmptyString();
    StepCounter counter(value, grid);
    for (size_t i = 0; i < text.size() && value.FileOk(); ++i) {
        const char c = text[i];
        const std::string where = fmt::format("character {} '{}'", i + 1, c);
        // Spaces are for layout only and take no step, unlike '.', which is a silent step.
        if (c == ' ') continue;
        if (c == '|') {
            counter.BarLine(where);
            continue;
        }
        if (c == 'x' || c == 'X' || c == 'o') {
            // The drum counterpart of '!' and '?': "x..o" puts a normal hit on step 0 and a softer
            // one on step 3.
            const int change = c == 'X' ? ACCENT : (c == 'o' ? -GHOST : 0);
            out.push_back(PatternNote{counter.step(), 1, key, Clamp(grid.velocity + change)});
        } else if (c != '.') {
            value.Fail(where + ": a drum line has x (hit), X (accent), o (ghost), . (rest) and | (bar line)");
            return;
        }
        counter.Advance(1);
    }
    if (value.FileOk() && !text.empty()) counter.Finish();
}

bool MusicNotation::PitchKey(std::string_view text, int& key) {
    // Indexed by letter from A to G but counted from C, where the octave begins, hence A is 9 and
    // C is 0.
    static constexpr std::array<int, 7> SEMITONES = {9, 11, 0, 2, 4, 5, 7};
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return false;
    int semitone = SEMITONES[text[0] - 'A'];
    text.remove_prefix(1);
    // Reading text[0] is valid because at least two characters were required above. The sign is
    // optional.
    if (text[0] == '#' || text[0] == 'b') {
        semitone += text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    int octave = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), octave);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || octave < -1 || octave > 9)
        return false;
    // C4 gives (4 + 1) * 12 + 0 = 60, and Bb2 gives (2 + 1) * 12 + 11 - 1 = 46.
    key = (octave + 1) * 12 + semitone;
    // The octave check alone is not enough: G9 is 127 and fits, but G#9 would be 128 and Cb-1
    // would be -1. `key` has been overwritten by then, so use it only when the result is true.
    return key >= 0 && key <= MAX_KEY;
}

// The match is exact, including case, and `key` is left alone when the name is unknown.
bool MusicNotation::DrumKey(std::string_view name, int& key) {
    const auto it =
        std::find_if(DRUMS.begin(), DRUMS.end(), [name](const auto& d) { return d.first == name; });
    if (it == DRUMS.end()) return false;
    key = it->second;
    return true;
}

std::string MusicNotation::DrumNames() {
    std::string names;
    for (const auto& [name, key] : DRUMS) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}
