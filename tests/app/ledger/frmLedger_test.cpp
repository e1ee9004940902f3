/*
 * Opens ledger and trial balance screens over two balanced accounts and checks that they stay
 * independent of each other. The global gScreenMode is read when a screen is made, so each test
 * sets it just before construction. Preparing a screen writes work rows under its session key, its
 * output reads them, and its destruction removes them. Reports are caught through runReport,
 * either to send them to a file or to note where they would have gone.
 */
#include "app/ledger/frmLedger.h"

#include <unistd.h>

#include <functional>
#include <utility>

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <filesystem>
#include <QPushButton>
#include <QRadioButton>

#include "app/ledger/frmAccountPicker.h"
#include "app/ledger/frmInterestCalc.h"
#include "app/ledger/frmProfitLoss.h"
#include "app/ledger/frmQuickLedger.h"
#include "app/shell/RegModule.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/MdiScreen.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/support/ScopedHome.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

class frmLedgerTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // The first test runs the real report files, so the path must lead to their directory.
        g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
        Insert(*Company(), "CategoryMaster",
               {{"Categorycode", "AS"}, {"Categoryname", "Assets"}, {"Subcategorycode", "01"},
                {"Subcategoryname", "Cash"}});
        // The openings cancel out and so do the two sides of V1: C1 goes from 1,000 credit to 700
        // credit, C2 from 1,000 debit to 700 debit.
        Account("C1", 1000.0, Value(), "AS", "01");
        Account("C2", -1000.0, Value(), "AS", "01");
        Post("V1", 1, Day(2007, 5, 1), "C1", 300.0, false);
        Post("V1", 2, Day(2007, 5, 1), "C2", 300.0, true);
    }
};

// Each screen keeps the mode it was made in; its preparation refuses an
// empty choice, fills only its own session, and its output reads that.
TEST_P(frmLedgerTest, ScreensKeepTheirModeAndTheirOwnWork) {
    g.gScreenMode = 110;
    frmLedger trial(g);
    g.gScreenMode = 107;
    frmLedger ledger(g);
    // Checked after the global has moved on to 107, so a screen that looked at it again would fail
    // here.
    EXPECT_EQ(trial.Rules().Mode(), LedgerMode::TrialBalance);
    EXPECT_EQ(Child<QPushButton>(trial, "cmdledger")->text(), "&Trial Bal.");
    EXPECT_EQ(trial.windowTitle(), "Trial Balance");
    EXPECT_NE(trial.Rules().SessionKey(), ledger.Rules().SessionKey());

    Click(trial, "cmdledger");
    EXPECT_EQ(prompt.LastMessage(), "Please Select Accounts");
    // Counts the whole table without a session filter: a refused preparation must leave no row
    // under any key.
    EXPECT_EQ(Count(R"(FROM "TrialBalanceWork")"), 0);

    // Both screens are prepared while both are open, and each must hold one row per account in its
    // own table: TrialBalanceWork for the trial balance, LedgerOB for the ledger.
    for (frmLedger* screen : {&trial, &ledger}) screen->Picker().Rules().SelectAll();
    Click(trial, "cmdledger");
    Click(ledger, "cmdledger");
    EXPECT_EQ(Count(R"(FROM "TrialBalanceWork" WHERE "SessionKey" = ?)", {Value(trial.Rules().SessionKey())}), 2);
    EXPECT_EQ(Count(R"(FROM "LedgerOB" WHERE "SessionKey" = ?)", {Value(ledger.Rules().SessionKey())}), 2);

    std::vector<std::string> ran;
    // The process id keeps test processes that run at the same time from writing to the same file.
    const std::string file =
        (std::filesystem::temp_directory_path() / ("ledger-screen-" + std::to_string(::getpid()) + ".csv")).string();
    for (frmLedger* screen : {&trial, &ledger}) {
        // The printer button is clicked, but the request is turned into a CSV export before it
        // runs, so nothing is printed while the report is still really built.
        screen->runReport = [&](ReportRequest& r) {
            r.SetDestination(ReportDestination::File);
            r.SetExportFormat(ExportFormat::Csv);
            r.SetPrintFileName(file);
            const ReportOutcome outcome = r.Run();
            EXPECT_TRUE(outcome.ok) << outcome.message;
            // The trailing 1 means that the document has more than two bands; a report that ran
            // but came out nearly empty would give 0.
            ran.push_back(r.ReportFileName() + " " + std::to_string(r.Document().bands.size() > 2));
        };
        Child<QRadioButton>(*screen, "optdate(0)")->setChecked(true);
        Click(*screen, "cmdtoprinter");
    }
    std::filesystem::remove(file);
    EXPECT_EQ(ran, (std::vector<std::string>{"trialbal.rpt 1", "ledger.rpt 1"}));
}

