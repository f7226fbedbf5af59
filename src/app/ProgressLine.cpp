/*
 * Formats the progress of a batch and writes it to a stream. The constructor checks once whether
 * the stream is a terminal and starts the clock; Update and Finish then choose between redrawing
 * and plain lines. lastTenth_ keeps plain output to one line per tenth.
 */
#include "app/ProgressLine.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cmath>

namespace {
std::string Clock(double seconds) {
    // Minutes are not split into hours: 125 seconds give 2:05 and 3725 give 62:05.
    const long long whole = std::llround(seconds);
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}
}  // namespace

ProgressLine::ProgressLine(std::FILE* out, size_t total)
    : out_(out),
      total_(total),
      terminal_(isatty(fileno(out)) != 0),
      start_(std::chrono::steady_clock::now()) {}

double ProgressLine::ElapsedSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::string ProgressLine::Text(size_t done, size_t failed, size_t total, double elapsedSeconds) {
    // An empty batch counts as complete, which also avoids dividing by zero. done must not exceed
    // total, or the unsigned subtraction below wraps around. For 10 of 40 runs in 20 seconds, 7 of
    // 30 marks are filled, the rate is 0.50 and 1:00 is left.
    const double share = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    const int filled = static_cast<int>(share * BAR_WIDTH);
    const double rate = elapsedSeconds > 0.0 ? static_cast<double>(done) / elapsedSeconds : 0.0;
    const std::string left = rate > 0.0 ? Clock(static_cast<double>(total - done) / rate) : std::string("?");
    std::string text =
        fmt::format("[{}{}] {}/{} runs  {:.2f} runs/s  elapsed {}  left {}", std::string(filled, '#'),
                    std::string(BAR_WIDTH - filled, '.'), done, total, rate, Clock(elapsedSeconds), left);
    if (failed > 0) text.append(fmt::format("  ({} failed)", failed));
    return text;
}

void ProgressLine::Update(size_t done, size_t failed) {
    if (terminal_) {
        // The escape sequence clears what a longer previous text left behind.
        std::fprintf(out_, "\r%s\x1b[K", Text(done, failed, total_, ElapsedSeconds()).c_str());
        std::fflush(out_);
        return;
    }
    const size_t tenth = total_ == 0 ? 10 : done * 10 / total_;
    if (tenth == lastTenth_) return;
    lastTenth_ = tenth;
    std::fprintf(out_, "%s\n", Text(done, failed, total_, ElapsedSeconds()).c_str());
    std::fflush(out_);
}

void ProgressLine::Finish(size_t done, size_t failed) {
    // Update has already written the line for the full count.
    if (!terminal_ && lastTenth_ == 10 && done == total_) return;
    const std::string text = Text(done, failed, total_, ElapsedSeconds());
    std::fprintf(out_, terminal_ ? "\r%s\x1b[K\n" : "%s\n", text.c_str());
    std::fflush(out_);
}
