/*
 * Appends JSON objects to a local file, one per line, opening and closing it for each call so no
 * descriptor is held between lines. CheckWritable prepares the folder; Append does not, so it
 * fails if the folder is missing.
 */
#include "platform/AnalyticsEventFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include <nlohmann/json.hpp>

#include "platform/DataDirectory.h"
#include "platform/DebugCustom.h"
#include "platform/PrivateFile.h"

namespace {

constexpr std::string_view WHAT = "the analytics file";

// One write may take only part of the text, so it loops over the remainder; an interrupted call is
// retried, and a zero result counts as failure rather than looping forever.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool AnalyticsEventFile::CheckWritable(std::string& error) const {
    if (path_.has_parent_path() && !DataDirectory::Ensure(path_.parent_path(), error)) return false;
    int fd = PrivateFile::Open(path_, O_WRONLY | O_APPEND | O_CREAT, WHAT, error);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool AnalyticsEventFile::Append(const nlohmann::json& line) const {
    std::string error;
    int fd = PrivateFile::Open(path_, O_WRONLY | O_APPEND | O_CREAT, WHAT, error);
    if (fd < 0) {
        DebugCustom::LogError("Analytics line not written: " + error);
        return false;
    }
    const bool written = WriteAll(fd, line.dump() + '\n');
    close(fd);
    if (written) return true;
    DebugCustom::LogError("Analytics line not written to " + path_.string());
    return false;
}
