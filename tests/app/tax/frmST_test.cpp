/*
 * Runs the tax head dialog in its add, edit and view modes for the different tax groups. The group
 * set on the clsTax decides which fields show, the posting choice decides whether an account is
 * needed, and ClickOK validates the entries before the head is saved through the model. A refusal
 * leaves a message on the recording prompt, Saved() false and the dialog open, so a test can
 * correct the entry and click again. The group layout is also checked by itself, without a dialog
 * or a database.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/tax/TaxEditors.h"
#include "app/tax/TaxHeadRules.h"
#include "app/tax/clsTax.h"
#include "app/tax/clsTaxs.h"
#include "app/tax/frmST.h"
#include "controls/ucCmd.h"
#include "tests/app/tax/TaxFixture.h"

namespace veltrano::test {
namespace {

class frmSTTest : public TaxTest {
protected:
    // Leaves `box` as the user would, so its leave handler runs.
    static void Leave(frmST& d, const char* box, const QString& text) {
        QLineEdit* e = Child(d, box);
        e->setText(text);
        // Emitted by hand because setText does not send it, and the rounding of rates and the
        // account lookup wait for it.
        emit e->editingFinished();
    }
};

TEST(TaxHeadLayout, TheGroupDecidesWhichFieldsShow) {
    // Local tax (0) shows all three optional fields, central tax (-1) the form alone. Exempt (3)
    // shows none and locks the percentage.
    const struct {
        int group;
        bool form, surcharge, turnover, locked;
    } cases[] = {{-1, true, false, false, false}, {0, true, true, true, false}, {1, false, false, false, false},
                 {2, false, false, false, false}, {3, false, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        const TaxGroupLayout l = LayoutForTaxGroup(c.group);
        EXPECT_TRUE(l.known);
        EXPECT_EQ(l.form, c.form);
        EXPECT_EQ(l.surcharge, c.surcharge);
        EXPECT_EQ(l.turnoverTax, c.turnover);
        EXPECT_EQ(l.percentLocked, c.locked);
    }
    // An unknown group still gets a layout back, so a caller has to look at `known` before using
    // the other flags.
    EXPECT_FALSE(LayoutForTaxGroup(9).known);
}

TEST_P(frmSTTest, ANewVatHeadHidesFormSurchargeAndTurnoverTaxAndSavesThemEmpty) {
    clsTax head(g);
    head.SetTaxGroup(1);
    frmST d(g, 0, "VAT", &head);
    EXPECT_EQ(d.windowTitle(), "VAT");
    // isHidden is asked, not isVisible: the dialog has not been shown, so isVisible would be false
    // for every child and prove nothing.
    for (const char* hidden : {"txtForm", "txtSurcharge", "txtTurnoverTax", "txtPostTxnAccCode"})
        EXPECT_TRUE(Child(d, hidden)->isHidden()) << hidden;
    EXPECT_EQ(Child<QComboBox>(d, "cmbPostTxn")->currentText(), "No");
    Type(d, "txtTaxDesc", "Vat 12.5");
    Leave(d, "txtTaxPercent", "12.5");
    EXPECT_EQ(Child(d, "txtTaxPercent")->text(), "12.50");
    // The code box was left empty, so the save draws the first VAT code, VAT01, as the table holds
    // none.
    d.Bar()->ClickOK();

    EXPECT_TRUE(d.Saved());
    Recordset rs = Db().Query(R"(SELECT * FROM "SalesTaxMaster")");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["TaxID"].AsText(), "VAT01");
    EXPECT_EQ(rs["Form"].AsText(), "");
    EXPECT_DOUBLE_EQ(rs["Surcharge"].AsDouble(), 0);
    EXPECT_DOUBLE_EQ(rs["TurnoverTax"].AsDouble(), 0);
    EXPECT_DOUBLE_EQ(rs["Rate"].AsDouble(), 12.5);
    // Both columns are checked in one string: Y for an active head, N for no separate posting.
    // Neither was chosen by hand.
    EXPECT_EQ(rs["Status"].AsText() + rs["PostTxn"].AsText(), "YN");
}

// A head that posts no tax of its own says where its tax goes, in place of
// the account row; choosing Yes brings the account row back.
TEST_P(frmSTTest, PostTxnNoSaysTheTaxGoesIntoTheSalesOrPurchaseAccount) {
    clsTax head(g);
    head.SetTaxGroup(2);
    frmST d(g, 0, "Service Tax", &head);
    // Needed for the isVisible checks below, since a child of a dialog that is not shown is never
    // visible.
    d.show();
    auto* notice = d.findChild<QLabel*>("lblTaxBooking");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text().toStdString(),
              "No tax account: the tax of this head goes into the sales or purchase account of each document.");
    // Entry 0 is Yes and entry 1 is No; the dialog opened on No, which is why the notice was
    // already there.
    Child<QComboBox>(d, "cmbPostTxn")->setCurrentIndex(0);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(Child(d, "txtPostTxnAccCode")->isVisible());
    Child<QComboBox>(d, "cmbPostTxn")->setCurrentIndex(1);
    EXPECT_TRUE(notice->isVisible());
}

TEST_P(frmSTTest, ZeroPercentWithPostTxnYesIsRefused) {
    clsTax head(g);
    head.SetTaxGroup(0);
    frmST d(g, 0, "LST", &head);
    Child<QComboBox>(d, "cmbPostTxn")->setCurrentIndex(0);
    EXPECT_FALSE(Child(d, "txtPostTxnAccCode")->isHidden());
    Type(d, "txtTaxDesc", "Local nil");
    // The account is filled in and no rate is typed, so the zero percentage is the reason for the
    // refusal and not an empty account.
    Type(d, "txtPostTxnAccCode", "AB1");
    d.Bar()->ClickOK();
    EXPECT_EQ(prompt.LastMessage(), "You cannot have separate transaction entry for taxes with zero percentage");
    EXPECT_EQ(prompt.Entries().back().icon, Icon::Information);
    EXPECT_FALSE(d.Saved());
    EXPECT_EQ(Count(R"(FROM "SalesTaxMaster")"), 0);

    // Choosing "No" empties the account; 0 % then passes.
    Child<QComboBox>(d, "cmbPostTxn")->setCurrentIndex(1);
    EXPECT_EQ(Child(d, "txtPostTxnAccCode")->text(), "");
    d.Bar()->ClickOK();
    EXPECT_TRUE(d.Saved());
}

// A new rate posting its own tax has no account yet: the refusal says where
// to make one, and nothing is saved.
TEST_P(frmSTTest, ANewRateWithoutItsAccountSaysWhereToMakeIt) {
    clsTax head(g);
    head.SetTaxGroup(1);
    frmST d(g, 0, "VAT", &head);
    Child<QComboBox>(d, "cmbPostTxn")->setCurrentIndex(0);
    Type(d, "txtTaxDesc", "Vat 14");
    // A rate other than zero gets past the zero percent check, so the refusal that follows is
    // about the account.
    Leave(d, "txtTaxPercent", "14");
    d.Bar()->ClickOK();
    EXPECT_EQ(prompt.LastMessage(), kTaxAccountMissing);
    EXPECT_FALSE(d.Saved());
    EXPECT_EQ(Count(R"(FROM "SalesTaxMaster")"), 0);
}

TEST_P(frmSTTest, ThePostingAccountIsUpperCasedAndMustBeOpenWithItsCategory) {
    // AB1 and CL1 fall under this category. NC1 is open but names a category that is not made
    // here, so it must be refused just like the closed CL1.
    MakeCategory("SU", "SD", 2, 0);
    MakeLedger("AB1", "Tax A/c", "SU", "SD");
    MakeLedger("CL1", "Closed A/c", "SU", "SD", true);
    MakeLedger("NC1", "No category", "XX", "YY");
    clsTax head(g);
    head.SetTaxGroup(-1);
    frmST d(g, 0, "CST", &head);
    Child<QComboBox>(d, "cmbPostTxn")->setCurrentIndex(0);
    const struct {
        const char* typed;
        const char* code;
        const char* title;
        bool refused;
    } cases[] = {{"ab1", "AB1", "Tax A/c", false}, {"cl1", "", "", true}, {"nc1", "", "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied for every case, so an accepted account shows "" and not the refusal of an
        // earlier one.
        prompt.Clear();
        Leave(d, "txtPostTxnAccCode", c.typed);
        // A refused code is cleared along with its name, so no unusable account stays in the box.
        EXPECT_EQ(Child(d, "txtPostTxnAccCode")->text(), c.code);
        EXPECT_EQ(Child(d, "txtPostTxnAccName")->text(), c.title);
        EXPECT_EQ(prompt.LastMessage(), c.refused ? "Please select a valid Account No." : "");
    }
}

// A save the model refuses (here a code already present) keeps the dialog
// open with what was typed, for another try.
TEST_P(frmSTTest, AFailedSaveKeepsTheDialogOpenWithTheEntries) {
    MakeHead({"CST01", "Central", 2, -1, "C"});
    clsTax head(g);
    head.SetTaxGroup(-1);
    frmST d(g, 0, "CST", &head);
    d.show();
    Type(d, "txtTaxCode", "CST01");
    Type(d, "txtTaxDesc", "Central again");
    Type(d, "txtForm", "C");
    d.Bar()->ClickOK();
    EXPECT_EQ(prompt.LastMessage(), kTaxCodePresent);
    EXPECT_FALSE(d.Saved());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Child(d, "txtTaxDesc")->text(), "Central again");

    // With the code emptied, the next click draws one instead: CST01 is present, so the head is
    // saved as CST02 with the form typed before the refusal.
    Type(d, "txtTaxCode", "");
    d.Bar()->ClickOK();
    EXPECT_TRUE(d.Saved());
    // The fallback "?" keeps a null apart from an empty form, which "" would hide.
    EXPECT_EQ(Column("SalesTaxMaster", "Form", "TaxID", "CST02").TextOr("?"), "C");
}

// Once a note or an invoice posts its tax to the head's account, the account
// can no longer change; the rest of the head can.
TEST_P(frmSTTest, EditLocksAPostingAccountThatDocumentsPostTo) {
    MakeLedger("AB1", "Tax A/c", "SU", "SD");
    MakeHead({"LST01", "Local 4", 4, 0, "", "Y", "AB1"});
    // The link is the account in TaxAccount, not the code of the head: this invoice names no tax
    // head and still locks the account.
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "S1"}, {"Year", 708}, {"SInvID", "SI1"}, {"TaxAccount", "AB1"}});
    clsTaxs taxes(g);
    ASSERT_EQ(taxes.ReadAll("LST01", -2), 1);
    // The dialog is given the address of a head held by `taxes`, so the collection has to outlive
    // it and must not be read anew meanwhile.
    frmST d(g, 1, "LST", &taxes.Item(1));
    EXPECT_FALSE(Child(d, "txtTaxCode")->isEnabled());
    EXPECT_FALSE(Child<QComboBox>(d, "cmbPostTxn")->isEnabled());
    EXPECT_FALSE(Child(d, "txtPostTxnAccCode")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(d, "cmdlkupcode(0)")->isEnabled());
    EXPECT_EQ(Child(d, "txtPostTxnAccName")->text(), "Tax A/c");
    Type(d, "txtTaxDesc", "Local 4 %");
    d.Bar()->ClickOK();
    EXPECT_TRUE(d.Saved());
    EXPECT_EQ(Column("SalesTaxMaster", "SalesTax", "TaxID", "LST01").AsText(), "Local 4 %");
    // The disabled boxes still supply their values on saving; otherwise changing the description
    // would wipe the account.
    EXPECT_EQ(Column("SalesTaxMaster", "PostTxnAccCode", "TaxID", "LST01").AsText(), "AB1");
}

TEST_P(frmSTTest, ViewShowsTheHeadDisabledWithPlainSetOffFactor) {
    Insert(*Company(), "SalesTaxMaster",
           {{"TaxID", "ST01"}, {"SalesTax", "Service"}, {"Rate", 12.24}, {"CST", 2}, {"SetOffFactor", 1},
            {"Status", "N"}, {"PostTxn", "N"}});
    clsTaxs taxes(g);
    taxes.ReadAll("ST01", -2);
    frmST d(g, 3, "Service Tax", &taxes.Item(1));
    EXPECT_EQ(Child(d, "txtTaxPercent")->text(), "12.24");
    // The factor is shown as stored, 1 and not 1.00, unlike a percentage, which gets two decimals
    // on leaving its box.
    EXPECT_EQ(Child(d, "txtSetoffFactor")->text(), "1");
    EXPECT_EQ(Child<QComboBox>(d, "cmbStatus")->currentText(), "Inactive");
    EXPECT_FALSE(Child(d, "txtTaxDesc")->isEnabled());
    // A view cannot be confirmed, since OK itself is disabled along with the boxes.
    EXPECT_FALSE(d.Bar()->EnableOK());
}

// Other screens open the dialog through TaxEditors and learn whether it saved.
TEST_P(frmSTTest, TheEditorAnswersWhetherItSaved) {
    clsTax head(g);
    head.SetTaxGroup(3);
    // The function plays the user while the editor is open. Its cast holds because
    // ShowTaxHeadEditor opens a frmST, and the read-only percentage follows from group 3.
    auto previous = InstallTaxEditorRunner([](QDialog& dialog) {
        auto& d = static_cast<frmST&>(dialog);
        EXPECT_TRUE(Child(d, "txtTaxPercent")->isReadOnly());
        Type(d, "txtTaxDesc", "Exempt");
        d.Bar()->ClickOK();
    });
    EXPECT_TRUE(ShowTaxHeadEditor(g, 0, "Tax Exempt", head));
    // What this call returns is the function above, so it is dropped; `previous` still holds the
    // runner from before the test.
    InstallTaxEditorRunner([](QDialog& dialog) { static_cast<frmST&>(dialog).Bar()->ClickCancel(); });
    EXPECT_FALSE(ShowTaxHeadEditor(g, 0, "Tax Exempt", head));
    InstallTaxEditorRunner(previous);
    EXPECT_EQ(Column("SalesTaxMaster", "TaxID", "SalesTax", "Exempt").AsText(), "TE01");
}

// Without this instantiation the frmSTTest cases would not run; the TaxHeadLayout test is a plain
// TEST and does not need it.
DA_ON_BOTH_ENGINES(frmSTTest);

}  // namespace
}  // namespace veltrano::test
