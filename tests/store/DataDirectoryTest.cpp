/*
 * Checks where the data directory is looked for and in what state it is accepted. Resolve chooses
 * between an explicit path, XDG_DATA_HOME and HOME; Ensure then creates the directory or judges
 * the one already there. The fixture puts both variables back after each test, since the
 * environment is shared by the whole process.
 */
#include <sys/stat.h>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/DataDirectory.h"
#include "store/TempDirectory.h"

namespace {

class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Save("HOME", savedHome_);
        Save("XDG_DATA_HOME", savedDataHome_);
    }
    void TearDown() override {
        Restore("HOME", savedHome_);
        Restore("XDG_DATA_HOME", savedDataHome_);
    }

    static void Set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

private:
    static void Save(const char* name, std::optional<std::string>& saved) {
        // A later setenv may invalidate the pointer from getenv, so the text is copied. An unset
        // variable leaves the optional empty, and Restore then unsets it again instead of setting
        // an empty string.
        const char* value = std::getenv(name);
        if (value) saved = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& saved) {
        Set(name, saved ? saved->c_str() : nullptr);
    }

    std::optional<std::string> savedHome_;
    std::optional<std::string> savedDataHome_;
};

TEST_F(DataDirectoryTest, ResolvesInOrderOfPrecedence) {
    struct Case {
        const char* explicitDirectory;
        const char* dataHome;
        const char* home;
        std::filesystem::path expected;
    };
    // The explicit path beats XDG_DATA_HOME, which beats HOME. An empty, relative or unset
    // XDG_DATA_HOME is passed over, so the last three rows end up under HOME.
    const Case cases[] = {
        {"/srv/saves", "/xdg", "/home/ann", "/srv/saves"},
        {"", "/xdg", "/home/ann", "/xdg/morvane"},
        {"", "", "/home/ann", "/home/ann/.local/share/morvane"},
        {"", "relative/xdg", "/home/ann", "/home/ann/.local/share/morvane"},
        {"", nullptr, "/home/ann", "/home/ann/.local/share/morvane"},
    };
    for (const Case& c : cases) {
        Set("XDG_DATA_HOME", c.dataHome);
        Set("HOME", c.home);
        std::string error;
        EXPECT_EQ(DataDirectory::Resolve(c.explicitDirectory, error), c.expected) << c.explicitDirectory;
        EXPECT_TRUE(error.empty());
    }
    std::string error;
    // A relative explicit path, unlike a relative XDG_DATA_HOME, is accepted and resolved against
    // the current directory.
    EXPECT_EQ(DataDirectory::Resolve("saves", error), std::filesystem::current_path() / "saves");
}

TEST_F(DataDirectoryTest, CreatesAPrivateDirectoryAndKeepsAnExistingOne) {
    TempDirectory temp;
    std::filesystem::path created = temp.Path() / "a" / "b" / "morvane";
    mode_t previousMask = umask(0);
    std::string error;
    // The empty component gives the path a trailing slash, and its parents a and b do not exist
    // yet; Ensure has to cope with both. With the umask at 0, the 0700 below comes from Ensure.
    bool ok = DataDirectory::Ensure(created / "", error);
    umask(previousMask);
    ASSERT_TRUE(ok) << error;
    struct stat info {};
    ASSERT_EQ(stat(created.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    std::filesystem::path shared = temp.Path() / "shared";
    std::filesystem::create_directory(shared);
    // Group members may read here but not write. That is accepted, and the mode must not be
    // tightened to 0700.
    std::filesystem::permissions(shared, std::filesystem::perms(0750));
    EXPECT_TRUE(DataDirectory::Ensure(shared, error)) << error;
    EXPECT_EQ(std::filesystem::status(shared).permissions(), std::filesystem::perms(0750));
}

TEST_F(DataDirectoryTest, DirectoryOthersMayWriteToIsRefusedUntouched) {
    TempDirectory temp;
    // Write permission for either group or others is enough for a refusal (0720, 0702), and the
    // sticky bit in 01777 does not excuse it.
    for (unsigned mode : {0777u, 0770u, 0720u, 0702u, 01777u}) {
        std::filesystem::path shared = temp.Path() / std::to_string(mode);
        std::filesystem::create_directory(shared);
        // chmod sets the mode exactly, whereas a mode given at creation is cut by the umask.
        ASSERT_EQ(chmod(shared.c_str(), mode), 0);
        std::string error;
        EXPECT_FALSE(DataDirectory::Ensure(shared, error)) << std::oct << mode;
        EXPECT_NE(error.find(shared.string()), std::string::npos) << error;
        EXPECT_NE(error.find("writable by other users"), std::string::npos) << error;
        struct stat info {};
        ASSERT_EQ(stat(shared.c_str(), &info), 0);
        // The mask 07777 keeps the sticky bit in the comparison.
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
}

TEST_F(DataDirectoryTest, PlainFileInTheWayIsAnError) {
    TempDirectory temp;
    std::filesystem::path file = temp.Path() / "morvane";
    std::ofstream(file) << "x";
    std::string error;
    EXPECT_FALSE(DataDirectory::Ensure(file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

}  // namespace
