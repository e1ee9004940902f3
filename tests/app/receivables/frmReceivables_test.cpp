// The receivables screens offscreen: the customer profile, the reminder
// screen with its print, the opening bills frame, and the main window's
// openers.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "app/core/SessionRights.h"
#include "app/receivables/ReceivablesScreens.h"
#include "app/receivables/frmBillsReceivable.h"
#include "app/receivables/frmCustProfile.h"
#include "app/receivables/frmOpnBal.h"
#include "app/shell/MainWindow.h"
#include "app/shell/frmExtLookup.h"
#include "data/schema/Schema.h"
#include "tests/app/receivables/ReceivablesFixture.h"
#include "tests/support/GrantedLetters.h"
#include "tests/support/SecuredSystemDatabase.h"

namespace veltrano::test {
namespace {

// Drives real screen objects against a small set of books: two debtors in two regions, a creditor
// and three invoices, written afresh before each test. A test builds a screen on the shared
// globals g, finds its boxes by control name, types or clicks, then reads back the boxes, the grid
// and the messages caught by prompt. Dialogs, printer and clock are replaced through hooks on the
// screens, so nothing waits for a user. This fixed moment feeds the profile's ageing, whose
// figures would otherwise change with the day of the run.
const Date kScreenClock = *Date::FromParts(2007, 6, 15, 12, 0);

// Grants the letters given on any program, and remembers the program asked.
class frmReceivablesTest : public ReceivablesTest {
protected:
    // The base set-up comes first because the Make calls write into the books it prepares.
    // XDG_DATA_HOME points at the scratch folder before a test builds any screen, so Qt's per-user
    // data paths resolve there and not in the home of whoever runs the tests.
    void SetUp() override {
        ReceivablesTest::SetUp();
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/veltrano-recv-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        setenv("XDG_DATA_HOME", folder_.c_str(), 1);
        MakeRegion(1, "North");
        MakeRegion(2, "South");
        MakeDebtor("SD01", "Anand & Co", {"Shop 4", "Market", "2345", 1});
        MakeDebtor("SD02", "Bharat Stores", {"", nullptr, nullptr, 2});
        MakeLedger("SC01", "Creditor", "SU", "SC");
        MakeInvoice("N1", "SD01", SqlDate::YmdHms(2007, 5, 20, 9, 0, 0), 1000, 0, Value(10));  // due 30/05
        MakeInvoice("N2", "SD01", SqlDate::YmdHms(2007, 5, 21, 9, 0, 0), 500, 0, Value(10));   // due 31/05
        // No credit days: this one is due on its own date, 02/05. The pending totals to expect are
        // therefore 1500 for SD01 and 300 for SD02.
        MakeInvoice("S1", "SD02", SqlDate::YmdHms(2007, 5, 2, 9, 0, 0), 300, 0, Value(0));
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(folder_);
        ReceivablesTest::TearDown();
    }
    // Stands in for a user who types and tabs away. The focus event is sent by hand, since an
    // offscreen box need not hold the focus, and sendEvent returns only after the screen has
    // handled it, so a test may check the result on the next line.
    static void Leave(QWidget& s, const char* box, const QString& text) {
        QLineEdit* e = Child(s, box);
        e->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(e, &out);
    }
    // Finds a node by the key stored in column 0 under Qt::UserRole, not by its caption; nullptr
    // when no node carries the key.
    static QTreeWidgetItem* NodeOf(QTreeWidget* tree, const QString& key) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
        }
        return nullptr;
    }
    // Scratch folder of one test, made in SetUp and deleted with its contents in TearDown; output
    // files belong here.
    std::string folder_;
};

