#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/NamedValues.h"

class Engine;

// The testers' line interface: step frames, inject input, read and set named values, call
// operations, take screenshots. One answer line per command; a bad command answers "error: …".
class Console {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    Console(Engine& engine, NamedValues& values) : engine_(engine), values_(values) {}

    std::string Execute(std::string_view line);
    bool quitRequested() const { return quit_; }

private:
    std::string Step(const std::vector<std::string>& words);
    std::string Pointer(const std::vector<std::string>& words);
    std::string Key(const std::vector<std::string>& words);
    std::string Get(const std::vector<std::string>& words);
    std::string Set(const std::vector<std::string>& words);
    std::string Call(const std::vector<std::string>& words);
    std::string Screenshot(const std::vector<std::string>& words);

    Engine& engine_;
    NamedValues& values_;
    bool quit_ = false;
};
