#include "common/Error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace veltrano {
namespace {

// A failure passing through two members reads outermost first, one location a
// line, then the engine's description; the source stays the engine's.
TEST(ErrorChain, TwoMembersReadOutermostFirstByteForByte) {
    const Error engine(-2147217900, "Microsoft JET Database Engine", "Syntax error in FROM clause.");
    Error caught(0, "", "");
    try {
        WithLocation("Data Acces:daMstGroup. Function: GetMaxGroupId .", [&] {
            return WithLocation("Data Acces:daReadAll . Function: GetMaxGroupID  .", [&]() -> int {
                throw engine;
            });
        });
    } catch (const Error& e) {
        caught = e;
    }
    EXPECT_EQ(caught.Number(), kDataAccessError);
    EXPECT_EQ(caught.Source(), "Microsoft JET Database Engine");
    EXPECT_EQ(caught.Description(),
              "Data Acces:daMstGroup. Function: GetMaxGroupId .\r\n"
              "Data Acces:daReadAll . Function: GetMaxGroupID  .\r\n"
              "Syntax error in FROM clause.");
}

TEST(ErrorChain, LocationTextsOfFunctionsAndProperties) {
    EXPECT_EQ(FunctionLocation("daMstFY", "InsertRecords"), "Data Acces:daMstFY. Function: InsertRecords.");
    EXPECT_EQ(PropertyLocation("daPar", "Let CompName"), "Data Acces:daPar. Property: Let CompName.");
}

TEST(ErrorChain, ForeignExceptionBecomesUnexpectedErrorInsideTheChain) {
    try {
        WithLocation("Data Acces:daReadAll . Function: GetMaxId.", []() -> int { throw std::runtime_error("boom"); });
        FAIL() << "no error raised";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kDataAccessError);
        EXPECT_EQ(e.Source(), kUnexpectedSource);
        EXPECT_EQ(e.Description(), "Data Acces:daReadAll . Function: GetMaxId.\r\nboom");
    }
}

TEST(ErrorChain, ResultPassesThroughWhenNothingFails) {
    EXPECT_EQ(WithLocation("x", [] { return 42; }), 42);
}

}  // namespace
}  // namespace veltrano
