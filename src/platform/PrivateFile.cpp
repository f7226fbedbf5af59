/*
 * Opens a file and checks it through its descriptor, so the type and mode tested belong to the
 * file actually opened.
 */
#include "platform/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

int PrivateFile::Open(const std::filesystem::path& path, int flags, std::string_view what,
                      std::string& error) {
    int fd = open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, MODE);
    if (fd < 0) {
        error = errno == ELOOP
                    ? fmt::format("{} {} is a symbolic link, which is not followed", what, path.string())
                    : fmt::format("cannot open {} {}: {}", what, path.string(), std::strerror(errno));
        return -1;
    }
    struct stat info {};
    // Only bits beyond MODE cause a change: 0644 leaves 0044 and is narrowed, while 0400 leaves
    // nothing and stays.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = fmt::format("{} {} is not a regular file", what, path.string());
    } else if ((info.st_mode & 0777 & ~MODE) != 0 && fchmod(fd, MODE) != 0) {
        error = fmt::format("cannot make {} {} private: {}", what, path.string(), std::strerror(errno));
    } else {
        return fd;
    }
    // Both failed checks end here, so the descriptor is not leaked.
    close(fd);
    return -1;
}
