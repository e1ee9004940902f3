/*
 * Checks how the application context takes on a company. Loading reads the Par row into the
 * context's fields and derives the year code, the year texts and the spaced-out name from it, and
 * a failed load leaves the year code and name empty. The company and year lists come from the
 * system database and follow the status of the rows they join. The last test covers the small path
 * and text helpers, which need no database.
 */
#include "app/core/ZRGBL.h"

#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

using ContextTest = CoreTest;

TEST_P(ContextTest, LoadsParIntoTheContext) {
    // Each field set here is read back below. The null caption is there to show that it arrives as
    // an empty string.
    Exec(*Company(), "UPDATE \"Par\" SET \"name\" = ?, \"MemoCaption\" = ?, \"GraceCreditDays\" = ?,"
                     " \"CreditLockOption\" = ?, \"DNReqd\" = ?, \"NextFYDB\" = ?",
         {"AB C", Value(), 7, 1, true, "next.db"});
    ASSERT_EQ(g.LoadCompanyParameters(), ParLoad::Loaded);
    EXPECT_EQ(g.gCompanyName, "AB C");
    // A blank follows every letter, and a blank in the name becomes four. Between B and C that
    // makes five: one after B and four for the gap.
    EXPECT_EQ(g.gCompanyNameSpaced, "A B     C ");
    // The code is the two-digit start year times 100 plus the end year: 2007 and 2008 give 7 * 100
    // + 8 = 708, and the later 2009 and 2010 give 910.
    EXPECT_EQ(g.gYearCode, 708);
    EXPECT_EQ(g.FinancialYearPanelText(), "2007-2008");
    EXPECT_EQ(g.FYFromText(), "01/04/2007");
    EXPECT_EQ(g.FYToText(), "31/03/2008");
    EXPECT_EQ(g.gMemoCaption, "");
    EXPECT_EQ(g.gGraceCreditDays, 7);
    EXPECT_EQ(g.gCreditLockOption, 1);
    EXPECT_TRUE(g.gDNReqd);
    EXPECT_EQ(g.gNextFYDB, "next.db");
    EXPECT_EQ(prompt.Entries().size(), 0u);

    Exec(*Company(), "UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
         {SqlDate::Ymd(2009, 4, 1), SqlDate::Ymd(2010, 3, 31)});
    ASSERT_EQ(g.LoadCompanyParameters(), ParLoad::Loaded);
    EXPECT_EQ(g.gYearCode, 910);
}

// A company without a usable Par must not go on showing the company opened
// before it: its year code would stamp every new document.
TEST_P(ContextTest, MissingOrBrokenParDoesNotKeepThePreviousCompanysYear) {
    // The fixture has already loaded a good year, so the zero below is a real reset and not a
    // starting value.
    ASSERT_EQ(g.gYearCode, 708);
    Exec(*Company(), "UPDATE \"Par\" SET \"financialyearto\" = NULL");
    EXPECT_EQ(g.LoadCompanyParameters(), ParLoad::Failed);
    EXPECT_EQ(g.gYearCode, 0);
    EXPECT_EQ(g.gCompanyName, "");
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.Entries()[0].icon, Icon::Exclamation);
    // rfind with position 0 tests whether the message begins with this number.
    EXPECT_EQ(prompt.LastMessage().rfind("3058 ", 0), 0u) << prompt.LastMessage();

    // A missing row is reported apart from a broken one, but it clears the year in the same way.
    Exec(*Company(), "DELETE FROM \"Par\"");
    EXPECT_EQ(g.LoadCompanyParameters(), ParLoad::Missing);
    EXPECT_EQ(g.gYearCode, 0);
    EXPECT_EQ(g.FinancialYearPanelText(), "");
}

TEST_P(ContextTest, CompanyAndYearListsShowOnlyActiveRows) {
    g.gSystemDb = System()->Connection();
    Insert(*System(), "MstComp", {{"CompanyId", "C1"}, {"CompanyName", "First"}, {"Status", "A"}});
    Insert(*System(), "MstComp", {{"CompanyId", "C2"}, {"CompanyName", "Gone"}, {"Status", "D"}});
    Insert(*System(), "MstFY", {{"FYId", "2007"}, {"FYName", "2007-08"}, {"Status", "A"}});
    Insert(*System(), "MstFY", {{"FYId", "2008"}, {"FYName", "2008-09"}, {"Status", "A"}});
    Insert(*System(), "MstFY", {{"FYId", "2009"}, {"FYName", "2009-10"}, {"Status", "D"}});
    // X2 is stored before X1, yet the list is expected to start with X1, so insertion order does
    // not decide.
    Insert(*System(), "Comp2FY", {{"Comp2FYId", "X2"}, {"CompanyId", "C1"}, {"FYId", "2008"}, {"Status", "A"}});
    Insert(*System(), "Comp2FY", {{"Comp2FYId", "X1"}, {"CompanyId", "C1"}, {"FYId", "2007"}, {"Status", "A"}});
    // This link is active but points to a year with status D, so both the link and its year must
    // be active to be listed.
    Insert(*System(), "Comp2FY", {{"Comp2FYId", "X3"}, {"CompanyId", "C1"}, {"FYId", "2009"}, {"Status", "A"}});

    auto companies = g.FillCompanyList();
    ASSERT_EQ(companies.size(), 1u);
    EXPECT_EQ(companies[0].key, "C1");
    auto years = g.FillYearList("C1");
    ASSERT_EQ(years.size(), 2u);
    // The key is the id of the link between company and year, not the id of the year.
    EXPECT_EQ(years[0].key, "X1");
    EXPECT_EQ(years[1].text, "2008-09");
    EXPECT_TRUE(g.FillYearList("C2").empty());
}

TEST(ContextText, PathsAndNames) {
    ZRGBL g;
    EXPECT_EQ(g.SpaceOutCompanyName(), "");
    // A character beyond ASCII is spaced as one, never split inside its bytes.
    g.gCompanyName = "शर्मा Café";
    EXPECT_EQ(g.SpaceOutCompanyName(), "श र ् म ा     C a f é ");
    // The last two parts of the path, folder and file, are cut off. That tail is 20 characters
    // long, and the 19 characters tried next are too few and give an empty path.
    EXPECT_EQ(RootPathOf("/opt/app/Database/VOSSYS.mdb"), "/opt/app");
    EXPECT_EQ(RootPathOf(std::string(19, 'x')), "");
    EXPECT_EQ(AppendBackslash("/data/reports  "), "/data/reports/");
    EXPECT_EQ(AppendBackslash("/data/reports/ "), "/data/reports/");
    // An empty path becomes a lone slash, which is the root folder, so callers that treat empty as
    // not set must test before calling.
    EXPECT_EQ(AppendBackslash(""), "/");
    // The length 7 is given explicitly because a view made from the bare literal would already end
    // at the embedded NUL.
    EXPECT_EQ(CutAtNul(std::string_view("abc\0def", 7)), "abc");
}

DA_ON_BOTH_ENGINES(ContextTest);

}  // namespace
}  // namespace veltrano::test
