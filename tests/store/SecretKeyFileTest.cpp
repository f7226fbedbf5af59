/*
 * Tests the key file that seals stored values, working on real files in a temporary directory that
 * each test gets anew. The cases create or load a key, then seal and open values with it, and
 * judge the outcome by the file's mode, size and bytes as well as by return values. Where a test
 * seals, Create has run on that object first.
 */
#include <sys/stat.h>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/SecretKeyFile.h"
#include "store/TempDirectory.h"

namespace {

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SecretKeyFileTest : public ::testing::Test {
protected:
    std::filesystem::path KeyPath() const { return temp_.Path() / "morvane.key"; }

    TempDirectory temp_;
};

TEST_F(SecretKeyFileTest, CreatesAPrivateKeyEvenUnderAPermissiveUmask) {
    // The umask belongs to the whole process, so it is put back before the first assertion, which
    // could leave the test early. With a mask of 0 the system strips no permission bits, so 0600
    // has to come from Create itself.
    mode_t previousMask = umask(0);
    SecretKeyFile key(KeyPath());
    std::string error;
    bool created = key.Create(error);
    umask(previousMask);
    ASSERT_TRUE(created) << error;

    struct stat info {};
    ASSERT_EQ(stat(KeyPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, static_cast<off_t>(SecretKeyFile::KEY_BYTES));
    // Nothing of the temporary name stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp_.Path()), {}), 1);
}

TEST_F(SecretKeyFileTest, CreateNeverReplacesAnExistingKey) {
    SecretKeyFile first(KeyPath());
    std::string error;
    ASSERT_TRUE(first.Create(error)) << error;
    std::string bytes = FileBytes(KeyPath());

    SecretKeyFile second(KeyPath());
    // Create succeeds on an existing file by taking over the key in it: the bytes stay the same,
    // and a value sealed by first opens with second.
    ASSERT_TRUE(second.Create(error)) << error;
    EXPECT_EQ(FileBytes(KeyPath()), bytes);

    std::vector<unsigned char> sealed;
    std::string opened;
    first.Seal("secret", "name", sealed);
    EXPECT_TRUE(second.Open(sealed, "name", opened));
    EXPECT_EQ(opened, "secret");
}

TEST_F(SecretKeyFileTest, LoadNamesTheFileAtFault) {
    SecretKeyFile missing(KeyPath());
    std::string error;
    EXPECT_FALSE(missing.Exists());
    EXPECT_FALSE(missing.Load(error));
    EXPECT_NE(error.find(KeyPath().string()), std::string::npos) << error;

    // Both 31 and 33 are refused, so Load has to check for an exact size, not a minimum.
    for (std::size_t size : {std::size_t{0}, std::size_t{31}, std::size_t{33}, std::size_t{64}}) {
        std::ofstream(KeyPath(), std::ios::binary | std::ios::trunc) << std::string(size, 'k');
        SecretKeyFile key(KeyPath());
        // Cleared so that the message of the previous round cannot satisfy the searches below.
        error.clear();
        EXPECT_FALSE(key.Load(error)) << size;
        EXPECT_NE(error.find(KeyPath().string()), std::string::npos) << error;
        EXPECT_NE(error.find(std::to_string(size) + " bytes"), std::string::npos) << error;
    }

    SecretKeyFile directory(temp_.Path());
    EXPECT_FALSE(directory.Load(error));
    EXPECT_NE(error.find(temp_.Path().string()), std::string::npos) << error;
}

TEST_F(SecretKeyFileTest, SealedValueOpensOnlyIntact) {
    SecretKeyFile key(KeyPath());
    std::string error;
    ASSERT_TRUE(key.Create(error)) << error;
    std::vector<unsigned char> sealed;
    std::vector<unsigned char> again;
    key.Seal("payload", "PLAYER_DATA", sealed);
    key.Seal("payload", "PLAYER_DATA", again);
    EXPECT_NE(sealed, again) << "each seal draws its own nonce";
    // The 7 is the length of "payload"; sealing adds a fixed overhead and no padding.
    ASSERT_EQ(sealed.size(), 7 + SecretKeyFile::OVERHEAD_BYTES);

    std::string opened;
    EXPECT_TRUE(key.Open(sealed, "PLAYER_DATA", opened));
    EXPECT_EQ(opened, "payload");
    EXPECT_FALSE(key.Open(sealed, "OTHER_KEY", opened));
    // One flipped bit is enough, whether in the first byte, just past the nonce or in the last
    // byte.
    for (std::size_t i : {std::size_t{0}, SecretKeyFile::NONCE_BYTES, sealed.size() - 1}) {
        std::vector<unsigned char> flipped = sealed;
        flipped[i] ^= 0x01;
        EXPECT_FALSE(key.Open(flipped, "PLAYER_DATA", opened)) << i;
    }
    for (std::size_t length : {std::size_t{0}, std::size_t{10}, sealed.size() - 1}) {
        EXPECT_FALSE(key.Open(std::span(sealed).first(length), "PLAYER_DATA", opened)) << length;
    }

    SecretKeyFile other(temp_.Path() / "other.key");
    ASSERT_TRUE(other.Create(error)) << error;
    EXPECT_FALSE(other.Open(sealed, "PLAYER_DATA", opened));
}

}  // namespace
