#include "common/Password.h"

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <optional>

#include "common/Digest.h"
#include "common/Error.h"

namespace veltrano {

namespace {

// sodium_init is safe to call from several threads; the static keeps its
// answer so that later calls cost nothing.
void EnsureSodium() {
    static const int started = sodium_init();
    if (started < 0) {
        throw Error(kErrCannotProceed, kUnexpectedSource, "The password library could not be started.");
    }
}

std::atomic<bool> minimumLimits{false};

}  // namespace

void UseMinimumPasswordLimitsForTests(bool on) { minimumLimits = on; }

namespace {

// The stored form keeps Argon2id's salt and limits but, in place of its
// output, the SHA-256 of that output. Whoever reads the stored text thus
// learns nothing that proves the password; the output itself is the proof,
// and a server can check it with nothing but SHA-256 (PasswordProof).
constexpr std::string_view kProvableStart = "$argon2id-sha256$v=19$m=";
constexpr std::size_t kTagBytes = 32;
constexpr std::size_t kSaltBytes = crypto_pwhash_SALTBYTES;
// Bounds a stored text may name; beyond them it is malformed, not a cost to pay.
constexpr unsigned long long kMostOps = 64;
constexpr std::size_t kMostKiB = 1024 * 1024;

struct ProvableHash {
    unsigned long long ops = 0;
    std::size_t memoryKiB = 0;
    unsigned char salt[kSaltBytes] = {};
    unsigned char verifier[crypto_hash_sha256_BYTES] = {};
};

std::string Hex(const unsigned char* bytes, std::size_t size) { return LowerHex(bytes, size); }

bool FromHex(std::string_view text, unsigned char* out, std::size_t size) {
    if (text.size() != size * 2) return false;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < size; ++i) {
        const int high = digit(text[2 * i]), low = digit(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        out[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return true;
}

// Reads `text` up to `end` as a decimal in [least, most]; moves past it.
template <typename Number>
bool TakeNumber(std::string_view& text, char end, Number least, Number most, Number& out) {
    const std::size_t stop = text.find(end);
    if (stop == std::string_view::npos || stop == 0) return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + stop, out);
    if (ec != std::errc() || ptr != text.data() + stop || out < least || out > most) return false;
    text.remove_prefix(stop + 1);
    return true;
}

std::optional<ProvableHash> ParseProvable(std::string_view text) {
    if (text.substr(0, kProvableStart.size()) != kProvableStart) return std::nullopt;
    text.remove_prefix(kProvableStart.size());
    ProvableHash h;
    const std::size_t leastKiB = crypto_pwhash_MEMLIMIT_MIN / 1024;
    if (!TakeNumber(text, ',', leastKiB, kMostKiB, h.memoryKiB)) return std::nullopt;
    if (text.substr(0, 2) != "t=") return std::nullopt;
    text.remove_prefix(2);
    if (!TakeNumber<unsigned long long>(text, ',', crypto_pwhash_OPSLIMIT_MIN, kMostOps, h.ops)) return std::nullopt;
    if (text.substr(0, 4) != "p=1$") return std::nullopt;
    text.remove_prefix(4);
    if (!FromHex(text.substr(0, kSaltBytes * 2), h.salt, kSaltBytes)) return std::nullopt;
    text.remove_prefix(std::min(text.size(), kSaltBytes * 2));
    if (text.empty() || text.front() != '$') return std::nullopt;
    text.remove_prefix(1);
    if (!FromHex(text, h.verifier, sizeof h.verifier)) return std::nullopt;
    return h;
}

// Argon2id's output for `password` under the stored salt and limits.
void Tag(std::string_view password, const ProvableHash& h, unsigned char (&tag)[kTagBytes]) {
    const char* text = password.empty() ? "" : password.data();
    if (crypto_pwhash(tag, kTagBytes, text, password.size(), h.salt, h.ops, h.memoryKiB * 1024,
                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw Error(kErrCannotProceed, kUnexpectedSource, "Out of memory while hashing a password.");
    }
}

std::optional<std::string> ProofIfRight(const ProvableHash& h, std::string_view password) {
    unsigned char tag[kTagBytes];
    Tag(password, h, tag);
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, tag, kTagBytes);
    std::optional<std::string> proof;
    if (sodium_memcmp(digest, h.verifier, sizeof digest) == 0) proof = Hex(tag, kTagBytes);
    sodium_memzero(tag, sizeof tag);
    return proof;
}

}  // namespace

std::string HashPassword(std::string_view password) {
    EnsureSodium();
    const bool minimum = minimumLimits;
    ProvableHash h;
    h.ops = minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    h.memoryKiB = (minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) / 1024;
    randombytes_buf(h.salt, sizeof h.salt);
    unsigned char tag[kTagBytes];
    // The password is handed over in place (pointer and length): no copy of
    // it is made here; the output that would prove it is wiped once digested.
    Tag(password, h, tag);
    crypto_hash_sha256(h.verifier, tag, kTagBytes);
    sodium_memzero(tag, sizeof tag);
    return std::string(kProvableStart) + std::to_string(h.memoryKiB) + ",t=" + std::to_string(h.ops) + ",p=1$" +
           Hex(h.salt, sizeof h.salt) + "$" + Hex(h.verifier, sizeof h.verifier);
}

bool VerifyPassword(std::string_view hash, std::string_view password) {
    EnsureSodium();
    if (const std::optional<ProvableHash> h = ParseProvable(hash)) return ProofIfRight(*h, password).has_value();
    // The library's own text form, as hashes were stored before. It reads the
    // hash as a terminated text: anything that cannot be one (too long, an
    // embedded NUL) is malformed, not a match.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES || hash.find('\0') != std::string_view::npos) {
        return false;
    }
    char stored[crypto_pwhash_STRBYTES] = {};
    hash.copy(stored, hash.size());
    const char* text = password.empty() ? "" : password.data();
    return crypto_pwhash_str_verify(stored, text, password.size()) == 0;
}

std::optional<std::string> PasswordProof(std::string_view hash, std::string_view password) {
    EnsureSodium();
    const std::optional<ProvableHash> h = ParseProvable(hash);
    if (!h) return std::nullopt;
    return ProofIfRight(*h, password);
}

bool VerifyForUnknownUser(std::string_view password) {
    static const std::string nobody = HashPassword("\x01 no such user \x01");
    VerifyPassword(nobody, password);
    return false;
}

}  // namespace veltrano
