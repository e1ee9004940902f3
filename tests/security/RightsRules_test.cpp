// The rights page's rules without widgets: row kinds and their locked boxes,
// the click rules, and Update storing exactly the allowed letters in one
// transaction, on both engines.
#include <gtest/gtest.h>

#include "security/RightsRules.h"
#include "tests/security/SecurityManagerFixture.h"

namespace veltrano::test {
namespace {

// The first test checks the free functions that derive a program's kind, letters and locks, and
// the parameterized tests drive a RightsRules page over the fixture's database. There control runs
// from Choose, which fills the grid and loads stored rights, through Click on a box to Update,
// which writes the rows. Results are read back from the grid through Ticks or from the tables
// through ProgramRights and YearRights. Choose has to precede the clicks, because choosing again
// discards ticks that were not stored.
TEST(RightsRowKinds, KindsLockTheirBoxesAndAllowOnlyTheirLetters) {
    struct Case {
        const char* progId;
        const char* kind;
        const char* allowed;
    } cases[] = {
        {"T0044", "T", "NMDIP"}, {"M0002", "M", "NMDIP"}, {"UT001", "UT", "NMDIP"},
        {"R0101", "R", "IPE"},   {"UM001", "UM", "IPE"},  {"UR001", "UR", "IPE"},
        {"UI001", "UI", "IPE"},  {"P0001", "P", "NMDIPE"}, {"X0001", "X", ""},
        {" ux01 ", "UX", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progId);
        // The id " ux01 " has to give "UX", so blanks around an id and its letter case do not
        // affect the kind.
        EXPECT_EQ(ProgramKind(c.progId), c.kind);
        EXPECT_EQ(AllowedLetters(c.kind), c.allowed);
    }
    // "F" is the kind of the company-year rows; no program id in the table yields it, so it is
    // checked separately.
    EXPECT_EQ(AllowedLetters("F"), "NMDIPE");
    // For a known kind a box is locked when its letter is not allowed: R allows "IPE", so D is
    // locked and E is open. Kind X breaks that rule, as it allows no letters yet locks nothing, so
    // locks cannot be derived from AllowedLetters alone.
    EXPECT_TRUE(BoxLocked("R", D));
    EXPECT_FALSE(BoxLocked("R", E));
    EXPECT_TRUE(BoxLocked("T", E));
    EXPECT_FALSE(BoxLocked("X", E)) << "an unknown kind shows every box open";
}

class RightsRulesTest : public SecurityManagerTest {
protected:
    std::unique_ptr<RightsRules> page;

    void SetUp() override {
        // The base SetUp inserts the group, company-year and programs, so it has to run before
        // Choose fills the grid from them.
        SecurityManagerTest::SetUp();
        page = std::make_unique<RightsRules>(System());
        page->Choose("C", kGroup);
    }
    // The grid row of a company-year or program id.
    int Row(const std::string& id) {
        // The search ends at DataRows(), which leaves out the entry row below. An unknown id
        // records a failure and returns 0, which is no data row, and the test goes on.
        for (int row = 1; row <= page->DataRows(); ++row) {
            if (page->Grid().Text(kRightsIdCol, row) == id) return row;
        }
        ADD_FAILURE() << id << " not in the grid";
        return 0;
    }
    // Letters are joined in column order, so the expected strings must keep the order NMDIPE.
    // Column 2 maps to index 0 and column 7 to index 5; ticks in columns 5 and 6 give "IP".
    std::string Ticks(const std::string& id) {
        std::string letters;
        for (int col = N; col <= E; ++col) {
            if (page->Ticked(col, Row(id))) letters += kRightsLetters[static_cast<std::size_t>(col - N)];
        }
        return letters;
    }
};

TEST_P(RightsRulesTest, FillListsTheCompanyYearsThenThePrograms) {
    ASSERT_EQ(page->DataRows(), 5);
    // The fixture inserts the programs as T0001, R0001, M0001, UM001, so the expected order is by
    // id and not by insertion.
    const char* ids[] = {"CF0001", "M0001", "R0001", "T0001", "UM001"};
    const char* kinds[] = {"F", "M", "R", "T", "UM"};
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(page->Grid().Text(kRightsIdCol, row), ids[row - 1]);
        EXPECT_EQ(page->Grid().Text(kRightsTypeCol, row), kinds[row - 1]);
    }
    EXPECT_EQ(page->Grid().Text(kRightsDescriptionCol, 1), "2007-2008");
    EXPECT_EQ(page->Grid().MaxRows(), 6) << "the entry row follows";

