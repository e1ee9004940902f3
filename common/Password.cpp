#include "common/Password.h"

#include <sodium.h>

#include <atomic>

#include "common/Error.h"

namespace veltrano {

namespace {

// sodium_init is safe to call from several threads; the static keeps its
// answer so that later calls cost nothing.
void EnsureSodium() {
    static const int started = sodium_init();
    if (started < 0) {
        throw Error(kErrUnexpected, kUnexpectedSource, "The password library could not be started.");
    }
}

std::atomic<bool> minimumLimits{false};

}  // namespace

void UseMinimumPasswordLimitsForTests(bool on) { minimumLimits = on; }

std::string HashPassword(std::string_view password) {
    EnsureSodium();
    const char* text = password.empty() ? "" : password.data();
    char out[crypto_pwhash_STRBYTES];
    // The password is handed over in place (pointer and length): no copy of it
    // is made here, so there is nothing of it to wipe afterwards.
    const bool minimum = minimumLimits;
    const unsigned long long ops = minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const std::size_t memory = minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(out, text, password.size(), ops, memory) != 0) {
        throw Error(kErrUnexpected, kUnexpectedSource, "Out of memory while hashing a password.");
    }
    return std::string(out);
}

bool VerifyPassword(std::string_view hash, std::string_view password) {
    EnsureSodium();
    // The library reads the hash as a terminated text: anything that cannot
    // be one (too long, an embedded NUL) is malformed, not a match.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES || hash.find('\0') != std::string_view::npos) {
        return false;
    }
    char stored[crypto_pwhash_STRBYTES] = {};
    hash.copy(stored, hash.size());
    const char* text = password.empty() ? "" : password.data();
    return crypto_pwhash_str_verify(stored, text, password.size()) == 0;
}

bool VerifyForUnknownUser(std::string_view password) {
    static const std::string nobody = HashPassword("\x01 no such user \x01");
    VerifyPassword(nobody, password);
    return false;
}

}  // namespace veltrano
