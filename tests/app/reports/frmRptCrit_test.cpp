// The report criteria screen offscreen: its tree, the rights on its output
// buttons, the export list, the menus and the process chart's hot-spot, and
// one check over every report the menus list.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <QLineEdit>
#include <QApplication>
#include <QDateEdit>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "app/core/ScreenRights.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/frmReportScreens.h"
#include "app/reports/frmRptCrit.h"
#include "app/reports/frmRptVwr.h"
#include "app/shell/MainWindow.h"
#include "app/shell/ProcessChart.h"
#include "data/schema/Schema.h"
#include "platform/db/Recordset.h"
#include "platform/report/QtReportOutput.h"
#include "platform/report/ReportViewer.h"
#include "tests/app/reports/ReportsFixture.h"
#include "tests/support/GrantedLetters.h"
#include "tests/support/ReportPdf.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/SecuredSystemDatabase.h"

namespace veltrano::test {
namespace {

using ReportScreen = ReportsTest;

std::vector<std::string> TreeTexts(QTreeWidget& tree) {
    std::vector<std::string> texts;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) texts.push_back((*it)->text(0).toStdString());
    return texts;
}

TEST_P(ReportScreen, TreeAndRightsOfTheOutputButtons) {
    steps.Register(122, {"ANNEXURE D - Report", nullptr, nullptr});
    // The rights are read from a system database file.
    SecuredSystemDatabase rightsDb(g);
    auto rights = std::make_shared<GrantedLetters>("I");
    g.gCurrentSession = rights;

    frmRptCrit screen(g, "RM010", steps);
    auto* tree = Child<QTreeWidget>(screen, "trvReports");
    EXPECT_EQ(TreeTexts(*tree), (std::vector<std::string>{"Excise", "ANNEXURE D", "Form 2"}));
    EXPECT_EQ(tree->currentItem()->text(0), "ANNEXURE D");
    EXPECT_EQ(screen.windowTitle(), "ANNEXURE D - Report");
    EXPECT_EQ(rights->program, "R0122");
    EXPECT_TRUE(Child<QPushButton>(screen, "cmdonscreen")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdtoprinter")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdtofile")->isEnabled());

    // The export list is back on "2 - Text" after a click.
    auto* types = Child<QComboBox>(screen, "cmbtofile");
    types->setCurrentIndex(4);
    emit types->activated(4);
    EXPECT_EQ(screen.Rules().cmbtofile.list.selected, 4);
    ASSERT_TRUE(screen.ClickNode("R0210"));
    EXPECT_EQ(types->currentText(), "2 - Text");

    frmRptCrit empty(g, "RM099", steps);
    EXPECT_EQ(Child<QTreeWidget>(empty, "trvReports")->topLevelItemCount(), 0);
    EXPECT_EQ(empty.Rules().mReportNo, 0);
}

