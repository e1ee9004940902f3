// The lookup's statement builder: requests it refuses, names from code that
// stay single quoted identifiers whatever they hold, and on both engines the
// totals, grouping, group conditions, built columns and "no order" giving the
// same rows, with every value (fixed texts of built columns included) bound
// in the order the statement uses it.
#include "controls/LookupRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/Error.h"
#include "platform/db/Recordset.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano {
namespace {

// The smallest request the tests here begin with: one table, one unqualified column and no sort,
// which BuildLookupQuery completes with ORDER BY "Code". Because it is accepted as it stands, a
// refusal after a change comes from that change alone.
LookupRequest OneColumn() {
    LookupRequest r;
    r.table = "Item";
    r.columns = {{"", "Code", "", "Code", 900, false}};
    return r;
}

// Builds a column that shows a total. An empty field suits Count, which then counts rows; with a
// field it counts the values that are not Null. For the VEG rows further down, Count of "" gives 2
// and Count of "Name" gives 1. The alias is required by the builder.
LookupColumn Total(LookupAggregate aggregate, const char* field, const char* alias) {
    LookupColumn c{"", field, alias, "", 0, false};
    c.aggregate = aggregate;
    return c;
}

// Builds a column put together from parts, each a table, a field and a fixed text. The column's
// own field stays empty because a column that has both parts and a field is refused. A part that
// names a field adds that field's text; one without a field adds its fixed text as a bound value.
LookupColumn Built(std::vector<LookupPart> parts, const char* alias) {
    LookupColumn c{"", "", alias, "", 0, false};
    c.parts = std::move(parts);
    return c;
}

// Condition on a total, meant for the group conditions: put among the row conditions it is
// refused, since SQL works out totals after WHERE has picked the rows.
LookupCondition OnTotal(LookupAggregate aggregate, const char* field, LookupOp op, Value value) {
    LookupCondition c{"", field, op, std::move(value)};
    c.aggregate = aggregate;
    return c;
}

// Condition on one of the request's own columns, given by its position from 0. Table and field
// stay empty, so the column's expression, a total or a built text, is what gets compared.
LookupCondition OnColumn(int column, LookupOp op, Value value) {
    LookupCondition c{"", "", op, std::move(value)};
    c.column = column;
    return c;
}

// Each case changes an accepted request so that one rule is broken, and the builder must answer
// with kErrInvalidArgument. No database is needed, because the refusal comes before any statement
// is run.
TEST(LookupRequest, IncompleteRequestsAreRefused) {
    struct Case {
        const char* why;
        std::function<void(LookupRequest&)> change;
        int searchColumn = 0;
    };
    // The search column is 0 unless a case gives its own. The third case gives 1 and leaves the
    // request alone: with a single column, position 1 is already past the end.
    const Case cases[] = {
        {"no table", [](LookupRequest& r) { r.table.clear(); }},
        {"no columns", [](LookupRequest& r) { r.columns.clear(); }},
        {"search column past the end", [](LookupRequest&) {}, 1},
        {"condition without a field", [](LookupRequest& r) { r.where.push_back({"", "", LookupOp::Eq, 1}); }},
        {"list condition without values", [](LookupRequest& r) { r.where.push_back({"", "Grp", LookupOp::In, 1}); }},
        {"total without an alias",
         [](LookupRequest& r) { r.columns.push_back(Total(LookupAggregate::Sum, "Rate", "")); }},
        {"built column without an alias",
         [](LookupRequest& r) { r.columns.push_back(Built({{"", "Name", ""}}, "")); }},
        {"built column that also names a field",
         [](LookupRequest& r) {
             // Built leaves the field empty, so it is set afterwards to get the forbidden mix of
             // parts and field.
             LookupColumn c = Built({{"", "Name", ""}}, "Both");
             c.field = "Grp";
             r.columns.push_back(c);
         }},
        {"part with a table and no field",
         [](LookupRequest& r) { r.columns.push_back(Built({{"Item", "", "x"}}, "Odd")); }},
        {"total in the row conditions",
         [](LookupRequest& r) { r.where.push_back(OnTotal(LookupAggregate::Sum, "Rate", LookupOp::Gt, 1)); }},
        {"group condition without a total",
         [](LookupRequest& r) {
             // Grouping by Code makes the listed column legal, which leaves the missing total as
             // the one reason to refuse.
             r.groupBy = {{"", "Code"}};
             r.having.push_back({"", "Code", LookupOp::Eq, "A"});
         }},
        {"listed column not grouped",
         [](LookupRequest& r) { r.columns.push_back(Total(LookupAggregate::Count, "", "Rows")); }},
        {"built column's field not grouped",
         [](LookupRequest& r) {
             // Code is grouped, so the refusal must come from Name, which appears just inside a
             // part of the built column. The grouping rule has to look into the parts as well as
             // at plain fields.
             r.groupBy = {{"", "Code"}};
             r.columns.push_back(Built({{"", "Name", ""}}, "N"));
         }},
        {"sort field not grouped",
         [](LookupRequest& r) {
             // The listed column is grouped and in order here; the sort field Name is what breaks
             // the grouping rule.
             r.groupBy = {{"", "Code"}};
             r.sortBy = {{"", "Name"}};
         }},
        {"condition on a column past the end", [](LookupRequest& r) { r.where.push_back(OnColumn(3, LookupOp::Eq, 1)); }},
        {"sort column past the end", [](LookupRequest& r) { r.sortColumns = {1}; }},
        {"no order with a sort",
         [](LookupRequest& r) {
             // Asking for no order and for a sort contradict each other, so the builder refuses
             // instead of letting one of them win.
             r.noOrder = true;
             r.sortBy = {{"", "Code"}};
         }},
        {"two sorts",
         [](LookupRequest& r) {
             // A sort by field and a sort by column position are two ways to say the same thing.
             // Giving both is refused even though they name the same column here.
             r.sortBy = {{"", "Code"}};
             r.sortColumns = {0};
         }},
        {"joined total without an alias",
         [](LookupRequest& r) {
             // The total itself has a name, "Drawn"; what is missing is the alias of the join, the
             // value after the extra key pairs.
             LookupJoin j{"Bill", "Code", "Item", "Code"};
             j.total = LookupAggregate::Sum;
             j.totalField = "Qty";
             j.totalAs = "Drawn";
             r.joins.push_back(j);
         }},
        {"joined total on two columns",
         [](LookupRequest& r) {
             // This join does have its alias, "B", so the extra key pair Grp = Grp is what gets it
             // refused: a joined total is taken over a single key column.
             LookupJoin j{"Bill", "Code", "Item", "Code", {{"Grp", "Grp"}}, "B"};
             j.total = LookupAggregate::Sum;
             j.totalField = "Qty";
             j.totalAs = "Drawn";
             r.joins.push_back(j);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh request per case keeps one case's change from causing the next one's refusal.
        LookupRequest r = OneColumn();
        c.change(r);
        try {
            BuildLookupQuery(r, DbKind::File, c.searchColumn, "");
            // Without this line a builder that accepts the request would leave the try block
            // quietly and the case would pass.
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            // The number is compared too, so an Error raised for some other reason does not count
            // as a refusal.
            EXPECT_EQ(e.Number(), kErrInvalidArgument);
        }
    }
}

// Checks the exact text of a join over two key columns and of a list condition, together with the
// order of the bound values.
TEST(LookupRequest, AJoinOnATwoColumnKeyAndAListCondition) {
    LookupRequest r = OneColumn();
    // The first pair of the key is given by the join's own fields and further pairs by the list.
    // In each extra pair the joined table's column comes first: {"B", "GB"} becomes "Grp"."B" =
    // "Item"."GB".
    r.joins = {{"Grp", "A", "Item", "GA", {{"B", "GB"}}}};
    // For In the single value is left Null and the list is used instead. The two values give two
    // question marks, and the Null does not turn up among the parameters.
    LookupCondition in{"Grp", "Kind", LookupOp::In, Value()};
    in.values = {Value(0), Value(4)};
    r.where = {in};
    const LookupQuery q = BuildLookupQuery(r, DbKind::File, 0, "");
    EXPECT_EQ(q.sql,
              "SELECT \"Code\" FROM \"Item\" INNER JOIN \"Grp\" ON \"Grp\".\"A\" = \"Item\".\"GA\" AND "
              "\"Grp\".\"B\" = \"Item\".\"GB\" WHERE \"Grp\".\"Kind\" IN (?, ?) ORDER BY \"Code\"");
    EXPECT_EQ(q.params, (Params{Value(0), Value(4)}));
}

// Finds items whose joined quantities add up to less than the item's own, or that have none to
// add. Both sides come from columns, so nothing is bound.
TEST(LookupRequest, ALeftJoinAndAGroupConditionAgainstAColumnOrNoTotal) {
    LookupRequest r = OneColumn();
    // The last value turns the inner join into a left join, which keeps an item that has no row in
    // Bill.
    r.joins = {{"Bill", "Code", "Item", "Code", {}, "", true}};
    // Item.Qty is grouped along with Code so that the group condition may compare it outside a
    // total.
    r.groupBy = {{"", "Code"}, {"Item", "Qty"}};
    LookupCondition below{"Bill", "Qty", LookupOp::Lt, Value(), LookupAggregate::Sum};
    // With a column to compare against, the right-hand side is that quoted column and not a bound
    // value; the Null given above is left out of the parameters.
    below.against = {"Item", "Qty"};
    // A group without any Bill row has a Null sum, and Null < Qty is never true in SQL. This
    // second alternative is what lets such a group through.
    LookupCondition none{"Bill", "Qty", LookupOp::IsNull, Value(), LookupAggregate::Sum};
    // A condition that holds alternatives needs no field of its own. They are joined with OR
    // inside one pair of brackets, so that further conditions joined with AND could not split
    // them.
    LookupCondition either;
    either.anyOf = {below, none};
    r.having = {either};
    const LookupQuery q = BuildLookupQuery(r, DbKind::File, 0, "");
    EXPECT_EQ(q.sql,
              "SELECT \"Code\" FROM \"Item\" LEFT JOIN \"Bill\" ON \"Bill\".\"Code\" = \"Item\".\"Code\" GROUP BY "
              "\"Code\", \"Item\".\"Qty\" HAVING (SUM(\"Bill\".\"Qty\") < \"Item\".\"Qty\" OR SUM(\"Bill\".\"Qty\") IS NULL)"
              " ORDER BY \"Code\"");
    EXPECT_TRUE(q.params.empty());
}

// Names are written into the statement as quoted identifiers, while values reach it as parameters.
// Both inputs here hold characters that would end a quoted name or a quoted text.
TEST(LookupRequest, NamesAreQuotedAndValuesBound) {
    LookupRequest r = OneColumn();
    // The double quote inside the name is doubled, so the whole text, with its semicolon and
    // dashes, remains one table name.
    r.table = "Item\"; DROP TABLE x; --";
    r.where.push_back({"", "Grp", LookupOp::Eq, "FRUIT' OR 1=1"});
    const LookupQuery q = BuildLookupQuery(r, DbKind::Server, 0, "50%");
    // The server's search uses ILIKE on the column cast to text, which ignores case. The row
    // condition comes before the search condition, and the parameters follow in that order.
    EXPECT_EQ(q.sql,
              "SELECT \"Code\" FROM \"Item\"\"; DROP TABLE x; --\" WHERE \"Grp\" = ? AND "
              "CAST(\"Code\" AS TEXT) ILIKE ? ESCAPE '\\' ORDER BY \"Code\"");
    ASSERT_EQ(q.params.size(), 2u);
    EXPECT_EQ(q.params[0], Value("FRUIT' OR 1=1"));
    // The search text 50% has its percent sign escaped to give 50\%, then gets a % on each side to
    // match anywhere: %50\%%. The ESCAPE clause makes the backslash count.
    EXPECT_EQ(q.params[1], Value("%50\\%%"));
}

// The rows of each request on a real database of each kind.
class LookupRequestRows : public testing::TestWithParam<DbKind> {
protected:
    // Makes a private database for each test, a file or one on the shared PostgreSQL cluster, with
    // the same table and rows so that one list of expected rows serves both engines.
    void SetUp() override {
        const bool file = GetParam() == DbKind::File;
        if (file) {
            // mkdtemp writes the chosen name over the X characters, so this has to be a writable
            // array and not a pointer to a literal.
            char pattern[] = "/tmp/veltrano-lkq-XXXXXX";
            // The assertion leaves SetUp before folder_ is filled. TearDown still runs then, and
            // its test for an empty folder_ keeps it from removing anything.
            ASSERT_NE(mkdtemp(pattern), nullptr);
            folder_ = pattern;
            Connection::CreateFileDatabase(folder_ + "/lookup.db");
            db.SetConnectionString("Provider=Veltrano.File;Data Source=" + folder_ + "/lookup.db");
        } else {
            dbName_ = test::SharedPgCluster().UniqueName("ctlrequest");
            db.SetConnectionString(test::SharedPgCluster().CreateDatabase(dbName_));
        }
        db.Open();
        // Both types compare text without regard to case, which the expected rows rely on: the
        // prefix "f" has to find FRUIT on either engine.
        const std::string text = file ? "TEXT COLLATE NOCASE" : "citext";
        db.ExecuteScript("CREATE TABLE \"Item\" (\"Code\" " + text + " PRIMARY KEY, \"Name\" " + text +
                         ", \"Grp\" " + text + ", \"Rate\" " + (file ? "REAL" : "double precision") + ")");
        // C001 has no name, to show how Null is handled in counts, built texts and blank tests;
        // other names hold a quote or a percent sign. The rates add up to 27.5 for FRUIT, 7 for
        // VEG and 1 for HERB.
        const Value rows[][4] = {
            {"A001", "Apple", "FRUIT", 10.0}, {"A002", "Apricot", "FRUIT", 12.5}, {"B001", "Banana's", "FRUIT", 5.0},
            {"C001", Value(), "VEG", 4.0},    {"C002", "Carrot 50%", "VEG", 3.0}, {"D001", "Dill", "HERB", 1.0},
        };
        for (const auto& r : rows) db.Execute("INSERT INTO \"Item\" VALUES (?, ?, ?, ?)", {r[0], r[1], r[2], r[3]});
    }

    // The connection is closed first: PostgreSQL refuses an ordinary DROP DATABASE while a session
    // is still connected to it.
    void TearDown() override {
        db.Close();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
        if (!dbName_.empty()) test::SharedPgCluster().DropDatabase(dbName_);
    }

    // Each row as its cells joined by '|', Null as "-".
    std::vector<std::string> Rows(const LookupRequest& r, int searchColumn, std::string_view search) {
        // The engine under test is passed on, so the statement's text may differ between the two
        // while the rows must not.
        const LookupQuery q = BuildLookupQuery(r, GetParam(), searchColumn, search);
        std::vector<std::string> out;
        for (Recordset rs = db.Query(q.sql, q.params); !rs.Eof(); rs.MoveNext()) {
            std::string line;
            for (int c = 0; c < rs.FieldCount(); ++c) line += (c ? "|" : "") + rs.Field(c).TextOr("-");
            out.push_back(line);
        }
        return out;
    }

    Connection db;

private:
    // SetUp fills one of these according to the engine, and TearDown cleans up whichever is not
    // empty.
    std::string folder_, dbName_;
};

// Each case gives a change to the one-column request, the search to make and the rows that must
// come back, in order. The rows are the same for both engines.
TEST_P(LookupRequestRows, TotalsGroupsAndBuiltColumns) {
    struct Case {
        const char* what;
        std::function<void(LookupRequest&)> build;
        int searchColumn;
        const char* search;
        std::vector<std::string> rows;
    };
    // Replaces the column Code instead of adding to it, since Code is not grouped here and would
    // be refused beside a total.
    auto grouped = [](LookupRequest& r) {
        r.columns = {{"", "Grp", "", "", 0, false}};
        r.groupBy = {{"", "Grp"}};
    };
    const Case cases[] = {
        {"sum, count, min and max per group",
         [&](LookupRequest& r) {
             grouped(r);
             // FRUIT shows the sum: 10 + 12.5 + 5 = 27.5, over 3 rows, from code A001 to the name
             // Banana's.
             r.columns.push_back(Total(LookupAggregate::Sum, "Rate", "Total"));
             r.columns.push_back(Total(LookupAggregate::Count, "", "Rows"));
             r.columns.push_back(Total(LookupAggregate::Min, "Code", "First"));
             r.columns.push_back(Total(LookupAggregate::Max, "Name", "Last"));
         },
         0, "", {"FRUIT|27.5|3|A001|Banana's", "HERB|1|1|D001|Dill", "VEG|7|2|C001|Carrot 50%"}},
        {"count of a field skips Nulls; a total search narrows groups",
         [&](LookupRequest& r) {
             grouped(r);
             // The groups count 3, 1 and 1 names, VEG losing the row whose name is Null. The
             // search for "1" is made in this total, so it drops whole groups: FRUIT with 3 goes,
             // HERB and VEG stay.
             r.columns.push_back(Total(LookupAggregate::Count, "Name", "Named"));
             r.sortColumns = {0};
         },
         1, "1", {"HERB|1", "VEG|1"}},
        {"group conditions on totals, values bound",
         [&](LookupRequest& r) {
             grouped(r);
             r.columns.push_back(Total(LookupAggregate::Sum, "Rate", "Total"));
             // The counts are 3 for FRUIT, 2 for VEG and 1 for HERB, so the first condition drops
             // HERB. The second drops FRUIT, as 27.5 is not below 20, which leaves VEG with 7.
             r.having = {OnTotal(LookupAggregate::Count, "", LookupOp::Ge, 2),
                         OnTotal(LookupAggregate::Sum, "Rate", LookupOp::Lt, 20.0)};
         },
         0, "", {"VEG|7"}},
        {"group condition by the total's column; ordered by the total",
         [&](LookupRequest& r) {
             grouped(r);
             r.columns.push_back(Total(LookupAggregate::Sum, "Rate", "Total"));
             // Column 1 is the sum, so this compares the total without naming it again. HERB's
             // total is exactly 1 and fails the strict comparison; the others come in ascending
             // order, 7 before 27.5.
             r.having = {OnColumn(1, LookupOp::Gt, 1.0)};
             r.sortColumns = {1};
         },
         0, "", {"VEG|7", "FRUIT|27.5"}},
        {"built name: fixed texts bound before the row conditions, Null adds nothing",
         [](LookupRequest& r) {
             // C001 has no name, and in SQL joining a text to Null gives Null. The expected "C001
             // - " shows that the missing part counts as empty text instead of wiping out the
             // label.
             r.columns.push_back(Built({{"", "Code", ""}, {"", "", " - "}, {"", "Name", ""}}, "Label"));
             r.where = {{"", "Grp", LookupOp::Eq, "VEG"}};
         },
         1, "", {"C001|C001 - ", "C002|C002 - Carrot 50%"}},
        {"search in a built column: quotes and % match themselves",
         [](LookupRequest& r) {
             // The fixed text ends up in each row's label, yet the search 50%') OR fits just the
             // one whose name ends in 50%. Were the percent sign a wildcard or the quote part of
             // the SQL, the result would differ.
             r.columns.push_back(Built({{"", "Name", ""}, {"", "", "') OR 1=1 --"}}, "Odd"));
         },
         1, "50%') OR", {"C002|Carrot 50%') OR 1=1 --"}},
        {"condition on a built column, distinct, sorted by it",
         [](LookupRequest& r) {
             r.columns = {Built({{"", "Grp", ""}, {"", "", "/"}}, "G")};
             // All three FRUIT rows have a rate above 4 and give the same text FRUIT/, so distinct
             // leaves one row. VEG's highest rate is exactly 4, which is not above it.
             r.distinct = true;
             r.where = {OnColumn(0, LookupOp::StartsWith, "f"), {"", "Rate", LookupOp::Gt, 4.0}};
         },
         0, "", {"FRUIT/"}},
        {"alternatives: a blank name (Null counts) or one code, each bound",
         [](LookupRequest& r) {
             // The Null name of C001 meets the first alternative and the code D001 the second,
             // which shows that the two are joined by OR.
             LookupCondition either;
             either.anyOf = {{"", "Name", LookupOp::IsBlank, Value()}, {"", "Code", LookupOp::Eq, "D001"}};
             r.where = {either};
         },
         0, "", {"C001", "D001"}},
        {"no text to start with or to hold: every row but the one without a name",
         [](LookupRequest& r) {
             // An empty text is the start of any text and is held by any text, so both conditions
             // accept each name there is. Null is not a text, and C001 drops out.
             r.where = {{"", "Name", LookupOp::StartsWith, ""}, {"", "Name", LookupOp::Contains, ""}};
         },
         0, "", {"A001", "A002", "B001", "C002", "D001"}},
        {"a name that is not blank",
         [](LookupRequest& r) { r.where = {{"", "Name", LookupOp::IsNotBlank, Value()}, {"", "Grp", LookupOp::Eq, "VEG"}}; },
         0, "", {"C002"}},
        {"named values: a stored position shown by its name, bound; other values show nothing",
         [](LookupRequest& r) {
             // The stored number is used as a position from 0 in the list of names: D001's rate 1
             // shows "one". The VEG rates 4 and 3 have no name. The search for "on" is made in the
             // shown name and not in the number.
             LookupColumn named{"", "Rate", "Kind", "", 0, false};
             named.namedValues = {"zero", "one"};
             r.columns.push_back(named);
             r.where = {{"", "Grp", LookupOp::Ne, "FRUIT"}};
         },
         1, "on", {"D001|one"}},
        {"no order leaves the rows as they come",
         [](LookupRequest& r) {
             // HERB has one row, so the expected result does not depend on an order the engine is
             // free to choose.
             r.noOrder = true;
             r.where = {{"", "Grp", LookupOp::Eq, "HERB"}};
         },
         0, "", {"D001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LookupRequest r = OneColumn();
        c.build(r);
        EXPECT_EQ(Rows(r, c.searchColumn, c.search), c.rows);
    }
}

// Puts a bound value in the column list, the row conditions and the group conditions at once. The
// question marks carry no numbers, so a value added out of turn would silently reach the wrong
// place.
TEST(LookupRequest, GroupedStatementBindsInStatementOrder) {
    LookupRequest r = OneColumn();
    r.columns.push_back(Built({{"Item", "Name", ""}, {"", "", "!"}}, "N"));
    r.where = {{"", "Grp", LookupOp::Eq, "VEG"}};
    // Item.Name must be grouped because the built column reads it; Code is grouped because it is
    // listed.
    r.groupBy = {{"", "Code"}, {"Item", "Name"}};
    r.having = {OnTotal(LookupAggregate::Sum, "Rate", LookupOp::Gt, 1.0)};
    // With no sort in the request the statement orders by the search column. Its position 1,
    // counted from 0, is written as ORDER BY 2 because SQL counts from 1. The empty search adds no
    // condition and no parameter.
    const LookupQuery q = BuildLookupQuery(r, DbKind::File, 1, "");
    const std::string nameText = "COALESCE(CAST(\"Item\".\"Name\" AS text), '') || CAST(? AS text)";
    EXPECT_EQ(q.sql, "SELECT \"Code\", " + nameText +
                         " AS \"N\" FROM \"Item\" WHERE \"Grp\" = ? GROUP BY \"Code\", \"Item\".\"Name\""
                         " HAVING SUM(\"Rate\") > ? ORDER BY 2");
    // The order is that of the statement's text: the "!" of the column list, VEG of WHERE and 1.0
    // of HAVING.
    EXPECT_EQ(q.params, (Params{"!", "VEG", 1.0}));

    // The same request with noOrder set must lose the ordering by the search column as well.
    r.noOrder = true;
    EXPECT_EQ(BuildLookupQuery(r, DbKind::File, 1, "").sql.find("ORDER BY"), std::string::npos);
}

// Runs the row tests once per engine, with the engine's name in place of a number at the end of
// the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, LookupRequestRows, testing::Values(DbKind::File, DbKind::Server),
                         [](const auto& info) { return info.param == DbKind::File ? "File" : "Server"; });

}  // namespace
}  // namespace veltrano
