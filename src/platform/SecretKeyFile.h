#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The 32-byte secret that seals stored values, and the file that keeps it. The key never leaves this
// object: values are sealed and opened here (XChaCha20-Poly1305 IETF, a fresh random nonce per seal).
class SecretKeyFile {
public:
    static constexpr std::size_t KEY_BYTES = 32;
    static constexpr std::size_t NONCE_BYTES = 24;
    static constexpr std::size_t TAG_BYTES = 16;
    static constexpr std::size_t OVERHEAD_BYTES = NONCE_BYTES + TAG_BYTES;
    static constexpr const char* DEFAULT_FILE_NAME = "morvane.key";

    explicit SecretKeyFile(std::filesystem::path path) : path_(std::move(path)) {}
    ~SecretKeyFile();
    SecretKeyFile(const SecretKeyFile&) = delete;
    SecretKeyFile& operator=(const SecretKeyFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    bool Exists() const;
    // Errors name the file: unreadable, a symbolic link, not a regular file, or not exactly KEY_BYTES long.
    // A key file others may read is made private (0600) first.
    bool Load(std::string& error);
    // Writes a fresh key with mode 0600 under a temporary name and links it into place, so the file is
    // never visible half written or to others, and an existing file is never replaced: when another
    // process got there first, its key is loaded instead.
    bool Create(std::string& error);

    // sealed = nonce || ciphertext || tag; its storage is reused between calls.
    void Seal(std::string_view plaintext, std::string_view associatedData,
              std::vector<unsigned char>& sealed) const;
    // False when the blob was altered, cut short, sealed under other associated data or with another key.
    bool Open(std::span<const unsigned char> sealed, std::string_view associatedData,
              std::string& plaintext) const;

private:
    std::filesystem::path path_;
    std::array<unsigned char, KEY_BYTES> key_{};
};