// A report refused for a criterion left out gives the keyboard back to that
// criterion's box, whichever output button asked: the godown's code typed
// next goes into the box, and the report chosen stays.
TEST_P(ReportScreen, ARefusedCriterionTakesTheKeyboardBack) {
    RegisterExciseRegister(steps);
    for (const char* button : {"cmdonscreen", "cmdtofile"}) {
        SCOPED_TRACE(button);
        frmRptCrit screen(g, "RM008", steps);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        ASSERT_TRUE(screen.ClickNode("R0205"));
        auto* tree = Child<QTreeWidget>(screen, "trvReports");
        tree->setFocus();
        prompt.Clear();
        QTest::mouseClick(Child<QPushButton>(screen, button), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_FALSE(prompt.Entries().empty());
        EXPECT_EQ(prompt.Entries().back().text, "Please Give valid Godown");
        auto* code = Child(screen, "txtaccount");
        // The busy window of the run may leave no window active offscreen:
        // the screen's own focus is where the keyboard comes back to.
        ASSERT_EQ(screen.focusWidget(), code) << (screen.focusWidget() ? screen.focusWidget()->objectName().toStdString() : "none");
        QTest::keyClicks(screen.focusWidget(), "GD1");
        EXPECT_EQ(code->text(), "GD1");
        EXPECT_EQ(tree->currentItem()->data(0, Qt::UserRole + 1).toString().toStdString(), "R0205");
    }
}

// A date the clerk picked stays while he moves to the screen's next report;
// the dates he left alone start that report at their defaults again.
TEST_P(ReportScreen, ADatePickedStaysWhileTheClerkMovesBetweenReports) {
    frmRptCrit screen(g, "RM010", steps);
    auto* to = Child<QDateEdit>(screen, "txtToDate");
    auto* from = Child<QDateEdit>(screen, "txtFromDate");
    const auto q = [](const Date& d) { return QDate(d.Year(), d.Month(), d.Day()); };
    const QDate yearEnd = q(g.gFYTo), yearStart = q(g.gFYFrom);
    const QDate picked = yearStart.addMonths(6).addDays(14);
    ASSERT_EQ(from->date(), yearStart);
    to->setDate(picked);
    for (const char* report : {"R0210", "R0122", "R0210"}) {
        SCOPED_TRACE(report);
        ASSERT_TRUE(screen.ClickNode(report));
        EXPECT_EQ(to->date(), picked);
        EXPECT_EQ(screen.Rules().txtToDate.value, Date::FromParts(picked.year(), picked.month(), picked.day()));
        EXPECT_EQ(from->date(), yearStart);
    }
    // A screen opened afresh starts at the defaults (the books' year is
    // over: its last day).
    ASSERT_LT(yearEnd, QDate::currentDate());
    frmRptCrit again(g, "RM010", steps);
    EXPECT_EQ(Child<QDateEdit>(again, "txtToDate")->date(), yearEnd);
}

TEST_P(ReportScreen, MenusAndTheChartOpenTheirFamilies) {
    zrmdi window(g, {});
    RegisterReportScreens(window);
    for (const ReportMenuFamily& f : ReportMenuFamilies()) {
        QAction* item = window.MenuItem(QString::fromUtf8(f.menuItem.data(), static_cast<int>(f.menuItem.size())));
        ASSERT_NE(item, nullptr) << f.menuItem;
        EXPECT_TRUE(item->isEnabled()) << f.menuItem;
    }
    EXPECT_EQ(ReportMenuFamilies().size(), 15u);

    // Each click opens a new screen.
    window.RunMenuCommand("mnuSales");
    window.RunMenuCommand("mnuSales");
    EXPECT_EQ(window.MdiArea()->subWindowList().size(), 2);

    // The chart's "AR Reports" opens the sales family on Bills Receivable.
    window.MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.MenuItem("mnu_BusProChart")->trigger();
    const ChartArea* box = nullptr;
    for (const ChartArea& a : ProcessChart::Areas())
        if (a.box == "AR Reports") box = &a;
    ASSERT_NE(box, nullptr);
    auto* button = window.findChild<QPushButton*>(QString::fromStdString(box->control));
    ASSERT_NE(button, nullptr);
    button->click();
    auto* screen = window.findChild<frmRptCrit*>("frmRptCrit");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Rules().MainReportId, "RM006");
    EXPECT_EQ(screen->Rules().mReportNo, 127);
    EXPECT_EQ(Child<QTreeWidget>(*screen, "trvReports")->currentItem()->text(0), "Bills Receivable");
}

