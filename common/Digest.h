// The SHA-256 of a content read in pieces, and of a file as it stands now:
// to tell that a file read once is the one read again later.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace veltrano {

class ContentDigest {
public:
    ContentDigest();
    void Add(const char* data, std::size_t size);
    // The digest of everything added, as 64 lower-case hex digits; ends the
    // digest (nothing may be added after it).
    std::string Hex();

private:
    alignas(16) std::array<unsigned char, 128> state_{};
};

// `size` bytes as lower-case hex digits, two a byte.
std::string LowerHex(const unsigned char* bytes, std::size_t size);

// The digest of the file's whole content, read without following a link;
// none when it cannot be read.
std::optional<std::string> FileDigest(const std::filesystem::path& file);

}  // namespace veltrano
