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

TEST(Password, EmptyPasswordHashesAndVerifiesOnlyItself) {
    const std::string hash = HashPassword("");
    EXPECT_TRUE(VerifyPassword(hash, ""));
    EXPECT_FALSE(VerifyPassword(hash, " "));
}

}  // namespace
}  // namespace veltrano
