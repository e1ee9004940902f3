#include "common/Password.h"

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
    EXPECT_EQ(a.rfind("$argon2id$", 0), 0u);
    EXPECT_TRUE(VerifyPassword(b, "ledger2007"));
}

TEST(Password, MalformedHashNeverVerifies) {
    const std::string good = HashPassword("pw");
    const std::string cases[] = {
        "",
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
    EXPECT_EQ(quick.rfind("$argon2id$v=19$m=8,t=1,p=1$", 0), 0u) << quick;

    UseMinimumPasswordLimitsForTests(false);
    const std::string real = HashPassword("ledger2007");
    // The hash text carries its limits, so one made under the test seam still
    // verifies with the real limits in force.
    const bool quickVerifies = VerifyPassword(quick, "ledger2007");
    const bool quickRefusesWrong = !VerifyPassword(quick, "ledger2008");
    UseMinimumPasswordLimitsForTests(true);

    // 64 MiB and two passes: libsodium's interactive limits.
    EXPECT_EQ(real.rfind("$argon2id$v=19$m=65536,t=2,p=1$", 0), 0u) << real;
    EXPECT_TRUE(VerifyPassword(real, "ledger2007"));
    EXPECT_TRUE(quickVerifies);
    EXPECT_TRUE(quickRefusesWrong);
}

TEST(Password, EmptyPasswordHashesAndVerifiesOnlyItself) {
    const std::string hash = HashPassword("");
    EXPECT_TRUE(VerifyPassword(hash, ""));
    EXPECT_FALSE(VerifyPassword(hash, " "));
}

}  // namespace
}  // namespace veltrano
