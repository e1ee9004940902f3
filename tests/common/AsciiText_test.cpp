#include "common/AsciiText.h"

#include <string>

#include <gtest/gtest.h>

namespace veltrano {
namespace {

TEST(AsciiText, OnlyAsciiLettersFold) {
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"Fixed", "fIXED", true}, {"", "", true},          {"a-1_z", "A-1_Z", true}, {"Fixed", "Fixe", false},
        {"[", "{", false},        {"@", "`", false},       {"\xc3\xa9", "\xc3\x89", false},  // é / É: bytes as they are
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.equal);
        EXPECT_EQ(EqualsNoCase(c.b, c.a), c.equal);
    }
    EXPECT_TRUE(StartsWithNoCase("g2007A1", "G2007"));
    EXPECT_TRUE(StartsWithNoCase("G2007", ""));
    EXPECT_FALSE(StartsWithNoCase("G200", "G2007"));
}

}  // namespace
}  // namespace veltrano
