#pragma once

#include <functional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "app/NamedValues.h"

class Engine;

// The testers' line interface: step frames, inject input, read and set named values, call
// operations, press widgets by path, take screenshots. One answer line per command; a bad command
// answers "error: …".
class Console {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    // beforeFrame runs ahead of every stepped frame, as the hosts do.
    Console(Engine& engine, NamedValues& values, std::function<void()> beforeFrame = {})
        : engine_(engine), values_(values), beforeFrame_(std::move(beforeFrame)) {}

    std::string Execute(std::string_view line);
    bool quitRequested() const { return quit_; }

private:
    std::string Step(const std::vector<std::string>& words);
    std::string Pointer(const std::vector<std::string>& words);
    std::string Key(const std::vector<std::string>& words);
    std::string Pad(const std::vector<std::string>& words);
    std::string Get(const std::vector<std::string>& words);
    std::string Set(const std::vector<std::string>& words);
    std::string Call(const std::vector<std::string>& words);
    std::string Screenshot(const std::vector<std::string>& words);
    std::string Press(const std::vector<std::string>& words);

    Engine& engine_;
    NamedValues& values_;
    std::function<void()> beforeFrame_;
    bool quit_ = false;
};
