#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One tone of a clip. Its pitch slides linearly from frequencyStart to frequencyEnd; for noise the
// frequency is how often a new noise value is drawn, so low values rumble and high ones hiss.
struct ClipNote {
    float start = 0.0f;
    float duration = 0.0f;
    float frequencyStart = 440.0f;
    float frequencyEnd = 440.0f;
    float volume = 1.0f;
};

// The authored description a clip is synthesised from. A plain effect is one tone (wave, pitch
// slide, envelope); a jingle or a music loop lists notes, each shaped by the same wave and envelope.
//
// JSON form (every member optional except what the clip needs to make a sound):
//   {"wave": "square", "frequency": 660, "frequencyEnd": 330, "duration": 0.15,
//    "envelope": {"attack": 0.005, "decay": 0.04, "sustain": 0.6, "release": 0.05},
//    "volume": 0.5, "vibrato": {"rate": 6, "depth": 0.02},
//    "notes": [{"start": 0, "duration": 0.2, "frequency": 523.25, "frequencyEnd": 523.25, "volume": 1}]}
// "frequencyEnd" defaults to "frequency". With "notes", the top-level frequencies are unused and
// "duration" defaults to the end of the last note; a longer one leaves silence after it (a loop's bar).
struct ClipDesc {
    static constexpr float MAX_DURATION = 120.0f;
    static constexpr float MAX_FREQUENCY = 20000.0f;

    std::string name;
    Waveform wave = Waveform::Sine;
    float frequencyStart = 440.0f;
    float frequencyEnd = 440.0f;
    float duration = 0.2f;
    // Envelope times in seconds; sustain is a level in [0, 1].
    float attack = 0.01f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
    float volume = 0.5f;
    // Vibrato depth is a fraction of the frequency (0.02 swings it by ±2 %).
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
    std::vector<ClipNote> notes;

    // Reads and validates one clip; on failure returns false with "clip \"name\": member: problem".
    static bool FromJson(std::string_view clipName, const nlohmann::json& json, ClipDesc& out,
                         std::string& error);
    bool Validate(std::string& error) const;
    // The tones to render: the notes, or the single tone spanning the whole duration.
    std::vector<ClipNote> Tones() const;
};
