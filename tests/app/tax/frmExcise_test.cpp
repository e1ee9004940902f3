/*
 * Drives the excise tariff dialog as a user would and reads the result back from ExciseMaster. The
 * texts come in through the constructor or are put into the boxes, ClickOK on the bar starts the
 * checks and the save, and Saved() tells whether it went through. The mode number given to the
 * dialog selects add (0), edit (1) or view (3). ShowExciseEditor takes the same path through a
 * replaceable runner, which here clicks OK in place of a user.
 */
#include <gtest/gtest.h>

#include "app/tax/TaxEditors.h"
#include "app/tax/frmExcise.h"
#include "controls/ucCmd.h"
#include "tests/app/tax/TaxFixture.h"

namespace veltrano::test {
namespace {

class frmExciseTest : public TaxTest {
protected:
    void MakeTariff(int id, const char* heading) {
        Insert(*Company(), "ExciseMaster", {{"ExciseId", id}, {"ExTariffHeading", heading}, {"ExTariffDesc", "d"}});
    }
    // QLineEdit::setText does not emit editingFinished, so the signal is sent by hand; without it
    // the box's leave handler would not run and a rate would keep its typed form.
    static void Leave(frmExcise& d, const char* box, const QString& text) {
        QLineEdit* e = Child(d, box);
        e->setText(text);
        emit e->editingFinished();
    }
};

TEST_P(frmExciseTest, ANewTariffTakesTheLargestIdPlusOne) {
    // An empty table starts at 1. With 1, 2 and 7 present the answer is 8, neither the first gap
    // (3) nor the row count plus one (4).
    const struct {
        std::vector<int> present;
        int expected;
    } cases[] = {{{}, 1}, {{1, 2, 7}, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Exec(*Company(), R"(DELETE FROM "ExciseMaster")");
        for (int id : c.present) MakeTariff(id, "8471");
        frmExcise d(g, 0, "Excise Tariff", 0, {" 8473 ", "Parts", "12.5", "2", "1"});
        d.Bar()->ClickOK();
        EXPECT_TRUE(d.Saved());
        Recordset rs = Db().Query(R"(SELECT * FROM "ExciseMaster" WHERE "ExTariffDesc" = 'Parts')");
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(rs["ExciseId"].AsInt(), c.expected);
        EXPECT_EQ(rs["ExTariffHeading"].AsText(), " 8473 ");  // stored with its blanks
        EXPECT_DOUBLE_EQ(rs["ExDutyPercent"].AsDouble(), 12.5);
        EXPECT_DOUBLE_EQ(rs["SHEduCessPercent"].AsDouble(), 1);
    }
}

TEST_P(frmExciseTest, HeadingAndDescriptionAreCheckedInThatOrder) {
    const struct {
        ExciseTariffTexts texts;
        const char* message;
        // The first row leaves both boxes blank and gets the heading message, which proves the
        // order. Blanks alone count as nothing entered, although blanks around a heading are
        // stored.
        Icon icon;
    } cases[] = {
        {{"  ", "  ", "1", "1", "1"}, "Please enter Tariff Heading", Icon::Information},
        {{"8471", "  ", "1", "1", "1"}, "Please enter Tariff Description", Icon::Critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        frmExcise d(g, 0, "Excise Tariff", 0, c.texts);
        d.Bar()->ClickOK();
        EXPECT_EQ(prompt.LastMessage(), c.message);
        EXPECT_EQ(prompt.Entries().back().icon, c.icon);
        EXPECT_FALSE(d.Saved());
    }
    EXPECT_EQ(Count(R"(FROM "ExciseMaster")"), 0);
}

// Rates show two decimals on leaving their box; a rate that is no number
// (or nothing) is refused by its box's name and nothing is saved.
TEST_P(frmExciseTest, RatesMustBeNumbers) {
    frmExcise d(g, 0, "Excise Tariff", 0, {"8471", "Machines", "", "", ""});
    // The dialog must be shown, or the later check that a refusal leaves it visible could not
    // hold.
    d.show();
    Leave(d, "txtExDutyPercent", "5");
    EXPECT_EQ(Child(d, "txtExDutyPercent")->text(), "5.00");
    Leave(d, "txtExDutyEduCess", "abc");
    EXPECT_EQ(Child(d, "txtExDutyEduCess")->text(), "abc");
    d.Bar()->ClickOK();
    // Two rates are wrong at this point, "abc" and the empty SHEdu Cess, but one message appears:
    // the check stops at the first bad box. Once Edu Cess is 2, the next click names SHEdu Cess.
    EXPECT_EQ(prompt.LastMessage(), "Please enter a valid number in Edu Cess %");
    EXPECT_FALSE(d.Saved());
    EXPECT_TRUE(d.isVisible());
    Leave(d, "txtExDutyEduCess", "2");
    d.Bar()->ClickOK();
    EXPECT_EQ(prompt.LastMessage(), "Please enter a valid number in SHEdu Cess %");
    EXPECT_EQ(Count(R"(FROM "ExciseMaster")"), 0);
    Leave(d, "txtSHEduCessPercent", "1");
    d.Bar()->ClickOK();
    EXPECT_TRUE(d.Saved());
    // The table was empty until now, so the saved tariff has id 1.
    EXPECT_DOUBLE_EQ(Column("ExciseMaster", "ExDutyPercent", "ExciseId", 1).AsDouble(), 5);
}

// Add and edit open every box, view shuts them; a mode the dialog does not
// know leaves the boxes as made, the rates shut.
TEST_P(frmExciseTest, TheModeOpensOrShutsTheBoxes) {
    const struct {
        int mode;
        bool texts, rates;
    } cases[] = {{0, true, true}, {1, true, true}, {3, false, false}, {5, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Mode 5 stands for an unknown mode: it is neither opened nor shut as a whole, so the text
        // boxes are enabled and the rates are not.
        frmExcise d(g, c.mode, "Excise Tariff", 0, {"8471", "d", "1", "1", "1"});
        for (const char* box : {"txtExTariffHeading", "txtExTariffDesc"}) EXPECT_EQ(Child(d, box)->isEnabled(), c.texts);
        for (const char* box : {"txtExDutyPercent", "txtExDutyEduCess", "txtSHEduCessPercent"})
            EXPECT_EQ(Child(d, box)->isEnabled(), c.rates) << box;
    }
}

TEST_P(frmExciseTest, EditRewritesOnlyTheRowOfItsIdAndViewSavesNothing) {
    // Row 3 is the control: the edit of id 4 must leave it as it is, and the view opened on it
    // must not save.
    MakeTariff(3, "8471");
    MakeTariff(4, "8473");
    // The runner receives a plain QDialog, so the cast holds only while every editor opened under
    // it is a frmExcise.
    auto previous = InstallTaxEditorRunner([](QDialog& dialog) { static_cast<frmExcise&>(dialog).Bar()->ClickOK(); });
    EXPECT_TRUE(ShowExciseEditor(g, 1, "Excise Tariff", 4, {"8473.10", "Parts", "16", "2", "1"}));
    // OK is clicked here as well, yet a view answers false because nothing was saved.
    EXPECT_FALSE(ShowExciseEditor(g, 3, "Excise Tariff", 3, {"8471", "d", "0", "0", "0"}));
    // A row that is gone: the failure is shown and the dialog stays.
    EXPECT_FALSE(ShowExciseEditor(g, 1, "Excise Tariff", 9, {"9999", "Gone", "1", "1", "1"}));
    // The runner is shared beyond this test, so the earlier one is put back before the results are
    // checked.
    InstallTaxEditorRunner(previous);
    EXPECT_EQ(Column("ExciseMaster", "ExTariffHeading", "ExciseId", 4).AsText(), "8473.10");
    EXPECT_DOUBLE_EQ(Column("ExciseMaster", "ExDutyPercent", "ExciseId", 4).AsDouble(), 16);
    EXPECT_EQ(Column("ExciseMaster", "ExTariffHeading", "ExciseId", 3).AsText(), "8471");
    EXPECT_EQ(Count(R"(FROM "ExciseMaster")"), 2);
    EXPECT_EQ(prompt.Entries().back().icon, Icon::Critical);
}

DA_ON_BOTH_ENGINES(frmExciseTest);

}  // namespace
}  // namespace veltrano::test