// A second screen opens where the first did, not beside it; so do the
// interest, final accounts and quick ledger screens over them.
TEST_P(frmLedgerTest, EveryScreenOpensAtTheTopLeftCorner) {
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    // Factories rather than ready-made widgets, because the first two entries must set gScreenMode
    // immediately before their own constructor runs.
    const std::pair<const char*, std::function<QWidget*()>> screens[] = {
        {"ledger", [&] { g.gScreenMode = 107; return new frmLedger(g); }},
        {"trial balance", [&] { g.gScreenMode = 110; return new frmLedger(g); }},
        {"interest", [&] { return new frmInterestCalc(g); }},
        {"final accounts", [&] { return new frmProfitLoss(g); }},
        {"quick ledger", [&] { return new frmQuickLedger(g); }},
    };
    // No window is closed between rounds, so each later screen opens over the earlier ones, where
    // Qt's own placement could shift it.
    for (const auto& [name, make] : screens) {
        QMdiSubWindow* sub = AddScreenWindow(area, make());
        sub->show();
        EXPECT_EQ(sub->pos(), QPoint(0, 0)) << name;
    }
}

// The screen lives in an inner block so that its destructor runs before the final counts. The
// session key is copied out first, as it is still needed once the screen is gone.
TEST_P(frmLedgerTest, SummaryClearsTheDetailChoicesAndClosingRemovesTheWork) {
    g.gScreenMode = 107;
    std::string session;
    {
        frmLedger ledger(g);
        session = ledger.Rules().SessionKey();
        auto* summary = Child<QCheckBox>(ledger, "chkSummary");
        EXPECT_FALSE(summary->isChecked());
        summary->setChecked(true);
        EXPECT_FALSE(Child<QCheckBox>(ledger, "chkConsolidated")->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(ledger, "chkNarration")->isChecked());
        // Clearing the summary must tick both detail boxes again, while the T format box stays
        // clear.
        summary->setChecked(false);
        EXPECT_TRUE(Child<QCheckBox>(ledger, "chkConsolidated")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(ledger, "chkNarration")->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(ledger, "chkTFormat")->isChecked());
        ledger.Picker().Rules().SelectAll();
        Click(ledger, "cmdledger");
        // Rows must exist at this point, or the zero counts after the block would prove nothing.
        EXPECT_GT(Count(R"(FROM "Ledger" WHERE "SessionKey" = ?)", {Value(session)}), 0);
    }
    EXPECT_EQ(Count(R"(FROM "Ledger" WHERE "SessionKey" = ?)", {Value(session)}), 0);
    EXPECT_EQ(Count(R"(FROM "LedgerOB" WHERE "SessionKey" = ?)", {Value(session)}), 0);
}

// Printer goes to the printer the screen's report holds: the machine's
// default until a Window output of that screen has set the remembered
// printer, then that one; a new screen starts at the default again.
TEST_P(frmLedgerTest, PrinterTakesTheRememberedPrinterOnlyAfterAWindowOutputOfTheSameScreen) {
    ScopedHome home;
    RegModule::SaveRegistryValue("SOFTWARE\\VELTRANO\\DEFAULT", "PrinterName", "Front Desk");
    g.gScreenMode = 110;
    std::vector<std::string> ran;
    auto record = [&](ReportRequest& r) {
        ran.push_back(std::to_string(static_cast<int>(r.Destination())) + "|" + r.PrinterName());
    };
    // Two screens in turn, each printing, showing a window and printing again. The second must
    // begin with an empty printer name, although the first had already taken up Front Desk.
    for (int screenNo = 0; screenNo < 2; ++screenNo) {
        frmLedger trial(g);
        trial.runReport = record;
        trial.Picker().Rules().SelectAll();
        Click(trial, "cmdtoprinter");
        Click(trial, "cmdonscreen");
        Click(trial, "cmdtoprinter");
    }
    // Each entry is the destination number and the printer: 1 comes from the printer button and 0
    // from the window button, so one screen gives "1|", "0|Front Desk", "1|Front Desk".
    EXPECT_EQ(ran, (std::vector<std::string>{"1|", "0|Front Desk", "1|Front Desk", "1|", "0|Front Desk",
                                             "1|Front Desk"}));
}

DA_ON_BOTH_ENGINES(frmLedgerTest);

}  // namespace
}  // namespace veltrano::test