// Each family's tree, as its menu item opens it, names each report once:
// the stock valuations and statements by rate type each under a name of
// their own, also where the system database an earlier version made still
// holds one name for several of them.
TEST_P(ReportScreen, EveryTreeNamesEachReportOnce) {
    for (const bool earlierMenu : {false, true}) {
        SCOPED_TRACE(earlierMenu ? "menu rows of an earlier version" : "menu rows as made");
        if (earlierMenu) {
            g.gSystemDb->Execute("UPDATE \"MstRptMenu\" SET \"Description\" = 'Stock Valuation' WHERE \"ReportId\" IN"
                                 " ('R0263', 'R0264', 'R0265', 'R0266', 'R0295')");
            g.gSystemDb->Execute("UPDATE \"MstRptMenu\" SET \"Description\" = 'Stock Statement (Qty & Value)' WHERE"
                                 " \"ReportId\" IN ('R0288', 'R0289')");
        }
        zrmdi window(g, {});
        RegisterReportScreens(window);
        std::map<QString, QString> stock;  // the stock family's names by key
        for (const ReportMenuFamily& f : ReportMenuFamilies()) {
            const QString item = QString::fromUtf8(f.menuItem.data(), static_cast<int>(f.menuItem.size()));
            SCOPED_TRACE(item.toStdString());
            window.RunMenuCommand(item);
            auto* screen = window.findChild<frmRptCrit*>("frmRptCrit");
            ASSERT_NE(screen, nullptr);
            std::map<QString, int> named;
            for (QTreeWidgetItemIterator it(Child<QTreeWidget>(*screen, "trvReports")); *it; ++it) {
                // The family's own node may bear the name of its one report.
                if ((*it)->data(0, Qt::UserRole + 1).toString().startsWith("RM")) continue;
                ++named[(*it)->text(0)];
                if (f.family == "RM008") stock[(*it)->data(0, Qt::UserRole + 1).toString()] = (*it)->text(0);
            }
            for (const auto& [name, times] : named) EXPECT_EQ(times, 1) << name.toStdString();
            window.MdiArea()->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const std::map<QString, QString> valuations = {
            {"R0209", "Stock Valuation"},
            {"R0263", "Stock Valuation at Cost"},
            {"R0264", "Stock Valuation Before Tax"},
            {"R0265", "Stock Valuation After Tax"},
            {"R0266", "Stock Valuation Lot-wise"},
            {"R0295", "Stock Valuation with Additional Detail"},
            {"R0211", "Stock Statement (Qty & Value)"},
            {"R0288", "Stock Statement (Qty & Value) Before Tax"},
            {"R0289", "Stock Statement (Qty & Value) After Tax"},
        };
        for (const auto& [key, name] : valuations)
            EXPECT_EQ(stock[key].toStdString(), name.toStdString()) << key.toStdString();
    }
}

// Every report the menus list is either registered, and runs to PDF on both
// engines, or waits in the later list for its family; never both, never
// neither.
TEST_P(ReportScreen, EveryMenuReportIsRegisteredOrLater) {
    std::set<int> menu;
    Recordset rs = g.gSystemDb->Query("SELECT \"ReportId\" FROM \"MstRptMenu\" WHERE \"Status\" = 'A'");
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string key = rs.Field(0).TextOr("");
        if (key.size() == 5 && key[0] == 'R' && key[1] != 'M') menu.insert(std::stoi(key.substr(1)));
    }
    EXPECT_EQ(menu.size(), 102u);
    std::set<int> table;
    for (const LaterReport& r : LaterReports()) {
        EXPECT_TRUE(table.insert(r.reportNo).second) << r.reportNo << " twice in the later list";
        EXPECT_FALSE(r.owner.empty());
    }
    const ReportSteps& program = ReportSteps::Program();
    // Registered reports print on the delivered definitions; the stationery
    // kinds whose layouts other screens deliver get stand-ins after them.
    const ShippedWithStandIns folder;
    g.gReportPath = folder.Path();
    for (auto [id, type, file] : {std::tuple{9031, "31", "RangeChallan.rpt"}, {9042, "42", "RangeExcise.rpt"}}) {
        Insert(*Company(), "DocHdr", {{"DocID", id}, {"DocType", type}, {"DocName", type}, {"Status", "A"}});
        Insert(*Company(), "DocDtl", {{"DocID", id}, {"EntryNo", 1}, {"PaperType", "Plain"},
                                      {"FileName", file},
                                      {"DBFileNumber", 1}, {"Priority", 0}});
    }
    // The books bring an account's balance forward: the screen runs them only
    // for an account it has checked, so they get one the master holds.
    Insert(*Company(), "AccountMaster", {{"Accountcode", "CB0001"}, {"Accounttitle", "Cash"}, {"Openingbal", 0.0}});
    for (const auto& [number, step] : program.All()) {
        EXPECT_TRUE(table.insert(number).second) << number << " is registered and still listed as later";
        ReportCriteria c(g, program);
        c.mReportNo = number;
        c.caption = step.caption;
        c.cmbRptViewFormat.list.entries = {{"Control", 0}, {"Viewer", 0}};
        c.cmbRptViewFormat.list.selected = 0;
        // As the node click and the run do before the step.
        c.ResetCriteriaDates();
        if (step.setUp) step.setUp(c);
        if (number == 103 || number == 138 || number == 236) c.txtaccount.text = "CB0001";
        c.rptGeneral.SetReportFolder(g.gReportPath);
        c.rptGeneral.BindConnection(*g.gCompanyDb);
        ASSERT_TRUE(step.run) << number;
        ASSERT_TRUE(step.run(c)) << number << " prepares no report";
        SCOPED_TRACE(number);
        ReportPdfBytes(c.rptGeneral, "menu-" + std::to_string(number));
    }
    EXPECT_EQ(table, menu);
}

