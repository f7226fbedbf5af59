/*
 * Checks that analytics events are written as one JSON object per line into a file and folder
 * closed to other users, and that a symbolic link in the file's place is refused.
 */
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/AnalyticsEventFile.h"
#include "store/TempDirectory.h"

namespace {

// The mask drops the file type and special bits and leaves the nine permission bits. A failed stat
// is reported without stopping the test, and the zeroed struct then gives mode 0.
unsigned FileMode(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AnalyticsEventFileTest : public ::testing::Test {
protected:
    std::filesystem::path DataPath() const { return temp_.Path() / "data"; }
    std::filesystem::path EventPath() const { return DataPath() / "analytics.jsonl"; }

    TempDirectory temp_;
};

TEST_F(AnalyticsEventFileTest, FileAndFolderArePrivateEvenUnderAPermissiveUmask) {
    AnalyticsEventFile file(EventPath());
    // A umask of 0 takes no bits away, so the 0700 and 0600 below must come from the code under
    // test. The umask is process-wide and is put back before the first ASSERT, which could leave
    // the function early.
    const mode_t previousMask = umask(0);
    std::string error;
    const bool writable = file.CheckWritable(error);
    const bool appended =
        file.Append(nlohmann::json{{"event", "a"}}) && file.Append(nlohmann::json{{"event", "b"}});
    umask(previousMask);
    ASSERT_TRUE(writable) << error;
    EXPECT_TRUE(appended);
    EXPECT_EQ(FileMode(DataPath()), 0700u);
    EXPECT_EQ(FileMode(EventPath()), 0600u);
    EXPECT_EQ(FileText(EventPath()), "{\"event\":\"a\"}\n{\"event\":\"b\"}\n");
}

// CheckWritable has to name the path and the reason, and Append has to refuse too. The linked text
// is compared last, after both calls.
TEST_F(AnalyticsEventFileTest, LinkToAFileElsewhereIsRefusedAndTheFileLeftAlone) {
    const std::filesystem::path outside = temp_.Path() / "outside.txt";
    std::ofstream(outside) << "someone else's";
    std::filesystem::create_directory(DataPath());
    std::filesystem::create_symlink(outside, EventPath());
    AnalyticsEventFile file(EventPath());
    std::string error;
    EXPECT_FALSE(file.CheckWritable(error));
    EXPECT_NE(error.find(EventPath().string()), std::string::npos) << error;
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    EXPECT_FALSE(file.Append(nlohmann::json{{"event", "a"}}));
    EXPECT_EQ(FileText(outside), "someone else's");
}

}  // namespace
