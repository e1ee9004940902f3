// The lookup's statement builder without a database: requests it refuses,
// and names from code that stay single quoted identifiers whatever they hold.
#include "controls/LookupRequest.h"

#include <gtest/gtest.h>

#include "common/Error.h"

namespace veltrano {
namespace {

LookupRequest OneColumn() {
    LookupRequest r;
    r.table = "Item";
    r.columns = {{"", "Code", "", "Code", 900, false}};
    return r;
}

TEST(LookupRequest, IncompleteRequestsAreRefused) {
    struct Case {
        const char* why;
        LookupRequest request;
        int searchColumn;
    };
    LookupRequest noTable = OneColumn();
    noTable.table.clear();
    LookupRequest noColumns = OneColumn();
    noColumns.columns.clear();
    LookupRequest unnamedField = OneColumn();
    unnamedField.where.push_back({"", "", LookupOp::Eq, 1});
    const Case cases[] = {
        {"no table", noTable, 0},
        {"no columns", noColumns, 0},
        {"search column past the end", OneColumn(), 1},
        {"condition without a field", unnamedField, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            BuildLookupQuery(c.request, DbKind::File, c.searchColumn, "");
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), kErrInvalidArgument);
        }
    }
}

TEST(LookupRequest, NamesAreQuotedAndValuesBound) {
    LookupRequest r = OneColumn();
    r.table = "Item\"; DROP TABLE x; --";
    r.where.push_back({"", "Grp", LookupOp::Eq, "FRUIT' OR 1=1"});
    const LookupQuery q = BuildLookupQuery(r, DbKind::Server, 0, "50%");
    EXPECT_EQ(q.sql,
              "SELECT \"Code\" FROM \"Item\"\"; DROP TABLE x; --\" WHERE \"Grp\" = ? AND "
              "CAST(\"Code\" AS text) ILIKE ? ESCAPE '\\' ORDER BY \"Code\"");
    ASSERT_EQ(q.params.size(), 2u);
    EXPECT_EQ(q.params[0], Value("FRUIT' OR 1=1"));
    EXPECT_EQ(q.params[1], Value("%50\\%%"));
}

}  // namespace
}  // namespace veltrano