    // A choice without a group keeps the grid and stores nothing.
    page->Choose("C", "");
    EXPECT_EQ(page->DataRows(), 5);
    EXPECT_FALSE(page->Update());
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(RightsRulesTest, ClickRulesTickWhatABoxNeedsAndNeverTouchLockedBoxes) {
    struct Case {
        const char* id;
        std::vector<int> clicks;
        const char* ticks;
    } cases[] = {
        {"T0001", {N}, "NIP"},
        {"T0001", {M}, "NMIP"},
        {"T0001", {D}, "NMDIP"},
        {"T0001", {I}, "IP"},
        {"T0001", {P}, "IP"},
        {"T0001", {D, I}, ""},          // clearing Inquiry clears the row
        {"T0001", {D, P}, "NMDI"},      // clearing Print alone clears nothing else
        {"R0001", {E}, "IPE"},
        {"R0001", {N}, ""},             // locked
        {"UM001", {D}, ""},             // locked: Delete ticks neither New nor Modify
        {"M0001", {E}, ""},             // locked: Execute ticks nothing
        {"CF0001", {E}, "IPE"},
        {"CF0001", {D}, "NMDIP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Choosing again drops the previous case's unsaved ticks, so each click sequence starts
        // from a clear row. For {D, P} on T0001, D first ticks NMDIP and P then clears itself,
        // leaving "NMDI".
        page->Choose("C", kGroup);
        for (int col : c.clicks) page->Click(col, Row(c.id));
        EXPECT_EQ(Ticks(c.id), c.ticks);
    }
    // The entry row takes no ticks.
    EXPECT_FALSE(page->Grid().TypeText(I, page->DataRows() + 1, "1"));
}

TEST_P(RightsRulesTest, UpdateStoresEachRowsAllowedLettersAndDeletesEmptyRows) {
    // The N stored here is not allowed for kind R, which sets up the check that it loads as
    // cleared. The row of group OTHER shows whether Update keeps to the chosen group.
    ProgramRightsRow("C", kGroup, "R0001", "NIP");
    ProgramRightsRow("C", kGroup, "M0001", "IP");
    ProgramRightsRow("C", "OTHER", "T0001", "IP");
    page->Choose("C", kGroup);
    EXPECT_EQ(Ticks("R0001"), "IP") << "a stored letter on a locked box shows cleared";

    page->Click(D, Row("T0001"));
    page->Click(E, Row("R0001"));
    page->Click(I, Row("CF0001"));
    page->Click(I, Row("M0001"));  // cleared: its row goes
    ASSERT_TRUE(page->Update());
    EXPECT_EQ(prompt.LastMessage(), "Successfully  Updated");
    EXPECT_EQ(prompt.Entries().back().title, kSecurityTitle);
    EXPECT_EQ(ProgramRights("T0001"), "NMDIP");
    EXPECT_EQ(ProgramRights("R0001"), "IPE");
    EXPECT_EQ(ProgramRights("M0001"), "-");
    // UM001 had no row and got no tick; "-" means that no row exists, as opposed to a row with an
    // empty string.
    EXPECT_EQ(ProgramRights("UM001"), "-");
    EXPECT_EQ(YearRights(), "IP");
    EXPECT_EQ(Column("SELECT \"Permission\" FROM \"Comp2Group2Prog\" WHERE \"GroupId\" = 'OTHER'"),
              std::vector<std::string>{"IP"})
        << "another group's rows stay";

    UserRow("CLERK");
    MemberRow(kGroup, "CLERK");
    EXPECT_TRUE(MemberHas("CLERK", "T0001", "I"));
    EXPECT_FALSE(MemberHas("CLERK", "T0001", "N")) << "the company-year grants only I and P";

    // A second Update without changes writes the same strings again.
    ASSERT_TRUE(page->Update());
    EXPECT_EQ(ProgramRights("T0001"), "NMDIP");
    EXPECT_EQ(YearRights(), "IP");
}

TEST_P(RightsRulesTest, AFailingRowRollsTheWholeGridBackWithoutSuccess) {
    ProgramRightsRow("C", kGroup, "M0001", "IP");
    // In grid order the refused row follows a new year right, a deleted M0001 row and a new R0001
    // row, so a rollback has to undo both inserts and a delete.
    RefuseRightsOf("T0001");  // the fourth grid row
    page->Choose("C", kGroup);
    page->Click(I, Row("CF0001"));
    page->Click(I, Row("M0001"));
    page->Click(E, Row("R0001"));
    page->Click(N, Row("T0001"));
    EXPECT_FALSE(page->Update());
    EXPECT_FALSE(Said("Successfully  Updated"));
    EXPECT_GE(Boxes(), 1u) << "the failure is shown";
    EXPECT_EQ(YearRights(), "-");
    EXPECT_EQ(ProgramRights("M0001"), "IP");
    EXPECT_EQ(ProgramRights("R0001"), "-");
    EXPECT_EQ(ProgramRights("T0001"), "-");
}

// The TEST_P bodies run through this instantiation; the plain TEST at the top needs no database
// and stays outside it.
DA_ON_BOTH_ENGINES(RightsRulesTest);

}  // namespace
}  // namespace veltrano::test
