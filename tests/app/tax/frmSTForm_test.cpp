/*
 * Works the sales tax form register through its boxes, buttons and grid, and checks what reaches
 * InvoiceHeader. Entry follows a path: tax head, then party, then form number and date, then the
 * invoices are listed, ticked and saved. The report test swaps the menu and the report run for
 * functions of its own, and the last test opens the screen from the main window's menu.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <filesystem>
#include <memory>

#include <stdlib.h>

#include "app/shell/MainWindow.h"
#include "app/tax/TaxScreens.h"
#include "app/tax/frmSTForm.h"
#include "platform/grid/GridModel.h"
#include "platform/ui/NullableDateEdit.h"
#include "tests/app/tax/TaxFixture.h"

namespace veltrano::test {
namespace {

class frmSTFormTest : public TaxTest {
protected:
    void SetUp() override {
        // The base set-up runs first, since the helpers below write into the company that the
        // fixture provides.
        TaxTest::SetUp();
        MakeCategory("SU", "SD", 3, -1);
        MakeLedger("P", "Party P", "SU", "SD");
        MakeHead({"CST01", "Central 2", 2, -1, "C"});
        // The two invoices differ in number, date and total, so a test can tell which of them was
        // ticked.
        MakeInvoice("S1", "P", "CST01", SqlDate::Ymd(2007, 5, 2), 1000);
        MakeInvoice("S2", "P", "CST01", SqlDate::Ymd(2007, 5, 3), 2000);
    }
    static void Leave(QWidget& s, const char* box, const QString& text) {
        QLineEdit* e = Child(s, box);
        e->setText(text);
        // Setting the text from code does not emit this signal, and the screen looks up codes and
        // forms when it arrives.
        emit e->editingFinished();
    }
};

TEST_P(frmSTFormTest, OpensOnTheSalesSideOverTheYearAndSwitchesSides) {
    frmSTForm s(g);
    EXPECT_EQ(s.windowTitle(), "Sales Tax Form");
    EXPECT_EQ(Child<QDateEdit>(s, "txtFromDate")->text(), "01/04/2007");
    EXPECT_EQ(Child<QDateEdit>(s, "txtToDate")->text(), "31/03/2008");
    EXPECT_TRUE(Child<NullableDateEdit>(s, "txtDated")->IsEmpty());
    EXPECT_TRUE(s.Register().Grid().IsColumnHidden(kFormPNumber));
    // Typed in lower case here, and found as CST01 after the change of side below.
    Leave(s, "txtSalesTaxID", "cst01");
    Leave(s, "txtAccount", "p");
    EXPECT_EQ(Child(s, "txtaccountname")->text(), "Party P");
    Type(s, "txtFormNo", "C/1");

    s.SelectSide(1);
    EXPECT_EQ(s.windowTitle(), "Purchase Tax Form");
    EXPECT_FALSE(s.Register().Grid().IsColumnHidden(kFormPNumberDate));
    // Changing sides drops the party and the form number but keeps the tax head with its
    // description.
    EXPECT_EQ(Child(s, "txtAccount")->text(), "");
    EXPECT_EQ(Child(s, "txtFormNo")->text(), "");
    EXPECT_EQ(Child(s, "txtSalesTaxID")->text(), "CST01");
    EXPECT_EQ(Child(s, "txtSalesTaxDesc")->text(), "Central 2");
}

TEST_P(frmSTFormTest, AFormTypedOnTheScreenIsSavedAgainstTheTickedInvoice) {
    frmSTForm s(g);
    Leave(s, "txtSalesTaxID", "CST01");
    Leave(s, "txtAccount", "P");
    Leave(s, "txtFormNo", "C/7");
    Child<NullableDateEdit>(s, "txtDated")->SetValue(QDate(2007, 5, 15));
    Click(s, "cmdInsertAll");
    GridModel& grid = s.Register().Grid();
    // Two invoices give three rows, so MaxRows must not be read as the number of invoices.
    ASSERT_EQ(grid.MaxRows(), 3);
    // Row 2 holds S2. Ticking just this row lets the checks below show that S1, listed but not
    // ticked, gets no form number.
    ASSERT_TRUE(grid.TypeText(kFormAttached, 2, "1"));
    Click(s, "cmdSave");
    EXPECT_EQ(Column("InvoiceHeader", "STFormNo", "InvoiceNo", "S2").TextOr(""), "C/7");
    EXPECT_TRUE(Column("InvoiceHeader", "STFormNo", "InvoiceNo", "S1").IsNull());
    // A save clears the form number and leaves the party, so another form for the same party can
    // follow at once.
    EXPECT_EQ(Child(s, "txtFormNo")->text(), "");
    EXPECT_EQ(Child(s, "txtAccount")->text(), "P");

    // Typing a saved number again loads that form: its date returns and S2, the one invoice
    // attached to it, now stands in row 1.
    Leave(s, "txtFormNo", "C/7");
    EXPECT_EQ(Child<NullableDateEdit>(s, "txtDated")->Value(), QDate(2007, 5, 15));
    EXPECT_EQ(grid.Text(kFormInvoiceNo, 1), "S2");
}

TEST_P(frmSTFormTest, ReportsAsksTheSubmissionThresholdAndRunsTheChosenList) {
    frmSTForm s(g);
    Leave(s, "txtSalesTaxID", "CST01");
    std::vector<TaxFormReportItem> offered;
    TaxFormReportKind choice = TaxFormReportKind::PendingS;
    // `choice` is captured by reference, so setting it later changes what the second click picks.
    s.chooseReport = [&](const std::vector<TaxFormReportItem>& items) {
        offered = items;
        return choice;
    };
    ReportRequest* ran = nullptr;
    // Only the address is kept, and the formula is read after the click has returned, so the
    // request has to outlive the click.
    s.runReport = [&](ReportRequest& r) { ran = &r; };
    // Queued before the click because the threshold is asked for while the click is handled; the
    // 1500 then appears in the selection formula beside the tax head.
    prompt.QueueInput("1500");
    Click(s, "cmdReports");
    ASSERT_NE(ran, nullptr);
    EXPECT_EQ(Child<QPushButton>(s, "cmdReports")->property("Tag").toString(), "PendingS");
    EXPECT_EQ(offered.size(), 6u);
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Input), 1u);
    EXPECT_EQ(prompt.Entries().back().text, kThresholdPrompt);
    EXPECT_NE(ran->SelectionFormula().find("{InvoiceHeader.Total} > 1500 AND {InvoiceHeader.SalesTaxID} = 'CST01'"),
              std::string::npos);

    // Reset first, or the pointer from the first run would hide whether a dismissed menu still ran
    // a report.
    ran = nullptr;
    choice = TaxFormReportKind::None;  // the menu dismissed
    Click(s, "cmdReports");
    EXPECT_EQ(ran, nullptr);
    EXPECT_EQ(Child<QPushButton>(s, "cmdReports")->property("Tag").toString(), "");
}

TEST_P(frmSTFormTest, TheMainWindowShowsItsSingleRegister) {
    // mkdtemp replaces the trailing X's in place, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/veltrano-taxwin-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    MainWindowOptions options;
    options.iniFile = std::string(folder) + "/KV2003.INI";
    auto window = std::make_unique<zrmdi>(g, options);
    RegisterTaxScreens(*window);
    QAction* item = window->MenuItem("mnuTSTForms");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    // The second trigger must bring up the register already open; a second subwindow would make
    // the count 2.
    item->trigger();
    ASSERT_EQ(window->MdiArea()->subWindowList().size(), 1);
    EXPECT_NE(qobject_cast<frmSTForm*>(window->MdiArea()->subWindowList().front()->widget()), nullptr);
    // The window is destroyed before the folder is removed, so the place of its ini file outlasts
    // it.
    window.reset();
    std::filesystem::remove_all(folder);
}

DA_ON_BOTH_ENGINES(frmSTFormTest);

}  // namespace
}  // namespace veltrano::test
