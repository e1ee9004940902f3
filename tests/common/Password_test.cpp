#include "common/Password.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace veltrano {
namespace {

TEST(Password, RightPasswordVerifiesAndNothingElseDoes) {
    const std::string hash = HashPassword("s3cret pass");
    EXPECT_TRUE(VerifyPassword(hash, "s3cret pass"));
    for (const char* wrong : {"s3cret pas", "S3cret pass", "s3cret pass ", ""}) {
        SCOPED_TRACE(wrong);
        EXPECT_FALSE(VerifyPassword(hash, wrong));
    }
}

TEST(Password, HashIsSaltedAndNeverHoldsThePassword) {
    const std::string a = HashPassword("ledger2007");
    const std::string b = HashPassword("ledger2007");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find("ledger2007"), std::string::npos);
    EXPECT_EQ(a.rfind("$argon2id-sha256$", 0), 0u);
    EXPECT_TRUE(VerifyPassword(b, "ledger2007"));
}

TEST(Password, MalformedHashNeverVerifies) {
    const std::string good = HashPassword("pw");
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string out = good;
        out.replace(out.find(from), from.size(), to);
        return out;
    };
    const std::string cases[] = {
        "",
        replaced("m=8,", "m=99999999999999999999,"),  // a cost past any integer
        replaced("m=8,", "m=4194304,"),               // four GiB a reader would have to give
        replaced("t=1,", "t=0,"),
        replaced("p=1$", "p=2$"),
        good.substr(0, good.size() - 1) + "g",       // not a hex digit
        good + "00",                                 // a digest too long
        "pw",                                    // a password stored in clear
        good.substr(0, good.size() - 4),         // truncated
        good + std::string(1, '\0') + "extra",   // embedded NUL
        std::string(1000, 'a'),                  // longer than any hash
    };
    for (const auto& hash : cases) {
        SCOPED_TRACE(hash.size());
        EXPECT_FALSE(VerifyPassword(hash, "pw"));
    }
}

// The stand-in check for an unknown user refuses everything, even the text
// its own hash was made from.
TEST(Password, UnknownUserNeverVerifies) {
    for (const char* typed : {"", "pw", "\x01 no such user \x01"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(VerifyForUnknownUser(typed));
    }
}

// Every test program hashes with the minimum limits (a seam); this case puts
// the program's own limits back and checks they are the interactive ones.
TEST(Password, ProgramsHashWithTheInteractiveLimitsAndEitherHashVerifies) {
    const std::string quick = HashPassword("ledger2007");
    EXPECT_EQ(quick.rfind("$argon2id-sha256$v=19$m=8,t=1,p=1$", 0), 0u) << quick;

    UseMinimumPasswordLimitsForTests(false);
    const std::string real = HashPassword("ledger2007");
    // The hash text carries its limits, so one made under the test seam still
    // verifies with the real limits in force.
    const bool quickVerifies = VerifyPassword(quick, "ledger2007");
    const bool quickRefusesWrong = !VerifyPassword(quick, "ledger2008");
    UseMinimumPasswordLimitsForTests(true);

    // 64 MiB and two passes: libsodium's interactive limits.
    EXPECT_EQ(real.rfind("$argon2id-sha256$v=19$m=65536,t=2,p=1$", 0), 0u) << real;
    EXPECT_TRUE(VerifyPassword(real, "ledger2007"));
    EXPECT_TRUE(quickVerifies);
    EXPECT_TRUE(quickRefusesWrong);
}

// Hashes stored before the present form (libsodium's own text) still verify,
// but prove nothing: their text holds what a proof would be.
TEST(Password, OlderHashesVerifyButGiveNoProof) {
    const std::string older = "$argon2id$v=19$m=8,t=1,p=1$Or6TWRS2LQbS8UmscruQpw$kT89/DnUqzYGlA4luke9byOIupKBk63jgJJT0SwaaO8";
    EXPECT_TRUE(VerifyPassword(older, "ledger2007"));
    EXPECT_FALSE(VerifyPassword(older, "ledger2008"));
    EXPECT_FALSE(PasswordProof(older, "ledger2007"));
}

// The proof comes only from the right password, is the same each time for
// one stored hash, and is nowhere in the stored text.
TEST(Password, ProofNeedsThePasswordAndIsNotInTheHash) {
    const std::string hash = HashPassword("ledger2007");
    const std::optional<std::string> proof = PasswordProof(hash, "ledger2007");
    ASSERT_TRUE(proof);
    EXPECT_EQ(proof->size(), 64u);
    EXPECT_EQ(proof->find_first_not_of("0123456789abcdef"), std::string::npos) << *proof;
    EXPECT_EQ(PasswordProof(hash, "ledger2007"), proof);
    EXPECT_EQ(hash.find(*proof), std::string::npos);
    EXPECT_NE(PasswordProof(HashPassword("ledger2007"), "ledger2007"), proof);  // a salt of its own
    for (const char* wrong : {"ledger2008", "", "Ledger2007"}) {
        SCOPED_TRACE(wrong);
        EXPECT_FALSE(PasswordProof(hash, wrong));
    }
}

TEST(Password, EmptyPasswordHashesAndVerifiesOnlyItself) {
    const std::string hash = HashPassword("");
    EXPECT_TRUE(VerifyPassword(hash, ""));
    EXPECT_FALSE(VerifyPassword(hash, " "));
}

}  // namespace
}  // namespace veltrano
