#include "platform/db/Dialect.h"

#include <gtest/gtest.h>

namespace veltrano {
namespace {

TEST(DialectTest, FixedTextByKind) {
    const Dialect file(DbKind::File), server(DbKind::Server);
    EXPECT_EQ(file.PostingTable(), "Transaction");
    EXPECT_EQ(server.PostingTable(), "Txn");
    EXPECT_EQ(file.DateLiteral(SqlDate::Ymd(2024, 3, 31)), "'2024-03-31'");
    EXPECT_EQ(server.DateLiteral(SqlDate::Ymd(2024, 3, 31)), "DATE '2024-03-31'");
    EXPECT_EQ(server.LikeCondition("\"Name\""), "CAST(\"Name\" AS TEXT) ILIKE ? ESCAPE '\\'");
    EXPECT_EQ(Dialect::QuoteIdentifier("OtherCharges "), "\"OtherCharges \"");
    EXPECT_EQ(Dialect::QuoteIdentifier("a\"b"), "\"a\"\"b\"");
    // Each part quoted alone: a dot inside a name stays in it.
    EXPECT_EQ(Dialect::QuoteColumn("l", "Qty.Left"), "\"l\".\"Qty.Left\"");
}

TEST(DialectTest, LikePatternsKeepUserTextLiteral) {
    struct Case {
        std::string made;
        const char* expected;
    } cases[] = {
        {Dialect::LikePattern("AB*"), "AB%"},
        {Dialect::LikePattern("?B*"), "_B%"},
        {Dialect::LikePattern("50%_*"), "50\\%\\_%"},
        {Dialect::LikeContains("a*b%c_d\\e"), "%a*b\\%c\\_d\\\\e%"},
        {Dialect::LikeStartsWith("x_"), "x\\_%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.made, c.expected);
    }
}

}  // namespace
}  // namespace veltrano
