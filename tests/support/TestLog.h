#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/DebugCustom.h"

// Collects the development log's errors and warnings while it lives, so that a test can assert on
// them; the previous sink comes back when it goes.
class TestLog {
public:
    TestLog();
    ~TestLog();
    TestLog(const TestLog&) = delete;
    TestLog& operator=(const TestLog&) = delete;

    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    bool LoggedError(std::string_view fragment) const;
    bool LoggedWarning(std::string_view fragment) const;
    void Clear();
    // Fails the running test, quoting every error, when any was logged.
    void ExpectNoErrors() const;

private:
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
    DebugCustom::Sink previous_;
};
