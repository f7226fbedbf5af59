/*
 * Splits log messages into an error list and a warning list while the object lives, dropping other
 * levels. The queries match a case-sensitive fragment anywhere in a line.
 */
#include "support/TestLog.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {
bool Contains(const std::vector<std::string>& lines, std::string_view fragment) {
    return std::any_of(lines.begin(), lines.end(),
                       [fragment](const std::string& line) { return line.find(fragment) != std::string::npos; });
}
}  // namespace

TestLog::TestLog() {
    // The sink captures this, so the object must not move while installed. Nested logs must end in
    // reverse order, or an older sink is put back too early.
    previous_ = DebugCustom::SetSink([this](DebugCustom::Level level, std::string_view message) {
        if (level == DebugCustom::Level::Error) errors_.emplace_back(message);
        if (level == DebugCustom::Level::Warning) warnings_.emplace_back(message);
    });
}

TestLog::~TestLog() { DebugCustom::SetSink(previous_); }

bool TestLog::LoggedError(std::string_view fragment) const { return Contains(errors_, fragment); }

bool TestLog::LoggedWarning(std::string_view fragment) const { return Contains(warnings_, fragment); }

void TestLog::Clear() {
    errors_.clear();
    warnings_.clear();
}

void TestLog::ExpectNoErrors() const {
    std::string all;
    for (const std::string& e : errors_) all.append(e).append("\n");
    EXPECT_TRUE(errors_.empty()) << all;
}
