#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

// Files the game keeps in its data directory: readable and writable by the user alone whatever the umask,
// and never reached through a symbolic link, which could point anywhere on the machine.
class PrivateFile {
public:
    static constexpr mode_t MODE = 0600;

    // open(2) with O_NOFOLLOW and O_CLOEXEC added; a file it creates gets MODE, and an existing one with a
    // wider mode is narrowed to MODE. Returns the descriptor, or -1 with error naming the file, called
    // `what` ("the key file"), and saying why: a symbolic link, not a regular file, or the system's reason.
    static int Open(const std::filesystem::path& path, int flags, std::string_view what, std::string& error);
};
