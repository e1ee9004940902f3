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
    EXPECT_TRUE(EndsWithNoCase("INV/0007/a", "/A"));
    EXPECT_FALSE(EndsWithNoCase("A", "/A"));
    EXPECT_EQ(ToUpperAscii("data source=x\xc3\xa9"), "DATA SOURCE=X\xc3\xa9");
    EXPECT_EQ(ToLowerAscii("Data Source=X[@]"), "data source=x[@]");
}

TEST(AsciiText, NoCaseOrderFoldsToLowerThenComparesBytes) {
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"abc", "ABC", 0}, {"ab", "ABC", -1}, {"b", "A", 1},
        {"_", "a", -1},  // '_' sorts below the letters once they are folded to lower case
        {"Z", "_", 1},   {"\xc3\xa9", "z", 1},  // bytes beyond ASCII compare unsigned
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(CompareNoCase(c.a, c.b), c.order);
        EXPECT_EQ(CompareNoCase(c.b, c.a), -c.order);
    }
}

TEST(AsciiText, BytesBeyondAsciiAreNeitherLettersNorBlanks) {
    // What a Latin-1 locale calls a letter (0xE9), a blank (0xA0, 0x85) or a
    // digit of another script is data here, and never folds.
    for (const char c : {'\xe9', '\xc9', '\xa0', '\x85', '\xb2'}) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c)));
        EXPECT_FALSE(IsAsciiAlpha(c) || IsAsciiDigit(c) || IsAsciiAlnum(c) || IsAsciiSpace(c));
        EXPECT_EQ(AsciiUpper(c), c);
        EXPECT_EQ(AsciiLower(c), c);
    }
    EXPECT_TRUE(IsAsciiSpace('\v') && IsAsciiSpace('\f') && IsAsciiSpace('\r') && IsAsciiSpace(' '));
    EXPECT_FALSE(IsAsciiSpace('\x1c') || IsAsciiAlpha('@') || IsAsciiAlpha('[') || IsAsciiAlpha('`') ||
                 IsAsciiAlpha('{') || IsAsciiDigit('/') || IsAsciiDigit(':'));
}

}  // namespace
}  // namespace veltrano
