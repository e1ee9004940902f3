/*
 * Searches a company database by the beginning of a name, and checks both the rows listed and the
 * message shown when there are none. A test builds a lookup over a table with a code column and a
 * name column, calls Search, then reads Lines, where a row is the code, a tab and the name.
 * Messages gather in the fixture's prompt, so the tests count its entries as well as reading the
 * last one. Splitting a picked line back into code and name needs no database and is tested apart.
 */
#include "app/shell/CodeNameLookup.h"

#include <functional>
#include <vector>

#include "app/shell/ExtLookup.h"

#include "tests/app/core/CoreFixture.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

class CodeNameLookupTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The names come in near pairs, so a mishandled character shows up as a wrong row: "50%"
        // taken as a pattern would also list "500", and "5_" would list all three names that begin
        // with 5.
        for (const char* name : {"O'Neil", "ONeil", "50%", "500", "5_0", "Zeta"}) {
            Insert(*Company(), "AccountMaster",
                   {{"Accountcode", std::string("A-") + name}, {"Accounttitle", name}, {"Categorycode", "C1"}});
        }
    }

    // Without criteria the whole table is searched; the criteria given here are conditions a row
    // must meet besides the typed beginning.
    CodeNameLookup Accounts(std::vector<LookupCondition> criteria = {}) {
        return CodeNameLookup({"AccountMaster", {}, {"", "Accountcode"}, {"", "Accounttitle"}, std::move(criteria), ""},
                              Db());
    }
};

TEST_P(CodeNameLookupTest, TypedTextMatchesItselfAsTheBeginningOfTheName) {
    // "o'n" finds "O'Neil", so case is ignored. The lines are compared in order as well as
    // content.
    struct Case {
        const char* typed;
        std::vector<std::string> lines;
    } cases[] = {
        {"O'Neil", {"A-O'Neil\tO'Neil"}},
        {"o'n", {"A-O'Neil\tO'Neil"}},
        {"50%", {"A-50%\t50%"}},
        {"5_", {"A-5_0\t5_0"}},
        {"5", {"A-50%\t50%", "A-500\t500", "A-5_0\t5_0"}},
    };
    // One lookup serves all the cases, so a search that kept rows from the one before would fail
    // here.
    CodeNameLookup lookup = Accounts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(lookup.Search(c.typed), static_cast<int>(c.lines.size()));
        EXPECT_EQ(lookup.Lines(), c.lines);
    }
    EXPECT_EQ(prompt.Entries().size(), 0u);
}

TEST_P(CodeNameLookupTest, CriteriaNarrowAndAnEmptyResultSaysSo) {
    // This second "Zeta" differs from the fixture's in code and category; without the C2 condition
    // the search for "Z" would find two rows.
    Insert(*Company(), "AccountMaster", {{"Accountcode", "B-1"}, {"Accounttitle", "Zeta"}, {"Categorycode", "C2"}});
    CodeNameLookup lookup = Accounts({{"", "Categorycode", LookupOp::Eq, std::string("C2")}});
    EXPECT_EQ(lookup.Search("Z"), 1);
    EXPECT_EQ(lookup.Lines(), std::vector<std::string>{"B-1\tZeta"});

    EXPECT_EQ(lookup.Search("nothing"), 0);
    EXPECT_TRUE(lookup.Lines().empty());
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.LastMessage(), "Records Does Not Exist");
}

TEST_P(CodeNameLookupTest, ADateTypedDayFirstSearchesTheDateColumn) {
    // Read day first, 02/04/2007 is 2 April and finds S/2; read month first it would be 4
    // February, which no row has.
    for (int day : {1, 2})
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", "S/" + std::to_string(day)}, {"Year", 708}, {"SInvID", std::to_string(day)},
                {"InvoiceDate", SqlDate::Ymd(2007, 4, day)}});
    CodeNameLookup lookup({"InvoiceHeader", {}, {"", "InvoiceNo"}, {"", "InvoiceDate"}, {}, ""}, Db());
    ASSERT_EQ(lookup.Search("02/04/2007"), 1);
    // Compares the code and the tab alone, so the test does not depend on how the date is written.
    EXPECT_EQ(lookup.Lines()[0].substr(0, 4), "S/2\t");
}

