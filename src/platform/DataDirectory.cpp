/*
 * Chooses the data directory and makes it ready for use. Resolve only works out a path and creates
 * nothing; Ensure then creates or checks the directory at the path it is given. A home that cannot
 * be found gives an empty path, a directory that cannot be used gives false, and `error` says why.
 */
#include "platform/DataDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

namespace {

// Relative values are ignored, as the XDG base directory rules ask.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0' || value[0] != '/') return {};
    return value;
}

std::filesystem::path HomeDirectory() {
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) return home;
    // With HOME unset or relative, the user database supplies the home of the real user id.
    const passwd* entry = getpwuid(getuid());
    if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] != '/') return {};
    return entry->pw_dir;
}

}  // namespace

std::filesystem::path DataDirectory::Resolve(const std::filesystem::path& explicitDirectory,
                                             std::string& error) {
    if (!explicitDirectory.empty()) return std::filesystem::absolute(explicitDirectory);
    std::filesystem::path dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (!dataHome.empty()) return dataHome / APP_FOLDER;
    std::filesystem::path home = HomeDirectory();
    if (home.empty()) {
        error =
            "cannot find the data directory: neither XDG_DATA_HOME nor a home directory is set "
            "(give one with --data-dir)";
        return {};
    }
    return home / ".local" / "share" / APP_FOLDER;
}

bool DataDirectory::Ensure(const std::filesystem::path& requested, std::string& error) {
    std::filesystem::path directory = requested.lexically_normal();
    // A path ending in a slash has no file name, so "/data/x/" becomes "/data/x". Otherwise its
    // parent would be the directory itself, which create_directories would make with default
    // permissions before mkdir could make it private.
    if (!directory.has_filename()) directory = directory.parent_path();
    std::error_code failure;
    // A bare relative name has no parent, and there is nothing to create before it.
    if (directory.has_parent_path()) std::filesystem::create_directories(directory.parent_path(), failure);
    if (failure) {
        error = fmt::format("cannot create the data directory {}: {}", directory.string(), failure.message());
        return false;
    }
    // Creating first and looking only on EEXIST tells a new directory from an existing one in a
    // single step.
    if (mkdir(directory.c_str(), 0700) == 0) {
        // The umask may have taken bits away; the owner still needs all three.
        chmod(directory.c_str(), 0700);
        return true;
    }
    if (errno != EEXIST) {
        error =
            fmt::format("cannot create the data directory {}: {}", directory.string(), std::strerror(errno));
        return false;
    }
    struct stat info {};
    // stat follows links, so a link to a directory counts as a directory.
    if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = fmt::format("the data directory {} exists but is not a directory", directory.string());
        return false;
    }
    // Others who may write there could swap the key or a store for a link of their own.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        error = fmt::format(
            "the data directory {} is writable by other users (mode {:04o}); make it private with "
            "chmod 700 {} or choose another with --data-dir",
            directory.string(), info.st_mode & 07777, directory.string());
        return false;
    }
    return true;
}
