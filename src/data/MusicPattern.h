#pragma once

#include <string>
#include <vector>

// One note of a pattern, on the pattern's step grid.
struct PatternNote {
    int step = 0;
    int steps = 1;
    int key = 60;
    int velocity = 90;
};

// A named phrase of one instrument, whole bars long, that sections repeat to fill themselves.
struct MusicPattern {
    std::string instrument;
    int bars = 1;
    // The share of its steps a note sounds for; below 1 separates repeated notes.
    float gate = 0.9f;
    std::vector<PatternNote> notes;
};
