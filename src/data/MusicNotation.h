#pragma once

#include <string_view>
#include <vector>

#include "data/JsonValue.h"
#include "data/MusicPattern.h"

// The compact text of a pattern's notes. A melodic line is tokens separated by spaces:
//   C4 (one step) · F#3:2 (two steps) · C3,E3,G3:8 (a chord) · r or r:4 (rest) · E5! / E5? (louder,
//   softer) · | (a bar line, checked to fall between bars)
// with pitches as a letter, an optional # or b and an octave from -1 to 9 (C4 is MIDI key 60). A drum
// line is one character per step: x a hit, X an accent, o a ghost hit, . a rest, | a bar line.
class MusicNotation {
public:
    static constexpr int ACCENT = 20;
    static constexpr int GHOST = 30;

    struct Grid {
        int stepsPerBar = 16;
        int bars = 1;
        int velocity = 90;
    };

    // Reads a melodic line into `out`; problems go to the value as "token N "text": problem".
    static void ReadLine(const JsonValue& value, const Grid& grid, std::vector<PatternNote>& out);
    // Reads one drum's line of hits on `key` into `out`.
    static void ReadHits(const JsonValue& value, const Grid& grid, int key, std::vector<PatternNote>& out);
    // "C4" → 60; false for anything else or a key outside 0..127.
    static bool PitchKey(std::string_view text, int& key);
    // The General MIDI percussion key of a drum name ("kick", "snare", "closedHat", ...).
    static bool DrumKey(std::string_view name, int& key);
    // The drum names, for messages.
    static std::string DrumNames();
};
