// Bytes that both engines would store as text, and the line of the first
// byte that is not; the forms the server refuses are refused here too.
#include "common/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrano {
namespace {

TEST(Utf8Text, FindsTheLineOfTheFirstByteTheServerWouldRefuse) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t line;
    } cases[] = {
        {"ASCII", "Cafe\nTea\n", 0},
        {"two, three and four bytes", "Caf\xc3\xa9 \xe2\x82\xb9 \xf0\x9f\x98\x80", 0},
        {"Latin-1 on line 2", "Cafe\nCaf\xe9\n", 2},
        {"sequence cut by the end", "ok\n\xe2\x82", 2},
        {"overlong slash", "\xc0\xaf", 1},
        {"overlong three-byte form", "\xe0\x80\xaf", 1},
        {"surrogate half", "a\n\n\xed\xa0\x80", 3},
        {"past U+10FFFF", "\xf4\x90\x80\x80", 1},
        {"lone continuation byte", "\x80", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstLineNotUtf8(c.bytes), c.line);
        EXPECT_EQ(IsUtf8(c.bytes), c.line == 0);
    }
}

}  // namespace
}  // namespace veltrano
