/*
 * Turns one line of text into one answer: the line is split into words, the first word picks a
 * handler, and the handler checks its words before it acts on the engine or the named values.
 * Input commands only inject events, and frames are run by the step command, so a script
 * alternates the two. Failures come back as text starting with "error: " rather than as exceptions
 * or codes. Between commands the console itself keeps nothing but the quit flag.
 */
#include "app/Console.h"

#include <fmt/format.h>

#include <sstream>

#include "app/WidgetPresser.h"
#include "platform/DecimalText.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PadNames.h"
#include "platform/PointerEvent.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SessionTap.h"

namespace {
// At 60 frames a second, 10,000,000 frames are about 166,667 seconds, or some 46 hours of game
// time in one command.
constexpr int32_t MAX_STEP = 10'000'000;
constexpr int32_t MAX_POINTER_ID = 1000;
// Far beyond any canvas, yet small enough that positions stay exact to a fraction of a pixel.
constexpr float MAX_POINTER_COORDINATE = 1'000'000.0f;
// Get recognises a failed getter by this prefix, so the error texts written out by hand elsewhere
// must keep the same spelling, including the space.
constexpr std::string_view ERROR_PREFIX = "error: ";
constexpr int32_t MAX_PAD_ID = 1000;
constexpr const char* PAD_USAGE = "pad connect|disconnect ID · pad down|up ID BUTTON · pad axis ID AXIS VALUE";

// Any run of whitespace separates words and there is no quoting. "step   5" gives two words, but a
// file name or widget path with a space in it becomes several and fails the word count of its
// command.
std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

std::string Usage(const char* form) { return std::string("error: usage: ") + form; }

// Names the command and the argument, as in "error: step N: 0 is out of range (1 to 10000000)".
std::string BadArgument(std::string_view command, std::string_view argument, const std::string& problem) {
    return fmt::format("error: {} {}: {}", command, argument, problem);
}
}  // namespace

std::string Console::Execute(std::string_view line) {
    std::vector<std::string> words = Split(line);
    if (words.empty()) return "error: empty command";
    const std::string& verb = words[0];
    if (verb == "step") return Step(words);
    if (verb == "pointer") return Pointer(words);
    if (verb == "key") return Key(words);
    if (verb == "pad") return Pad(words);
    if (verb == "get") return Get(words);
    // The tap gets the raw line before the handler runs, so a command the handler then refuses is
    // recorded as well.
    if (verb == "set" || verb == "call") {
        // Both may change the world, so a recording keeps them as typed.
        if (SessionTap* tap = engine_.sessionTap()) tap->OnCommand(line);
        return verb == "set" ? Set(words) : Call(words);
    }
    if (verb == "state") return words.size() == 1 ? values_.StateJson() : Usage("state");
    if (verb == "screenshot") return Screenshot(words);
    if (verb == "press") return Press(words);
    if (verb == "quit") {
        // Only raises the flag that quitRequested() reports. Nothing is shut down here, so the
        // answer still reaches the caller.
        quit_ = true;
        return "ok";
    }
    return "error: unknown command " + verb;
}

std::string Console::Step(const std::vector<std::string>& words) {
    if (words.size() != 2) return Usage("step N (1 to 10000000 frames)");
    int32_t frames = 0;
    std::string problem;
    if (!DecimalText::Parse(words[1], 1, MAX_STEP, frames, problem)) return BadArgument("step", "N", problem);
    for (int32_t i = 0; i < frames; ++i) {
        // The callback is empty by default, and calling an empty std::function throws, hence the
        // test. It runs inside the loop, so "step 3" calls it three times, once ahead of each
        // frame.
        if (beforeFrame_) beforeFrame_();
        engine_.Frame(FRAME_TIME);
    }
    return "ok frame=" + std::to_string(Time::frameCount());
}

std::string Console::Pointer(const std::vector<std::string>& words) {
    if (words.size() != 5) return Usage("pointer down|move|up ID X Y");
    int32_t id = 0;
    float x = 0;
    float y = 0;
    std::string problem;
    // The numbers are checked before the phase word, so a line with both wrong reports the number.
    // The event is injected only after all of them pass.
    if (!DecimalText::Parse(words[2], 0, MAX_POINTER_ID, id, problem)) {
        return BadArgument("pointer", "ID", problem);
    }
    if (!DecimalText::Parse(words[3], -MAX_POINTER_COORDINATE, MAX_POINTER_COORDINATE, x, problem)) {
        return BadArgument("pointer", "X", problem);
    }
    if (!DecimalText::Parse(words[4], -MAX_POINTER_COORDINATE, MAX_POINTER_COORDINATE, y, problem)) {
        return BadArgument("pointer", "Y", problem);
    }
    // Left unset here because each branch below either assigns it or returns.
    PointerPhase phase;
    if (words[1] == "down") {
        phase = PointerPhase::Down;
    } else if (words[1] == "move") {
        phase = PointerPhase::Move;
    } else if (words[1] == "up") {
        phase = PointerPhase::Up;
    } else {
        return Usage("pointer down|move|up ID X Y");
    }
    engine_.input().InjectPointer(phase, id, x, y);
    return "ok";
}