TEST_P(frmReceivablesTest, ProfileShowsATypedDebtorWithItsAgeingAndItsLists) {
    frmCustProfile s(g, [] { return kScreenClock; });
    auto* tree = Child<QTreeWidget>(s, "tvwCustProf");
    EXPECT_EQ(s.VisiblePanel(), 1);
    EXPECT_EQ(tree->currentItem()->text(0), "Ledger Account");
    EXPECT_EQ(NodeOf(tree, "Total")->text(0), "Total Oustanding");
    EXPECT_EQ(NodeOf(tree, "Class-wise")->parent()->text(0), "Product Analysis");

    // Typed in lower case on purpose: the box must come back in capitals and the account still be
    // found.
    Leave(s, "txtPartyCode", "sd01");
    EXPECT_EQ(Child(s, "txtPartyCode")->text(), "SD01");
    EXPECT_EQ(Child(s, "txtPartyName")->text(), "Anand & Co");
    // Four parts joined by a newline and a space. The two empty ones keep their separators, hence
    // the trailing blank lines.
    EXPECT_EQ(Child<QPlainTextEdit>(s, "txtAddress")->toPlainText(), "Shop 4\n Market\n \n ");
    EXPECT_EQ(Child(s, "txtTelephone")->text(), "Tel: 2345; Mobile:");
    // On 15/06 N1 is 26 days past its invoice date and N2 is 25, so 1000 + 500 lands here and the
    // next box shows 0.00.
    EXPECT_EQ(Child(s, "txtOverdue")->text(), "1500.00");  // both invoices are over 15 days old
    EXPECT_EQ(Child(s, "txtDue")->text(), "0.00");
    EXPECT_EQ(Child(s, "txtTotalOS")->text(), "1500.00");
    EXPECT_EQ(Child(s, "txtShortPymt")->text(), "");
    EXPECT_EQ(Child(s, "txtAdvances")->text(), "");

    s.NodeClicked("Buyer");
    EXPECT_EQ(s.VisiblePanel(), 0);
    s.NodeClicked("OverDue");
    EXPECT_EQ(s.VisiblePanel(), 2);
    // isVisibleTo asks whether the panel would show if the screen did; isVisible would be false
    // here because the screen itself is never shown.
    EXPECT_TRUE(Child<QWidget>(s, "picCustProfPanel(2)")->isVisibleTo(&s));
    EXPECT_FALSE(Child<QWidget>(s, "picCustProfPanel(0)")->isVisibleTo(&s));
    EXPECT_EQ(s.Rules().Grid().MaxRows(), 3);
    s.NodeClicked("Advances");
    EXPECT_EQ(s.Rules().Grid().MaxRows(), 0);
    Leave(s, "txtPartyCode", "SD01");  // the same account left again is shown again
    EXPECT_EQ(s.VisiblePanel(), 1);
    EXPECT_EQ(tree->currentItem()->text(0), "Ledger Account");

    prompt.Clear();
    for (const char* code : {"SC01", "SA01"}) {
        Leave(s, "txtPartyCode", code);
        EXPECT_EQ(prompt.LastMessage(), "Party Code Not Valid");
        EXPECT_EQ(Child(s, "txtPartyCode")->text(), "");
    }
    EXPECT_EQ(Child(s, "txtPartyName")->text(), "Anand & Co");  // kept
    // An empty code clears the details, whereas a refused code blanks only the code box and leaves
    // the last account on display.
    Leave(s, "txtPartyCode", "");
    EXPECT_EQ(Child(s, "txtPartyName")->text(), "");
    EXPECT_EQ(Child(s, "txtOverdue")->text(), "");
}

TEST_P(frmReceivablesTest, ProfileWithoutTheInquiryRightChoosesNoAccount) {
    SecuredSystemDatabase systemDb(g);
    for (const char* letters : {"NMDP", "I"}) {
        SCOPED_TRACE(letters);
        auto rights = std::make_shared<GrantedLetters>(letters);
        // The rights must be in place before the screen is built: the program number is checked,
        // and the controls are already enabled or disabled, straight after construction.
        g.gCurrentSession = rights;
        frmCustProfile s(g, [] { return kScreenClock; });
        EXPECT_EQ(rights->program, "R0243");
        const bool inquiry = std::string(letters) == "I";
        EXPECT_EQ(Child<QPushButton>(s, "cmdLookup(0)")->isEnabled(), inquiry);
        EXPECT_EQ(Child(s, "txtPartyCode")->isEnabled(), inquiry);
    }
}

