/*
 * Drives the interest screen through its own widgets and checks what reaches the tables and the
 * report requests. The fixture supplies the rates and two loan accounts. The first test moves
 * those accounts through the picker, saves exemption marks from the panel and only then
 * calculates, since the tax depends on the saved marks. The second replaces runReport with a
 * recorder, so the order of the statements and their printer can be compared without printing.
 */
#include "app/ledger/frmInterestCalc.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "app/ledger/frmAccountPicker.h"
#include "app/shell/RegModule.h"
#include "platform/grid/GridModel.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/support/ScopedHome.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

class frmInterestCalcTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // A full year at 18 per cent on D2's 100,000 gives 18,000 of interest, and 10 per cent of
        // that is the 1,800 of tax expected later.
        Exec(*Company(), R"(UPDATE "Par" SET "interestonloan" = 18, "tds" = 10, "tdsamount" = 5000)");
        Insert(*Company(), "CategoryMaster",
               {{"Categorycode", "LN"}, {"Categoryname", "Loans"}, {"Subcategorycode", "01"},
                {"Subcategoryname", "Deposits"}});
        // D2 is created before D1, yet the exemption grid is expected to hold D2 in row 2, so its
        // rows must not follow the order of insertion.
        Account("D2", 100000.0, Value(), "LN", "01");
        Account("D1", 200000.0, Value(), "LN", "01");
    }
};

// The year's days and last day at load; the 15H panel stores only its marks,
// and the computation that follows leaves the marked account untaxed.
TEST_P(frmInterestCalcTest, ExemptionPanelMarksAndCalculation) {
    frmInterestCalc screen(g);
    EXPECT_EQ(Child(screen, "TxtDate")->text(), "31/03/2008");
    EXPECT_EQ(Child(screen, "txtTotalDays")->text(), "366");
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(Child(screen, "TxtDate"), &in);
    // Lets anything the focus handler has queued run before the selection is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Child(screen, "TxtDate")->selectedText(), "31/03/2008");
    // Enter is discarded; leaving the box rewrites a date and empties any
    // other text, changed or not.
    for (const auto& [typed, left] : {std::pair{"5/4/2007", "05/04/2007"}, {"31/02/2008", ""}}) {
        QLineEdit* box = Child(screen, "TxtDate");
        box->setText(typed);
        // The text must survive Enter as typed, which shows that the rewriting belongs to the loss
        // of focus alone.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        EXPECT_EQ(box->text(), typed);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
        EXPECT_EQ(box->text(), left);
    }
    // The loop's last case leaves the box empty, so the year's last day is put back for the
    // calculation below.
    Child(screen, "TxtDate")->setText("31/03/2008");
    // The screen is never shown, so isVisible() would be false for every child; isVisibleTo asks
    // whether the button would appear with its screen.
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdSelectAll")->isVisibleTo(&screen));

    // Each level is marked and moved before the next level's list is used, so index 0 has an entry
    // to mark.
    auto& picker = screen.Picker().Rules();
    picker.List(PickerLevel::Category, 0)[0].selected = true;
    picker.MoveRight(PickerLevel::Category);
    picker.List(PickerLevel::SubCategory, 0)[0].selected = true;
    picker.MoveRight(PickerLevel::SubCategory);
    for (auto& a : picker.List(PickerLevel::Account, 0)) a.selected = true;
    picker.MoveRight(PickerLevel::Account);

    Click(screen, "cmd15h");
    GridModel& grid = screen.ExemptionGrid();
    ASSERT_EQ(grid.MaxRows(), 2);
    Click(screen, "cmdMarkAll");
    grid.SetText(5, 2, "0");  // D2 keeps its tax
    Click(screen, "cmdSave");
    Click(screen, "cmdclose15h");
    EXPECT_EQ(grid.MaxRows(), 0);
    // Exactly one account may carry the mark: D1 keeps it from Mark All, D2 was set back to 0, and
    // NoTDS stays false.
    EXPECT_EQ(Count(R"(FROM "AccountMaster" WHERE "15H" = ? AND "NoTDS" = ?)", {Value(true), Value(false)}), 1);

    Click(screen, "cmdcalculate");
    Recordset rs = Db().Query(R"(SELECT "AccountCode", "TotalTDS" FROM "InterestDetail" WHERE "SessionKey" = ?
                                  ORDER BY "AccountCode")",
                              {Value(screen.SessionKey())});
    ASSERT_EQ(rs.RecordCount(), 2);
    // Without its mark D1 would bear 10 per cent of 36,000, or 3,600, so the zero can come only
    // from the exemption.
    EXPECT_EQ(rs["TotalTDS"].AsDouble(), 0.0);  // D1: 15H
    rs.MoveNext();
    EXPECT_EQ(rs["TotalTDS"].AsDouble(), 1800.0);  // D2: 18,000 of interest
}

// Both statements, payable first; a failed statement ends the output there.
// The printer output prints on the printer a window output took from the
// registry, and on the system's default before one.
TEST_P(frmInterestCalcTest, StatementsInOrderStoppingAtAFailure) {
    ScopedHome home;
    RegModule::SaveRegistryValue("SOFTWARE\\VELTRANO\\Default", "PrinterName", "Accounts Laser");
    frmInterestCalc screen(g);
    std::vector<std::string> runs;
    bool fail = false;
    // The recorder captures fail by reference, so each case below can change the result without
    // replacing the callback.
    screen.runReport = [&](ReportRequest& r) {
        runs.push_back(r.WindowTitle() + "|" + r.PrinterName());
        return !fail;
    };
    const struct {
        const char* button;
        bool fail;
        std::vector<std::string> expected;
    } cases[] = {
        {"cmdtoprinter", false, {"Interest Payable|", "Interest Receivable|"}},
        {"cmdonscreen", true, {"Interest Payable|Accounts Laser"}},
        {"cmdonscreen", false, {"Interest Payable|Accounts Laser", "Interest Receivable|Accounts Laser"}},
        {"cmdtoprinter", true, {"Interest Payable|Accounts Laser"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.fail ? " failing" : ""));
        runs.clear();
        fail = c.fail;
        Click(screen, c.button);
        EXPECT_EQ(runs, c.expected);
    }
}

DA_ON_BOTH_ENGINES(frmInterestCalcTest);

}  // namespace
}  // namespace veltrano::test
