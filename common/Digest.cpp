/*
 * Computes SHA-256 through libsodium, over pieces handed in one by one or over a file read in
 * blocks of 1 MiB, and spells the result in hex. The hash state sits in the object's raw byte
 * buffer, which each step casts back to libsodium's type. The order is therefore fixed: construct,
 * add any number of times, finish once.
 */
#include "common/Digest.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace veltrano {

static_assert(sizeof(crypto_hash_sha256_state) <= 128, "the digest's state fits its buffer");

ContentDigest::ContentDigest() {
    crypto_hash_sha256_init(reinterpret_cast<crypto_hash_sha256_state*>(state_.data()));
}

void ContentDigest::Add(const char* data, std::size_t size) {
    crypto_hash_sha256_update(reinterpret_cast<crypto_hash_sha256_state*>(state_.data()),
                              reinterpret_cast<const unsigned char*>(data), size);
}

std::string ContentDigest::Hex() {
    unsigned char out[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(reinterpret_cast<crypto_hash_sha256_state*>(state_.data()), out);
    return LowerHex(out, sizeof out);
}

std::string LowerHex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High four bits first, so the byte 0x3F gives "3f".
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

std::optional<std::string> FileDigest(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    ContentDigest digest;
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        // A signal that interrupts the read before any byte arrived is no failure, so the read is
        // repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        // End of file; an empty file gets here at once and yields the digest of no bytes, not an
        // empty optional.
        if (n == 0) break;
        digest.Add(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return digest.Hex();
}

}  // namespace veltrano