TEST_P(frmReceivablesTest, ProfileLookupChoosesADebtorAndACancelChangesNothing) {
    frmCustProfile s(g, [] { return kScreenClock; });
    int pick = 2;  // rows by title: Anand & Co, Bharat Stores
    // Called in place of showing the dialog. It holds pick by reference, so changing pick later
    // steers the next lookup; rows count from 1, and 0 picks nothing, which acts as a cancel.
    s.showExtLookup = [&pick](frmExtLookup& d) {
        if (pick > 0) d.PickRow(pick);
    };
    Click(s, "cmdLookup(0)");
    EXPECT_EQ(Child(s, "txtPartyCode")->text(), "SD02");
    EXPECT_EQ(Child(s, "txtTotalOS")->text(), "300.00");
    pick = 0;
    Click(s, "cmdLookup(0)");
    EXPECT_EQ(Child(s, "txtPartyCode")->text(), "SD02");
    // The cancelled lookup leaves the shared result empty while the screen keeps SD02, so an empty
    // result must not be copied into the box.
    EXPECT_TRUE(g.gExtLookupResult[0].empty());
}

TEST_P(frmReceivablesTest, ReminderScreenListsByDueDayAndTickedRegions) {
    frmBillsReceivable s(g);
    auto* regions = Child<QListWidget>(s, "lstRegion");
    ASSERT_EQ(regions->count(), 2);
    Child<QDateEdit>(s, "DTUpTo")->setDate(QDate(2007, 5, 30));
    Child<QComboBox>(s, "cmbUse")->setCurrentText("DueDate");
    // No region is ticked yet, and bills of both North and South are expected: no ticks means no
    // region filter.
    Click(s, "cmdDisplayInv");
    // Due on the Up To day: listed; due the day after: not.
    ASSERT_EQ(s.Rules().Grid().MaxRows(), 2);
    EXPECT_EQ(s.Rules().Grid().Text(kBillInvoiceNo, 1), "N1");
    EXPECT_EQ(s.Rules().Grid().Text(kBillInvoiceNo, 2), "S1");

    regions->item(1)->setCheckState(Qt::Checked);  // South
    Click(s, "cmdDisplayInv");
    ASSERT_EQ(s.Rules().Grid().MaxRows(), 1);
    EXPECT_EQ(s.Rules().Grid().Text(kBillInvoiceNo, 1), "S1");

    prompt.Clear();
    Click(s, "cmdGenerate");
    EXPECT_EQ(prompt.LastMessage(), "Please Select the Invoice Number");
    Click(s, "cmdSelectAll");
    EXPECT_EQ(Child<QPushButton>(s, "cmdSelectAll")->text(), "DeSelect All");
    EXPECT_TRUE(Child<QPushButton>(s, "cmdSelectAll")->font().bold());
    // Only rows in the grid are ticked; N1 left it when the list was narrowed to South.
    EXPECT_EQ(s.Rules().SelectedBills(), (std::vector<TickedBill>{{"S1", 708}}));
    Click(s, "cmdSelectAll");
    EXPECT_EQ(Child<QPushButton>(s, "cmdSelectAll")->text(), "Select All");

    Leave(s, "txtaccount", "SD09");
    EXPECT_EQ(prompt.LastMessage(), "Account not Valid");
    Leave(s, "txtaccount", "SD01");
    EXPECT_EQ(Child(s, "txtaccountname")->text(), "Anand & Co");
}

TEST_P(frmReceivablesTest, PrintingSixtySevenLinesGivesTwoPages) {
    const std::filesystem::path text = folder_ + "/letters.txt";
    {
        std::ofstream out(text, std::ios::binary);
        // Binary mode keeps each CR LF pair exactly as written.
        for (int i = 1; i <= 67; ++i) out << "Line " << i << "\r\n";
    }
    const std::string pdf = folder_ + "/out.pdf";
    frmBillsReceivable s(g);
    // Swaps the printer for one that writes a PDF into the scratch folder, so the pages can be
    // counted without a device.
    s.makePrinter = [&pdf] {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf));
        return printer;
    };
    prompt.QueueFile(text.string());
    Click(s, "cmdPrint");
    std::ifstream in(pdf, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    int pages = 0;
    // The search text is also the start of "/Type /Pages", the page tree's own entry, so a hit is
    // counted only if the twelfth character is not that "s". One tree entry and two pages give
    // three hits and a count of 2.
    for (std::size_t at = data.find("/Type /Page"); at != std::string::npos; at = data.find("/Type /Page", at + 1)) {
        if (data.compare(at, 12, "/Type /Pages") != 0) ++pages;
    }
    EXPECT_EQ(pages, 2);

    prompt.QueueFile(std::nullopt);  // cancelled: nothing printed, nothing said
    prompt.Clear();
    Click(s, "cmdPrint");
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u);
}

