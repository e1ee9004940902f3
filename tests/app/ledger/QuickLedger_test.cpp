#include "app/ledger/frmQuickLedger.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <filesystem>
#include <tuple>

#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/support/CodeListPick.h"
#include "tests/support/ReportPdf.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

class QuickLedgerTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
        Insert(*Company(), "CategoryMaster",
               {{"Categorycode", "01"}, {"Categoryname", "Parties"}, {"Subcategorycode", "01"},
                {"Subcategoryname", "Debtors"}});
        // 1,000 Cr, then debits of 300 and 200 and a credit of 50.
        Account("QL1", 1000.0);
        Account("OTHER", -1000.0);
        Journal("J1", Day(2007, 5, 1), 300.0, false, "Rent for May");
        Journal("J2", Day(2007, 6, 1), 200.0, false, "Rent for June");
        Journal("J3", Day(2007, 7, 1), 50.0, true, "Refund of deposit");
    }

    // QL1's ledger on the screen; the vouchers its rows open ("number type")
    // are kept in `opened`.
    void ShowQL1(frmQuickLedger& screen) {
        Type(screen, "txtaccount", "QL1");
        screen.AccountLeft();
        screen.Refresh();
        screen.openVoucher = [this](const std::string& number, const std::string& type) {
            opened.push_back(number + " " + type);
        };
    }
    std::vector<std::string> opened;

    // A journal voucher between QL1 and OTHER with its lines, so that the
    // ledger builder finds a narration.
    void Journal(const std::string& voucher, const Date& when, double amount, bool credit, const std::string& narration) {
        int entry = 1;
        for (auto [account, side] : {std::pair{"QL1", credit}, std::pair{"OTHER", !credit}}) {
            Insert(*Company(), "JournalDetail",
                   {{"VoucherNo", voucher}, {"Year", 708}, {"EntryNo", entry}, {"accountNo", account},
                    {"Amount", amount}, {"Crdr", side}, {"Narration", narration}});
            Post(voucher, entry, when, account, amount, side);
            ++entry;
        }
    }
};

TEST_P(QuickLedgerTest, TotalsAndClosingInTheGridAndTheReport) {
    frmQuickLedger screen(g);
    Type(screen, "txtaccount", "ql1");
    screen.AccountLeft();
    EXPECT_EQ(Child(screen, "txtaccount")->text(), "QL1");
    EXPECT_EQ(Child(screen, "txtaccountname")->text(), "Title QL1");
    screen.Refresh();
    EXPECT_EQ(Child(screen, "txtOpening")->text(), "1000.00 Cr");
    EXPECT_EQ(Child(screen, "txtDrTotal")->text(), "500.00");
    EXPECT_EQ(Child(screen, "txtCrTotal")->text(), "50.00");
    EXPECT_EQ(Child(screen, "txtClosing")->text(), "550.00 Cr");
    ASSERT_EQ(screen.Grid().MaxRows(), 3);
    EXPECT_EQ(screen.Grid().Text(2, 1), "J1");
    EXPECT_EQ(screen.Grid().Text(4, 1), "300.00");

    // The PDF is drawn from the report's document: the same figures.
    std::vector<std::string> texts;
    std::string bytes;
    screen.runReport = [&](ReportRequest& r) {
        EXPECT_EQ(r.Formulas().at(4), "criteria='From 01/04/2007 To 31/03/2008'");
        bytes = ReportPdfBytes(r, "quick");
        for (const auto& page : r.Document().pages)
            for (const auto& item : page.items) texts.push_back(item.text);
    };
    screen.Print();
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    for (const char* figure : {"500.00", "50.00", "550.00 Cr", "1000.00"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), figure), texts.end()) << figure;
}

TEST_P(QuickLedgerTest, NarrationFilterNarrowsLinesAndTotals) {
    QuickLedgerRules rules(g);
    // The engine's wildcards typed into the text act as wildcards: '*' on
    // the file kind, '%' on the server kind; the other's match themselves.
    const bool server = GetParam() == DbKind::Server;
    const struct {
        NarrationMatch match;
        const char* text;
        size_t lines;
        double closing;
    } cases[] = {{NarrationMatch::Contains, "rent", 2, 500.0},
                 {NarrationMatch::BeginsWith, "  Refund", 1, 1050.0},  // a journal line starts with its two bill numbers
                 {NarrationMatch::EndsWith, "June; ", 1, 800.0},  // the builder ends a journal line with "; "
                 {NarrationMatch::Contains, "50%", 0, 1000.0},
                 {NarrationMatch::Contains, "  ", 3, 550.0},
                 {NarrationMatch::Contains, "Rent*June", server ? 0u : 1u, server ? 1000.0 : 800.0},
                 {NarrationMatch::Contains, "Rent%June", server ? 1u : 0u, server ? 800.0 : 1000.0},
                 {NarrationMatch::Contains, "for_May", server ? 1u : 0u, server ? 700.0 : 1000.0},
                 {NarrationMatch::Contains, "for?May", server ? 0u : 1u, server ? 1000.0 : 700.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QuickLedgerView view =
            rules.Refresh("QL1", Day(2007, 4, 1), Day(2008, 3, 31), true, c.match, c.text);
        EXPECT_EQ(view.lines.size(), c.lines);
        EXPECT_DOUBLE_EQ(view.closing, c.closing);
    }
    EXPECT_EQ(QuickLedgerRules::BalanceText(0.0), "0.00 Cr");
    EXPECT_EQ(QuickLedgerRules::BalanceText(-1500.0), "1500.00 Dr");
}

TEST_P(QuickLedgerTest, ChecksTheAccountAndOpensTheVoucherOfARow) {
    frmQuickLedger screen(g);
    screen.Refresh();
    EXPECT_EQ(prompt.LastMessage(), "Please select a valid ledger account.");
    Type(screen, "txtaccount", "NOPE");
    screen.AccountLeft();
    EXPECT_EQ(prompt.LastMessage(), "Account No. Not Valid");
    EXPECT_EQ(Child(screen, "txtaccount")->text(), "");

    ShowQL1(screen);
    screen.OpenRow(2);
    emit Child<GridView>(screen, "ssQuickLedger")->horizontalHeader()->sectionDoubleClicked(2);
    EXPECT_EQ(opened, (std::vector<std::string>{"J2 J", "Voucher "}));

    // Every leaving empties the figures; an unchanged code keeps the lines,
    // and a code typed again after the box was emptied is checked again.
    QLineEdit* account = Child(screen, "txtaccount");
    const auto enterAndLeave = [account](const QString& text) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(account, &in);
        account->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(account, &out);
    };
    enterAndLeave("QL1");
    EXPECT_EQ(Child(screen, "txtClosing")->text(), "");
    EXPECT_EQ(screen.Grid().MaxRows(), 3);
    enterAndLeave("");
    EXPECT_EQ(Child(screen, "txtaccountname")->text(), "");
    enterAndLeave("ql1");
    EXPECT_EQ(Child(screen, "txtaccountname")->text(), "Title QL1");
    EXPECT_EQ(screen.Grid().MaxRows(), 0);
}