TEST_P(CodeNameLookupTest, ANameBuiltInCodeIsSearchedAsTheTextItShows) {
    CodeNameRequest request{"AccountMaster", {}, {"", "Accountcode"}, {}, {}, ""};
    // A part holds either a column or fixed text, joined in this order: title "50%" and category
    // "C1" give "50% (C1)". Typed text may run across the parts.
    request.nameParts = {{"", "Accounttitle", ""}, {"", "", " ("}, {"", "Categorycode", ""}, {"", "", ")"}};
    CodeNameLookup lookup(request, Db());
    struct Case {
        const char* typed;
        std::vector<std::string> lines;
    } cases[] = {
        {"O'Neil (", {"A-O'Neil\tO'Neil (C1)"}},
        {"50% (c1)", {"A-50%\t50% (C1)"}},
        {"5", {"A-50%\t50% (C1)", "A-500\t500 (C1)", "A-5_0\t5_0 (C1)"}},
        {"02/04/2007", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        lookup.Search(c.typed);
        EXPECT_EQ(lookup.Lines(), c.lines);
    }
    // Only the date found nothing; it was text, not an error.
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.LastMessage(), "Records Does Not Exist");
}

// A list the company database cannot give is no empty list: each lookup
// shows the failure in our words, never "Records Does Not Exist" nor the
// engine's, and once the table is back the same search lists the rows.
TEST_P(CodeNameLookupTest, ALookupThatCannotReadSaysSoAndListsOnceTheTableIsBack) {
    ExtLookupRequest ext;
    ext.query.table = "AccountMaster";
    ext.query.columns = {{"", "Accountcode", "Code", "", 0, false}, {"", "Accounttitle", "", "", 0, false}};
    ext.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Text};
    ExtLookup extended(ext, Db());
    CodeNameLookup codeName = Accounts();
    // Both lookups were built while the table was there, and the same objects search again after
    // the failure.
    struct Case {
        const char* name;
        std::function<int()> search;  // the rows listed
    } cases[] = {
        {"code and name", [&] { return codeName.Search("Z"); }},
        {"extended", [&] {
             extended.findIndex = 1;
             extended.Filter("Z");
             return extended.RowCount();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Renaming makes the read fail while the connection stays open, and keeps the rows for the
        // second half.
        Exec(*Company(), "ALTER TABLE \"AccountMaster\" RENAME TO \"AccountMasterAway\"");
        prompt.Clear();
        c.search();
        ASSERT_EQ(prompt.Entries().size(), 1u);
        EXPECT_NE(prompt.LastMessage().find(kTextDatabaseCannotDoIt), std::string::npos) << prompt.LastMessage();
        EXPECT_EQ(ReadFailureWordsIn(prompt.LastMessage()), "");
        // The name must be put back before the next case, which renames the table again.
        Exec(*Company(), "ALTER TABLE \"AccountMasterAway\" RENAME TO \"AccountMaster\"");
        prompt.Clear();
        EXPECT_EQ(c.search(), 1);
        EXPECT_TRUE(prompt.Entries().empty()) << prompt.LastMessage();
    }
}

TEST(CodeNameLookupLine, PickSplitsAtTheFirstTab) {
    std::string code, name;
    ASSERT_TRUE(CodeNameLookup::SplitLine("C1\tName\twith tab", code, name));
    EXPECT_EQ(code, "C1");
    EXPECT_EQ(name, "Name\twith tab");
    // An empty line has no code to give, so the split is refused.
    EXPECT_FALSE(CodeNameLookup::SplitLine("", code, name));
}

DA_ON_BOTH_ENGINES(CodeNameLookupTest);

}  // namespace
}  // namespace veltrano::test