// The viewer face of a screen lands in the one viewer window, which the next
// report replaces; the group tree lists the groups by page.
TEST_P(ReportScreen, OneViewerWindowWithItsGroupTree) {
    MakeInvoice("1", "SD0001", 100);
    MakeInvoice("2", "SD0002", 50);
    steps.Register(1001, RegisterStep("Class-wise Sales Turnover - Report"));
    steps.Register(1002, RegisterStep("Party-wise Item-wise Sales - Report"));
    frmRptCrit screen(g, "RM101", steps);
    screen.Rules().cmbRptViewFormat.list.selected = 1;
    Click(screen, "cmdonscreen");
    frmRptVwr* viewer = frmRptVwr::Instance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "Class-wise Sales Turnover");
    auto* groups = viewer->findChild<QTreeWidget*>("trvGroups");
    ASSERT_NE(groups, nullptr);
    EXPECT_TRUE(viewer->Viewer()->GroupTreeShown());
    EXPECT_EQ(groups->topLevelItemCount(), 2);
    EXPECT_EQ(groups->topLevelItem(1)->text(0), "SD0002");
    EXPECT_NE(viewer->findChild<QPushButton*>("cmdPrinterSetUp"), nullptr);

    ASSERT_TRUE(screen.ClickNode("R1002"));
    screen.Rules().cmbRptViewFormat.list.selected = 1;
    Click(screen, "cmdonscreen");
    EXPECT_EQ(frmRptVwr::Instance(), viewer);
    EXPECT_EQ(viewer->windowTitle(), "Party-wise Item-wise Sales");
    delete viewer;
}

// The viewer's Print and Export follow the same "P" right as "&Printer"
// and "&File": with "I" alone they are off, on both faces of "&Window".
TEST_P(ReportScreen, TheViewerPrintsAndExportsOnlyWithThePrintRight) {
    MakeInvoice("1", "SD0001", 100);
    steps.Register(1001, RegisterStep("Class-wise Sales Turnover - Report"));
    SecuredSystemDatabase rightsDb(g);
    ReportOutput* previous = InstallReportOutput(&QtReportOutput::Instance());
    struct Case {
        const char* letters;
        int face;  // 0 the report control's window, 1 the viewer face
        bool prints;
    } cases[] = {{"I", 0, false}, {"IP", 0, true}, {"I", 1, false}, {"IP", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.letters) + (c.face ? " viewer face" : " control"));
        g.gCurrentSession = std::make_shared<GrantedLetters>(c.letters);
        frmRptCrit screen(g, "RM101", steps);
        EXPECT_EQ(Child<QPushButton>(screen, "cmdtoprinter")->isEnabled(), c.prints);
        screen.Rules().cmbRptViewFormat.list.selected = c.face;
        Click(screen, "cmdonscreen");
        QWidget* window = c.face ? static_cast<QWidget*>(frmRptVwr::Instance()) : QtReportOutput::Instance().Viewer();
        ASSERT_NE(window, nullptr) << prompt.LastMessage();
        std::vector<const char*> buttons{"cmdPrint", "cmdExport"};
        if (c.face) buttons.push_back("cmdPrinterSetUp");
        for (const char* name : buttons) {
            auto* button = window->findChild<QPushButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(button->isEnabled(), c.prints) << name;
        }
        delete window;
    }
    InstallReportOutput(previous);
}

DA_ON_BOTH_ENGINES(ReportScreen);

}  // namespace
}  // namespace veltrano::test