TEST_P(frmReceivablesTest, OpeningBillsCaptionTheTabsForThePartysSide) {
    frmOpnBal s(g);
    auto* tabs = Child<QTabWidget>(s, "tabOpnBal");
    const QStringList sales = {"&1 Sales Invioce", "&2 Debit Note", "&3 Advance Receipt", "&4 Credit Note"};
    auto captions = [tabs] {
        QStringList out;
        for (int i = 0; i < tabs->count(); ++i) out << tabs->tabText(i);
        return out;
    };
    EXPECT_EQ(captions(), sales);
    int pick = 0;
    s.showExtLookup = [&pick](frmExtLookup& d) { d.PickRow(pick); };
    pick = 3;  // by title: Anand & Co, Bharat Stores, Creditor
    // Moves off the first tab beforehand; otherwise the later check that choosing a party returns
    // to tab 0 would pass without any move.
    tabs->setCurrentIndex(2);
    Click(s, "cmdLookup(0)");
    EXPECT_EQ(Child(s, "txtPartyCode")->text(), "SC01");
    EXPECT_EQ(captions(), (QStringList{"&1 Purchase Invioce", "&2 Credit Note", "&3 Advance Payment", "&4 Debit Note"}));
    EXPECT_EQ(tabs->currentIndex(), 0);
    pick = 1;
    Click(s, "cmdLookup(0)");
    EXPECT_EQ(captions(), sales);
    // A typed code changes nothing.
    Type(s, "txtPartyCode", "SC01");
    EXPECT_EQ(captions(), sales);
}

TEST_P(frmReceivablesTest, MainWindowOpensOneInstanceOfEachScreen) {
    MainWindowOptions options;
    options.iniFile = folder_ + "/KV2003.INI";
    // Each screen opens at the top left, also over another one.
    for (const bool profileFirst : {true, false}) {
        SCOPED_TRACE(profileFirst ? "profile first" : "reminders first");
        auto window = std::make_unique<zrmdi>(g, options);
        RegisterReceivablesScreens(*window);
        // Shown, so that the area places its windows as it does for a user.
        window->show();
        const char* order[] = {"mnuMISSCustProf", "mnuRChitthiRpt"};
        if (!profileFirst) std::swap(order[0], order[1]);
        for (const char* name : order) {
            QAction* item = window->MenuItem(name);
            ASSERT_NE(item, nullptr) << name;
            // Triggered twice: the second must reuse the open window, or the area would hold more
            // than three.
            item->trigger();
            item->trigger();
        }
        ShowOpeningBills(*window);
        ShowOpeningBills(*window);
        const auto subs = window->MdiArea()->subWindowList();
        // Has to stop the test on a mismatch, because the lines below index the list. The list is
        // in creation order by default, which is why the expected positions swap with
        // profileFirst.
        ASSERT_EQ(subs.size(), 3);
        EXPECT_NE(qobject_cast<frmCustProfile*>(subs[profileFirst ? 0 : 1]->widget()), nullptr);
        EXPECT_NE(qobject_cast<frmBillsReceivable*>(subs[profileFirst ? 1 : 0]->widget()), nullptr);
        EXPECT_EQ(subs[2]->widget()->windowTitle(), "Opening Balances");
        for (QMdiSubWindow* sub : subs)
            EXPECT_EQ(sub->pos(), QPoint(0, 0)) << sub->widget()->windowTitle().toStdString();
        window.reset();
    }
}

// TEST_P bodies run only once the suite is instantiated; this does so for both database engines.
DA_ON_BOTH_ENGINES(frmReceivablesTest);

}  // namespace
}  // namespace veltrano::test
