// Password hashing: every stored password (users, the system database's own
// password) is kept as a salted slow hash in the text form that carries its
// own algorithm, limits and salt, so a stored value verifies without any
// other setting. A typed password is checked with VerifyPassword, never by
// encoding it and comparing texts.
// Read next: Error.h (what a failure of the hashing library raises).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrano {

// Argon2id (libsodium) with the interactive limits and a fresh salt, so two
// hashes of one password differ. The text keeps the salt, the limits and the
// SHA-256 of Argon2id's output - not the output itself, which is the proof
// of the password (PasswordProof): reading a stored hash does not let anyone
// prove a password, and a database server can check a proof with SHA-256
// alone ("$argon2id-sha256$v=19$m=<KiB>,t=<passes>,p=1$<salt hex>$<digest hex>").
// Raises veltrano::Error when the library cannot start or runs out of memory.
std::string HashPassword(std::string_view password);

// True only when `password` matches `hash` (the form above, or libsodium's
// own crypto_pwhash_str text as older hashes were stored); false for a
// malformed hash. Never raises for a malformed or foreign hash.
bool VerifyPassword(std::string_view hash, std::string_view password);

// For a hash of the form HashPassword makes and the password it was made
// from: Argon2id's output as 64 lower-case hex digits, whose SHA-256 is the
// hash's last field. Nothing for a wrong password or a hash of another form.
std::optional<std::string> PasswordProof(std::string_view hash, std::string_view password);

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
