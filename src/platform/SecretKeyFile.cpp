/*
 * Creates or loads a 32-byte key file and uses the key to encrypt and authenticate small values.
 * Load or Create must succeed before Seal or Open, which do not check that a key is present. Both
 * start libsodium first and fill key_, which the destructor wipes. Seal produces a self-contained
 * blob that Open takes apart again, given the same associated data.
 */
#include "platform/SecretKeyFile.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/PrivateFile.h"

// The header spells these sizes out as plain numbers; a mismatch with libsodium's own stops the
// build here.
static_assert(SecretKeyFile::KEY_BYTES == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
static_assert(SecretKeyFile::NONCE_BYTES == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(SecretKeyFile::TAG_BYTES == crypto_aead_xchacha20poly1305_ietf_ABYTES);

namespace {

// sodium_init is itself idempotent and thread-safe; the static keeps its answer.
bool InitialiseSodium(std::string& error) {
    // sodium_init returns 0 the first time, 1 when it was already initialised and -1 on failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready) error = "the cryptography library (libsodium) could not be initialised";
    return ready;
}

// Reads errno, so it must run before any call that could change it; Create saves and restores
// errno for this reason.
std::string SystemError(std::string_view what, const std::filesystem::path& path) {
    return fmt::format("{} {}: {}", what, path.string(), std::strerror(errno));
}

// write may take only part of the data: if 20 of 32 bytes go out, the loop continues with the
// remaining 12. An interrupted call is retried.
bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, unsigned char* data, std::size_t size) {
    while (size > 0) {
        ssize_t got = read(fd, data, size);
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ended before `size` bytes arrived, which counts as a failure.
        if (got <= 0) return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// Makes the new directory entry survive a power cut; a failure here loses nothing already stored.
void SyncDirectory(const std::filesystem::path& directory) {
    // A bare file name has an empty parent path, which stands for the current directory.
    int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

SecretKeyFile::~SecretKeyFile() {
    // Unlike a plain memset on a dying object, sodium_memzero is not optimised away.
    sodium_memzero(key_.data(), key_.size());
}

// lstat does not follow links, so even a dangling symbolic link counts as existing.
bool SecretKeyFile::Exists() const {
    struct stat info {};
    return lstat(path_.c_str(), &info) == 0;
}

// Checks the size before reading, so a file of the wrong length leaves key_ unchanged. Every path
// after a successful open reaches the single close.
bool SecretKeyFile::Load(std::string& error) {
    if (!InitialiseSodium(error)) return false;
    int fd = PrivateFile::Open(path_, O_RDONLY, "the key file", error);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = fstat(fd, &info) == 0;
    if (!ok) {
        error = SystemError("cannot read the key file", path_);
    } else if (info.st_size != static_cast<off_t>(KEY_BYTES)) {
        error = fmt::format("the key file {} holds {} bytes; a key is exactly {} bytes", path_.string(),
                            info.st_size, KEY_BYTES);
        ok = false;
    } else if (!ReadAll(fd, key_.data(), key_.size())) {
        error = SystemError("cannot read the key file", path_);
        ok = false;
    }
    close(fd);
    return ok;
}

bool SecretKeyFile::Create(std::string& error) {
    if (!InitialiseSodium(error)) return false;
    // The temporary file sits beside the final one because link cannot cross file systems.
    std::string temporary = path_.string() + ".XXXXXX";
    // mkostemp opens with O_EXCL and mode 0600; fchmod makes the mode exact whatever the umask.
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = SystemError("cannot create the key file", path_);
        return false;
    }
    randombytes_buf(key_.data(), key_.size());
    // The data is synced before the file gets its final name, so that name never leads to a partly
    // stored key.
    bool written =
        fchmod(fd, PrivateFile::MODE) == 0 && WriteAll(fd, key_.data(), key_.size()) && fsync(fd) == 0;
    // close and unlink may change errno, so the first failure is kept for the message. A failing
    // close is reported only when everything before it worked.
    int writeError = errno;
    if (close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        errno = writeError;
        error = SystemError("cannot write the key file", temporary);
        unlink(temporary.c_str());
        return false;
    }
    // link, unlike rename, refuses to replace an existing file.
    int linked = link(temporary.c_str(), path_.c_str());
    int linkError = errno;
    // Removing the temporary name leaves the data in place when the link succeeded, since path_
    // now refers to the same file.
    unlink(temporary.c_str());
    if (linked != 0) {
        // Another process created the file first; Load replaces the key generated here with the
        // stored one.
        if (linkError == EEXIST) return Load(error);
        errno = linkError;
        error = SystemError("cannot create the key file", path_);
        return false;
    }
    SyncDirectory(path_.parent_path());
    return true;
}

void SecretKeyFile::Seal(std::string_view plaintext, std::string_view associatedData,
                         std::vector<unsigned char>& sealed) const {
    // Ten bytes of text give 24 + 10 + 16 = 50 bytes.
    sealed.resize(NONCE_BYTES + plaintext.size() + TAG_BYTES);
    // Nonces only have to be unique and unpredictable; they never take part in game play.
    randombytes_buf(sealed.data(), NONCE_BYTES);
    // The nonce stays readable at the front, as Open needs it. The associated data is
    // authenticated but not stored, so the caller must supply it again when opening.
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        sealed.data() + NONCE_BYTES, nullptr, reinterpret_cast<const unsigned char*>(plaintext.data()),
        plaintext.size(), reinterpret_cast<const unsigned char*>(associatedData.data()),
        associatedData.size(), nullptr, sealed.data(), key_.data());
}

bool SecretKeyFile::Open(std::span<const unsigned char> sealed, std::string_view associatedData,
                         std::string& plaintext) const {
    // Keeps the subtraction below from wrapping around. A blob of exactly 40 bytes is valid and
    // holds an empty text.
    if (sealed.size() < OVERHEAD_BYTES) return false;
    plaintext.resize(sealed.size() - OVERHEAD_BYTES);
    // The text may be used only when this returns true; by then `plaintext` has been resized
    // either way.
    return crypto_aead_xchacha20poly1305_ietf_decrypt(
               reinterpret_cast<unsigned char*>(plaintext.data()), nullptr, nullptr,
               sealed.data() + NONCE_BYTES, sealed.size() - NONCE_BYTES,
               reinterpret_cast<const unsigned char*>(associatedData.data()), associatedData.size(),
               sealed.data(), key_.data()) == 0;
}
