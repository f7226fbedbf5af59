#pragma once

#include <chrono>
#include <cstdio>
#include <string>

// One line on the terminal that shows how far a long batch has come: a bar, the count, the rate and the
// time left. Redrawn in place on a terminal; elsewhere (a log file) a plain line is written at every
// tenth of the way.
class ProgressLine {
public:
    ProgressLine(std::FILE* out, size_t total);

    void Update(size_t done, size_t failed);
    // Ends the line with the final count and the time taken.
    void Finish(size_t done, size_t failed);
    double ElapsedSeconds() const;

    // The text of the line, without the return that redraws it.
    static std::string Text(size_t done, size_t failed, size_t total, double elapsedSeconds);

private:
    static constexpr int BAR_WIDTH = 30;

    std::FILE* out_;
    size_t total_;
    bool terminal_;
    size_t lastTenth_ = 0;
    std::chrono::steady_clock::time_point start_;
};
