// Password hashing: every stored password (users, the system database's own
// password) is kept as a salted slow hash in the text form that carries its
// own algorithm, limits and salt, so a stored value verifies without any
// other setting. A typed password is checked with VerifyPassword, never by
// encoding it and comparing texts.
// Read next: Error.h (what a failure of the hashing library raises).
#pragma once

#include <string>
#include <string_view>

namespace veltrano {

// Argon2id through libsodium's crypto_pwhash_str with the interactive limits.
// Each call draws a fresh salt, so two hashes of one password differ.
// Raises veltrano::Error when the library cannot start or runs out of memory.
std::string HashPassword(std::string_view password);

// True only when `password` matches `hash`; false for a malformed hash.
// Never raises for a malformed or foreign hash.
bool VerifyPassword(std::string_view hash, std::string_view password);

// Costs what checking a stored password costs and always answers false. A
// login that finds no such user checks the typed password here, so the time a
// refusal takes does not tell which user ids exist.
bool VerifyForUnknownUser(std::string_view password);

// For test programs only; the programs never call it. With `on`, HashPassword
// uses libsodium's minimum Argon2id limits instead of the interactive ones,
// so that suites which store many hashes (every system database keeps one)
// stay fast. Hashes made either way verify the same, since the hash text
// carries its limits. Every test program switches it on before main
// (tests/support/MinimumPasswordLimits.cpp); Password_test switches it off to
// check the real limits.
void UseMinimumPasswordLimitsForTests(bool on);

}  // namespace veltrano