std::string Console::Key(const std::vector<std::string>& words) {
    if (words.size() != 3 || (words[1] != "down" && words[1] != "up")) return Usage("key down|up NAME");
    // Only the phase word and the word count are checked here; the key name is handed on as typed.
    engine_.input().InjectKey(words[1] == "down" ? KeyPhase::Down : KeyPhase::Up, words[2]);
    return "ok";
}

std::string Console::Pad(const std::vector<std::string>& words) {
    // The ID in words[2] is read before the action is known, so three words are the least needed.
    // Each action checks its exact count below.
    if (words.size() < 3) return Usage(PAD_USAGE);
    const std::string& action = words[1];
    int32_t pad = 0;
    std::string problem;
    if (!DecimalText::Parse(words[2], 0, MAX_PAD_ID, pad, problem)) return BadArgument("pad", "ID", problem);
    Input& input = engine_.input();
    // An action with the wrong number of words matches none of the three branches and ends at the
    // usage answer, as "pad down 0" does for want of a button.
    if ((action == "connect" || action == "disconnect") && words.size() == 3) {
        input.InjectPadConnection(pad, action == "connect");
        return "ok";
    }
    if ((action == "down" || action == "up") && words.size() == 4) {
        if (!PadNames::IsButton(words[3])) {
            return BadArgument("pad", "BUTTON", "\"" + words[3] + "\" is not a standard pad button (a, b, x, y, start, dpup...)");
        }
        input.InjectPadButton(action == "down" ? KeyPhase::Down : KeyPhase::Up, pad, words[3]);
        return "ok";
    }
    if (action == "axis" && words.size() == 5) {
        std::optional<PadAxis> axis = PadNames::Axis(words[3]);
        if (!axis) return BadArgument("pad", "AXIS", "\"" + words[3] + "\" is not a pad axis (leftx, lefty, rightx, righty, lefttrigger, righttrigger)");
        float value = 0.0f;
        if (!DecimalText::Parse(words[4], -1.0f, 1.0f, value, problem)) return BadArgument("pad", "VALUE", problem);
        input.InjectPadAxis(pad, *axis, value);
        return "ok";
    }
    return Usage(PAD_USAGE);
}

std::string Console::Get(const std::vector<std::string>& words) {
    if (words.size() != 2) return Usage("get NAME");
    std::string value;
    // An unknown name and a getter that failed are told apart: the first returns false, the second
    // gives a value that already starts with the error prefix and is passed on without "NAME=". An
    // empty value is no error and answers just "NAME=".
    if (!values_.Get(words[1], value)) return "error: unknown value " + words[1];
    if (value.starts_with(ERROR_PREFIX)) return value;
    return words[1] + "=" + value;
}

std::string Console::Set(const std::vector<std::string>& words) {
    if (words.size() != 3) return Usage("set NAME VALUE");
    // An empty string from the setter means success; anything else is the problem, which gets its
    // prefix here.
    std::string problem = values_.Set(words[1], words[2]);
    return problem.empty() ? "ok" : "error: " + problem;
}

std::string Console::Call(const std::vector<std::string>& words) {
    if (words.size() < 2) return Usage("call NAME [ARGS]");
    // The size check above keeps begin() + 2 within the vector; with exactly two words the
    // argument list is empty. The operation's answer is returned unchanged, so it must carry its
    // own "ok" or "error: ".
    std::vector<std::string> args(words.begin() + 2, words.end());
    return values_.Invoke(words[1], args);
}

std::string Console::Screenshot(const std::vector<std::string>& words) {
    if (words.size() != 2) return Usage("screenshot FILE");
    std::string error;
    if (!engine_.renderer().SaveScreenshot(words[1], error)) return "error: " + error;
    return "ok " + words[1];
}

std::string Console::Press(const std::vector<std::string>& words) {
    if (words.size() != 2) return Usage("press PATH");
    WidgetPresser presser(engine_.scene());
    return presser.Press(words[1]) ? "ok" : "error: nothing to press at " + words[1];
}