// A long narration shows whole: its row grows to the lines it needs.
TEST_P(QuickLedgerTest, RowsFitTheirNarrations) {
    std::string narration;
    for (int i = 0; i < 40; ++i) narration += "word ";
    Journal("J4", Day(2007, 8, 1), 10.0, false, narration);
    frmQuickLedger screen(g);
    Type(screen, "txtaccount", "QL1");
    screen.AccountLeft();
    screen.Refresh();
    auto* view = Child<GridView>(screen, "ssQuickLedger");
    ASSERT_EQ(screen.Grid().MaxRows(), 4);
    EXPECT_GT(view->rowHeight(3), view->rowHeight(0));
}

// Enter in the account box presses Refresh and Escape presses Close, as the
// screen's default and cancel buttons.
TEST_P(QuickLedgerTest, EnterRefreshesAndEscapeCloses) {
    auto* screen = new frmQuickLedger(g);
    QPointer<frmQuickLedger> alive(screen);
    screen->show();
    QLineEdit* account = Child(*screen, "txtaccount");
    const auto press = [account](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(account, &event);
    };
    press(Qt::Key_Return);
    EXPECT_EQ(prompt.LastMessage(), "Please select a valid ledger account.");
    Type(*screen, "txtaccount", "ql1");
    press(Qt::Key_Return);
    EXPECT_EQ(Child(*screen, "txtClosing")->text(), "550.00 Cr");
    press(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    delete alive.data();
}

// A sales invoice and a credit note typed under one number: each row opens
// the voucher of its own kind.
TEST_P(QuickLedgerTest, EachRowOfANumberOfTwoKindsOpensItsOwnKind) {
    Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "101"}, {"Year", 708}, {"SInvID", "I101"}, {"InvoiceType", "44"}});
    Insert(*Company(), "CrDrNoteHdr", {{"VoucherNo", "101"}, {"Year", 708}, {"CrDr", true}});
    for (const auto& [type, day, credit] : {std::tuple{"S", 10, false}, std::tuple{"C", 11, true}}) {
        TransactionGuard t(Db());
        ledger::PostToLedger(Db(), 708, "101", Day(2007, 8, day), 1, 0, 40, "QL1", type, credit, "-");
        ledger::PostToLedger(Db(), 708, "101", Day(2007, 8, day), 2, 1, 40, "OTHER", type, !credit, "-");
        t.Commit();
    }
    frmQuickLedger screen(g);
    ShowQL1(screen);
    for (int row = 1; row <= screen.Grid().MaxRows(); ++row) screen.OpenRow(row);
    EXPECT_EQ(opened, (std::vector<std::string>{"J1 J", "J2 J", "J3 J", "101 S", "101 C"}));
}

// The lookup button lists the open accounts of the chart by title, and the
// one picked fills the account boxes: the lookup joined the account table to
// itself in place of the chart, and every opening of it failed.
TEST_P(QuickLedgerTest, TheAccountLookupListsTheOpenAccountsOfTheChartAndFillsTheBoxes) {
    Account("GONE", 0.0);
    Exec(*Company(), "UPDATE \"AccountMaster\" SET \"Closed\" = ? WHERE \"Accountcode\" = 'GONE'", {true});
    Account("LOOSE", 0.0, Value(), "99", "99");  // no chart row
    frmQuickLedger screen(g);
    const CodeListPick pick = PickThroughCodeList(*Child<QPushButton>(screen, "cmdLkupCode"), "QL1");
    EXPECT_EQ(pick.opened, std::vector<std::string>{"zrlookup"});
    EXPECT_EQ(pick.listed, (std::vector<std::string>{"OTHER", "QL1"}));
    EXPECT_EQ(Child(screen, "txtaccount")->text(), "QL1");
    EXPECT_EQ(Child(screen, "txtaccountname")->text(), "Title QL1");
}

DA_ON_BOTH_ENGINES(QuickLedgerTest);

}  // namespace
}  // namespace veltrano::test
