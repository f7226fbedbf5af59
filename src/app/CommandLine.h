#pragma once

#include <string>

#include "app/LaunchOptions.h"

// Parses argv into LaunchOptions. On --help or a bad value it prints the message and asks the caller
// to exit with exitCode (0 for help, 2 for a bad option).
class CommandLine {
public:
    static constexpr int BAD_OPTION_EXIT = 2;

    static bool Parse(int argc, const char* const* argv, LaunchOptions& out, int& exitCode);
};
