// A clerk's day in the assembled program on both engines, on the company the
// wizard made and with the rights it gives ADMIN, every screen reached from
// its menu item and typed into by keys and clicks: the supplier's bill, a
// delivery challan whose mistaken line is deleted before it is saved, the
// sales invoice over that challan, a cash receipt on the month's last day,
// the buyer's quick ledger and the month's receipt vouchers printed by range.
// Each step checks what the clerk reads: the save's message, where the
// keyboard stands for the next document, the balance and the printed range.
// The same invoice is also saved into a month whose internal ids already
// come in two lengths, and with the credit lock on for a buyer whose credit
// days it is long past, once alone and once a part at a time on three days,
// the message board summing the earlier bills.
#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/sales/SalesInvoiceGrid.h"
#include "app/stock/LotRules.h"
#include "app/stock/StockOutwardGrid.h"
#include "common/Numbers.h"
#include "common/RecordingPrompt.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/VoucherSteps.h"

namespace veltrano::test {
namespace {

class ClerksDayJourneyTest : public VoucherSteps<JourneyTest> {
protected:
    static constexpr double kSoldQty = 30, kSoldRate = 150, kReceived = 2000;

    // The challan screen from its menu, a despatch to the buyer begun on
    // 16/04/2007 and its items' tab in front; null if the screen did not open.
    QWidget* NewChallanToBuyer() {
        Menu("mnuTStkDC");
        QWidget* screen = Screen("frmStockOutward");
        if (!screen) return nullptr;
        StartDespatchToBuyer(*screen, "16/04/2007");
        ClickTab(*screen, "tabSD", "&2 Item");
        return screen;
    }

    // The delivery challan 0001 to the buyer: a line of paint typed by
    // mistake above the bolts, the paint's row deleted with Delete Row, the
    // bolts drawn from the godown, OK.
    void ChallanWithADeletedRow() {
        SCOPED_TRACE("the delivery challan");
        QWidget* screen = NewChallanToBuyer();
        ASSERT_NE(screen, nullptr);
        auto& items = *Child<GridView>(*screen, "ssStkDspth");
        TypeInCell(items, socol::kItemCode, 1, "PAINT1L");
        TypeInCell(items, socol::kQty, 1, "5");
        TypeInCell(items, socol::kItemCode, 2, "BOLT10");
        TypeInCell(items, socol::kQty, 2, AmountText(kSoldQty));
        ASSERT_EQ(items.Model().Text(socol::kItemCode, 2), "BOLT10");
        ClickCell(items, socol::kItemCode, 1);
        Press(*screen, "cmdDeleteRow");
        // The bolts close up into the first row; the entry row alone follows.
        EXPECT_EQ(items.Model().Text(socol::kItemCode, 1), "BOLT10");
        EXPECT_EQ(items.Model().MaxRows(), 2);
        ClickCell(items, socol::kStock, 1);
        EXPECT_EQ(items.Model().Text(socol::kView, 1), "A") << "the stock was not drawn; " << prompt.LastMessage();
        prompt.Clear();
        Press(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage().rfind("Delivery Challan # 0001 dt 16/04/2007 successfully created", 0), 0u)
            << prompt.LastMessage();
        // The challan's number is typed, so the next one starts there.
        EXPECT_EQ(FocusOn(*screen), "txtDocNo");
        CancelAsked(*screen);
    }

    // A line the clerk types: the item's code and its quantity on the
    // challan or its rate on the invoice.
    struct TypedLine {
        const char* item;
        double figure;
    };

    // The delivery challan 0001 to the buyer of `lines`, each drawn from the
    // godown (a lot-wise item's quantity from the first lot the lot dialog
    // lists), OK.
    void ChallanOf(const std::vector<TypedLine>& lines) {
        SCOPED_TRACE("the challan of several lines");
        QWidget* screen = NewChallanToBuyer();
        ASSERT_NE(screen, nullptr);
        auto& items = *Child<GridView>(*screen, "ssStkDspth");
        ModalSteps steps;
        for (int row = 1; row <= static_cast<int>(lines.size()); ++row) {
            const TypedLine& line = lines[static_cast<std::size_t>(row - 1)];
            TypeInCell(items, socol::kItemCode, row, line.item);
            TypeInCell(items, socol::kQty, row, AmountText(line.figure));
            steps.On("frmLot", [&line](QDialog& dialog) {
                TypeInCell(*Child<GridView>(dialog, "ssLot"), lotcol::kQty, 1, AmountText(line.figure));
                Click(dialog, "cmdClose");
            });
            ClickCell(items, socol::kStock, row);
            EXPECT_EQ(items.Model().Text(socol::kView, row), "A")
                << "row " << row << "'s stock was not drawn; " << prompt.LastMessage();
        }
        prompt.Clear();
        Press(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage().rfind("Delivery Challan # 0001 dt 16/04/2007 successfully created", 0), 0u)
            << prompt.LastMessage();
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
        CancelAsked(*screen);
    }

    // The sales invoice `no` of `on` over the challan: the screen opens on
    // the year's last day (the year is long past), the challan's lines come
    // in through Add Row, each line's rate is typed (`sold`: the challan's
    // lines in order, each with its rate) and, when `quantity` is given, its
    // quantity, the exempt head picked, OK. `board`, when given, receives the
    // message board OK showed (empty: none).
    void InvoiceOverTheChallan(const std::vector<TypedLine>& sold = {{"BOLT10", kSoldRate}}, const char* no = "0001",
                               QDate on = QDate(2007, 4, 18), std::optional<double> quantity = std::nullopt,
                               std::string* board = nullptr) {
        SCOPED_TRACE(std::string("the sales invoice ") + no);
        Menu("mnuTSInvoice");
        QWidget* screen = Screen("frmSales");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Child<QDateTimeEdit>(*screen, "txtInvoiceDate")->date(), QDate(2008, 3, 31));
        Press(*screen, "cmdNew");
        TypeAndLeave(*screen, "txtInvoiceNo", no);
        SetDate(*screen, "txtInvoiceDate", on);
        TypeAndLeave(*screen, "txtaccount", "SD1");
        ChooseHolding(*Child<QComboBox>(*screen, "cmbSalesAccount"), "Sales");
        ModalSteps steps;
        steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "0001"); });
        prompt.QueueAnswer(Answer::Yes);  // every line of the challan
        Press(*screen, "cmdAddRow");
        auto& lines = *Child<GridView>(*screen, "ssSales");
        const int count = static_cast<int>(sold.size());
        for (int row = 1; row <= count; ++row) {
            const TypedLine& line = sold[static_cast<std::size_t>(row - 1)];
            EXPECT_EQ(lines.Model().Text(sicol::kItemCode, row), line.item) << "row " << row << "; " << prompt.LastMessage();
            if (quantity) TypeInCell(lines, sicol::kQty, row, AmountText(*quantity));
            TypeInCell(lines, sicol::kRate, row, AmountText(line.figure));
        }
        // The challan's own lines alone: a row deleted from it is not on it.
        EXPECT_EQ(lines.Model().Text(sicol::kItemCode, count + 1), "");
        ClickTab(*screen, "tabSales", "&2 Charges");
        // The heads' lookup looks in the rate first: the head is found by its name.
        steps.On("frmExtLookup", [](QDialog& lookup) {
            Choose(*Child<QComboBox>(lookup, "cmbFindWhat"), "Sales Tax");
            PickInLookup(lookup, "Tax Exempt");
        });
        QPushButton* taxLookup = nullptr;
        for (QPushButton* b : screen->findChildren<QPushButton*>("cmdlkupcode")) {
            if (b->property("index").toInt() == 2) taxLookup = b;
        }
        ASSERT_NE(taxLookup, nullptr);
        QTest::mouseClick(taxLookup, Qt::LeftButton);
        QCoreApplication::processEvents();
        prompt.Clear();
        // The buyer's own tax type is another: the screen asks whether to
        // go on, and is told Yes.
        prompt.QueueAnswer(Answer::Yes);
        const std::size_t shownBefore = prompt.Entries().size();
        Press(*screen, "cmdOK");
        const std::string created = std::string("Sales Invoice # ") + no + " dt " +
                                    on.toString("dd/MM/yyyy").toStdString() + " successfully created";
        EXPECT_EQ(prompt.LastMessage().rfind(created, 0), 0u) << prompt.LastMessage();
        if (board) {
            board->clear();
            // Only what this OK showed.
            const auto& shown = prompt.Entries();
            for (std::size_t i = shownBefore; i < shown.size(); ++i)
                if (shown[i].kind == RecordingPrompt::Kind::Board) *board = shown[i].text;
        }
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
        // The next invoice starts at its date.
        EXPECT_EQ(FocusOn(*screen), "txtInvoiceDate");
        CancelAsked(*screen);
    }

    // The program's first run and the supplier's bill of 100 bolts.
    void FirstRunAndBill() {
        FirstRun();
        if (HasFatalFailure()) return;
        {
            ModalSteps steps;
            PurchaseBill(steps);
        }
        CheckStep("purchase bill");
    }

    // The program's first run, the supplier's bill and the challan: the
    // documents the invoice is typed over.
    void BillAndChallan() {
        FirstRunAndBill();
        if (HasFatalFailure()) return;
        ChallanWithADeletedRow();
        CheckStep("challan");
    }

    // The receipt vouchers from 1 to 30 April through Range Bound Document,
    // shown in the window and read from its Export.
    std::string AprilsReceiptVouchers() {
        SCOPED_TRACE("the range-bound receipt vouchers");
        Menu("mnuRBDRpt");
        QWidget* screen = Screen("frmRptCrit");
        EXPECT_NE(screen, nullptr);
        if (!screen) return {};
        auto* tree = Child<QTreeWidget>(*screen, "trvReports");
        const auto found = tree->findItems("Financial Accounting", Qt::MatchContains | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1);
        if (found.size() != 1) return {};
        tree->scrollToItem(found.front());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
        QCoreApplication::processEvents();
        Choose(*Child<QComboBox>(*screen, "cmbDocType"), "0-Receipt Voucher");
        auto* byDate = Child<QAbstractButton>(*screen, "optDate(6)");
        QTest::mouseClick(byDate, Qt::LeftButton);
        EXPECT_TRUE(byDate->isChecked());
        SetDate(*screen, "txtVoucherFromDate", QDate(2007, 4, 1));
        SetDate(*screen, "txtVoucherToDate", QDate(2007, 4, 30));
        return ShowReadAndClose(*screen, "receipts.pdf");
    }

    // The report a criteria screen shows in the window (its "on screen"
    // button), read from the viewer's Export to `pdf` in the journey's
    // folder; the screen is closed after.
    std::string ShowReadAndClose(QWidget& screen, const char* pdf) {
        prompt.Clear();
        Press(screen, "cmdonscreen");
        QWidget* viewer = ShownViewer();
        EXPECT_NE(viewer, nullptr) << "nothing was shown; " << prompt.LastMessage();
        std::string text;
        if (viewer) text = ViewerPdfText(*viewer, (folder.Path() / pdf).string());
        Click(screen, "cmdClose");
        QCoreApplication::processEvents();
        return text;
    }

    // The stock valuation (rate of purchase) from the stock reports'
    // criteria screen, shown in the window and read from its Export.
    std::string StockValuation() {
        SCOPED_TRACE("the stock valuation");
        Menu("mnuRSStk");
        QWidget* screen = Screen("frmRptCrit");
        EXPECT_NE(screen, nullptr);
        if (!screen) return {};
        auto* tree = Child<QTreeWidget>(*screen, "trvReports");
        QTreeWidgetItem* node = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it && !node; ++it)
            if ((*it)->data(0, Qt::UserRole + 1).toString() == "R0263") node = *it;
        EXPECT_NE(node, nullptr) << "the stock valuation is not in the tree";
        if (!node) return {};
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        QCoreApplication::processEvents();
        return ShowReadAndClose(*screen, "valuation.pdf");
    }

    // The credit lock required and no grace days, set in the company
    // settings that the invoice screen's Options opens: the Sales node of
    // Company Settings, the lock's list and the days typed, OK.
    void CreditLockRequired() {
        SCOPED_TRACE("the credit lock");
        Menu("mnuTSInvoice");
        QWidget* screen = Screen("frmSales");
        ASSERT_NE(screen, nullptr);
        ModalSteps steps;
        steps.On("Parameter", [](QDialog& settings) {
            ClickNode(*Child<QTreeWidget>(settings, "tvwPar"), "Sales", "Company Settings");
            ASSERT_TRUE(Child(settings, "txtGraceCreditDays")->isVisible());
            Choose(*Child<QComboBox>(settings, "cmbCreditLock"), "Required");
            TypeAndLeave(settings, "txtGraceCreditDays", "0");
            Click(settings, "cmdOK");
        });
        Click(*screen, "cmdOptions");
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"Parameter"});
        EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
        CloseMaster(*screen);
    }

    // The buyer's credit limit and days typed on the Accounts tab of his
    // party master, opened from the party explorer's list of buyers.
    void BuyersCreditTerms(double limit, int days) {
        SCOPED_TRACE("the buyer's credit terms");
        Menu("mnuMParty");
        QWidget* screen = Screen("frmParty");
        ASSERT_NE(screen, nullptr);
        ClickNode(*Child<QTreeWidget>(*screen, "tvw"), "Buyer", "Sales");
        if (HasFatalFailure()) return;
        auto* list = Child<QTreeWidget>(*screen, "lvw");
        const auto found = list->findItems("Sharma Stores", Qt::MatchExactly, 1);  // the Party Name column
        ASSERT_EQ(found.size(), 1) << "the buyer is not listed once";
        ModalSteps steps;
        steps.On("frmPartyMaster", [&](QDialog& master) {
            ClickTab(master, "ssCustInfo", "&2 Accounts");
            TypeAndLeave(master, "txtCreditLimit", AmountText(limit));
            TypeAndLeave(master, "txtCreditDays", std::to_string(days).c_str());
            Click(master, "cmdOK");
        });
        const QRect at = list->visualItemRect(found.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at.center());
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"frmPartyMaster"}) << prompt.LastMessage();
        EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
        CloseMaster(*screen);
    }
};

TEST_P(ClerksDayJourneyTest, TheDaysDocumentsSaveAndTheLedgerAndTheRangeShowWhatWasTyped) {
    BillAndChallan();
    if (HasFatalFailure()) return;
    InvoiceOverTheChallan();
    EXPECT_EQ(Rows("SELECT \"PartyCode\", \"Total\" FROM \"InvoiceHeader\""),
              (std::vector<std::string>{"SD1|" + FormatNumber(kSoldQty * kSoldRate, "0")}));
    CheckStep("invoice");

    // What the godown still holds is the bill's 100 bolts less the
    // challan's, valued at the bill's rate.
    const std::string valued = StockValuation();
    const std::size_t total = valued.find("Item total");
    ASSERT_NE(total, std::string::npos) << valued;
    const std::string line = valued.substr(total, valued.find('\n', total) - total);
    EXPECT_NE(line.find(" " + FormatNumber(100 - kSoldQty, "0.00")), std::string::npos) << line;
    EXPECT_NE(line.find(FormatNumber((100 - kSoldQty) * 40, "#,##0.00")), std::string::npos) << line;
    CheckStep("stock valuation");

    // On the month's last day, the day the range below ends on.
    const SavedVoucher receipt = BankReceipt({QDate(2007, 4, 30), "CA1", {{"SD1", kReceived}}});
    EXPECT_EQ(receipt.message, "The Voucher No. Is : " + receipt.number);
    CheckStep("cash receipt");

    EXPECT_EQ(QuickLedgerClosing("SD1"), FormatNumber(kSoldQty * kSoldRate - kReceived, "0.00") + " Dr");
    CheckStep("quick ledger");

    const std::string printed = AprilsReceiptVouchers();
    EXPECT_NE(printed.find(receipt.number), std::string::npos) << printed;
    EXPECT_NE(printed.find("Sharma Stores"), std::string::npos) << printed;
    // The amount printed is the one received, as typed.
    EXPECT_NE(printed.find(FormatNumber(kReceived, "0.00")), std::string::npos) << printed;
    CheckStep("receipt vouchers by range");
}

// April already holds more than 999 invoices, so its internal ids come in
// two lengths, and one kept from an earlier build ("B07") sorts above the
// long ones: the invoice typed over the challan takes the id after all of
// them, its lines hang under it, and the buyer's ledger shows what was typed.
TEST_P(ClerksDayJourneyTest, AnInvoiceInAMonthPastItsThousandthTakesTheIdAfterEveryStoredOne) {
    BillAndChallan();
    if (HasFatalFailure()) return;
    Connection& db = *Current().g.gCompanyDb;
    for (const char* id : {"440704999", "44070499A0001", "44070499A0002", "440704B07"}) {
        db.Execute("INSERT INTO \"InvoiceHeader\" (\"InvoiceNo\", \"Year\", \"SInvID\") VALUES (?, ?, ?)",
                   {std::string("E") + id, Value(static_cast<long long>(Current().g.gYearCode)), std::string(id)});
    }
    InvoiceOverTheChallan();
    EXPECT_EQ(Rows("SELECT \"SInvID\", \"Total\" FROM \"InvoiceHeader\" WHERE \"PartyCode\" = 'SD1'"),
              (std::vector<std::string>{"440704B0A0001|" + FormatNumber(kSoldQty * kSoldRate, "0")}));
    EXPECT_EQ(Rows("SELECT \"InvoiceNo\" FROM \"InvoiceDetail\" WHERE \"SInvItemID\" LIKE '440704B0A0001-%'"),
              (std::vector<std::string>{"0001"}));
    CheckStep("invoice");
    EXPECT_EQ(QuickLedgerClosing("SD1"), FormatNumber(kSoldQty * kSoldRate, "0.00") + " Dr");
    CheckStep("quick ledger");
}

// An invoice over a challan of two lines, each at its own rate: both lines
// are stored under it with their valuation rows, and the buyer's ledger
// shows the two lines' sum.
TEST_P(ClerksDayJourneyTest, AnInvoiceOfTwoChallanLinesStoresBothAndTheLedgerShowsTheirSum) {
    constexpr double kFirstQty = 30, kSecondQty = 4, kFirstRate = 150, kSecondRate = 160;
    FirstRunAndBill();
    if (HasFatalFailure()) return;
    {
        ModalSteps steps;
        PaintReceipt(steps);
    }
    if (HasFatalFailure()) return;
    CheckStep("paint received");
    ChallanOf({{"BOLT10", kFirstQty}, {"PAINT1L", kSecondQty}});
    CheckStep("challan");
    InvoiceOverTheChallan({{"BOLT10", kFirstRate}, {"PAINT1L", kSecondRate}});
    CheckStep("invoice");
    EXPECT_EQ(Rows("SELECT \"EntryNo\", \"Quantity\", \"Rate\" FROM \"InvoiceDetail\" ORDER BY \"EntryNo\""),
              (std::vector<std::string>{"1|" + FormatNumber(kFirstQty, "0") + "|" + FormatNumber(kFirstRate, "0"),
                                        "2|" + FormatNumber(kSecondQty, "0") + "|" + FormatNumber(kSecondRate, "0")}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM \"StockItemValue\" v JOIN \"InvoiceDetail\" d"
                   " ON d.\"SInvItemID\" = v.\"InvItemID\" AND d.\"StockItemId\" = v.\"StockItemId\""),
              (std::vector<std::string>{"2"}));
    EXPECT_EQ(QuickLedgerClosing("SD1"),
              FormatNumber(kFirstQty * kFirstRate + kSecondQty * kSecondRate, "0.00") + " Dr");
    CheckStep("quick ledger");
}

// With the credit lock required and no grace days, the buyer's invoice of
// 18/04/2007 on fifteen days' credit is long overdue the moment it is
// written; within his limit it saves at the first OK, and his ledger shows
// it.
TEST_P(ClerksDayJourneyTest, WithTheCreditLockOnABackDatedInvoiceWithinTheLimitSaves) {
    constexpr double kLimit = 10000;
    constexpr int kCreditDays = 15;
    BillAndChallan();
    if (HasFatalFailure()) return;
    CreditLockRequired();
    if (HasFatalFailure()) return;
    CheckStep("credit lock");
    BuyersCreditTerms(kLimit, kCreditDays);
    if (HasFatalFailure()) return;
    CheckStep("credit terms");
    EXPECT_EQ(Rows("SELECT \"CreditLockOption\", \"GraceCreditDays\" FROM \"Par\""),
              std::vector<std::string>{"1|0"});
    EXPECT_EQ(Rows("SELECT \"CreditLimit\", \"CreditDays\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'SD1'"),
              std::vector<std::string>{FormatNumber(kLimit, "0") + "|" + std::to_string(kCreditDays)});
    ASSERT_LT(kSoldQty * kSoldRate, kLimit);
    InvoiceOverTheChallan();
    EXPECT_EQ(Rows("SELECT \"PartyCode\", \"Total\", \"Credit\" FROM \"InvoiceHeader\""),
              (std::vector<std::string>{"SD1|" + FormatNumber(kSoldQty * kSoldRate, "0") + "|" +
                                        std::to_string(kCreditDays)}));
    CheckStep("invoice");
    EXPECT_EQ(QuickLedgerClosing("SD1"), FormatNumber(kSoldQty * kSoldRate, "0.00") + " Dr");
    CheckStep("quick ledger");
}

// With the credit lock required and no grace days, the buyer's challan is
// invoiced a part at a time on three days. The second and third invoices
// each show the message board with the earlier bills, long overdue: their
// sum, the oldest and latest bill date, this invoice's amount and the total,
// as worked out from what was typed; the lock is open to the clerk, and each
// saves.
TEST_P(ClerksDayJourneyTest, WithTheCreditLockOnTheBoardSumsTheBuyersEarlierBillDays) {
    constexpr double kLimit = 10000, kPart = 10;
    BillAndChallan();
    if (HasFatalFailure()) return;
    CreditLockRequired();
    if (HasFatalFailure()) return;
    BuyersCreditTerms(kLimit, 15);
    if (HasFatalFailure()) return;
    CheckStep("credit terms");
    const double bill = kPart * kSoldRate;
    ASSERT_LE(3 * kPart, kSoldQty);
    ASSERT_LT(3 * bill, kLimit);
    const struct {
        const char* no;
        QDate on;
        const char* earlier;  // the board's overdue line; null: no board
        int billsBefore;
    } invoices[] = {
        {"0001", QDate(2007, 4, 18), nullptr, 0},
        {"0002", QDate(2007, 4, 25), "[Oldest Bill Date: 18/04/2007    Latest Bill Date: 18/04/2007]", 1},
        {"0003", QDate(2007, 4, 30), "[Oldest Bill Date: 18/04/2007    Latest Bill Date: 25/04/2007]", 2},
    };
    for (const auto& invoice : invoices) {
        std::string board;
        InvoiceOverTheChallan({{"BOLT10", kSoldRate}}, invoice.no, invoice.on, kPart, &board);
        if (HasFatalFailure()) return;
        CheckStep(invoice.no);
        if (!invoice.earlier) {
            EXPECT_EQ(board, "") << "no earlier bill, nothing to show";
            continue;
        }
        const std::string before = FormatNumber(invoice.billsBefore * bill, "0.00");
        EXPECT_NE(board.find("Overdue Balance: " + before + "    " + invoice.earlier), std::string::npos) << board;
        EXPECT_NE(board.find("Total Outstanding: " + before + "\r\nThis Invoice Diff: " + FormatNumber(bill, "0.00") +
                             "\r\nTotal            : " + FormatNumber((invoice.billsBefore + 1) * bill, "0.00")),
                  std::string::npos)
            << board;
        EXPECT_NE(board.find("LOCK OPENED. YOU ARE ALLOWED TO SAVE THIS DOCUMENT!"), std::string::npos) << board;
    }
    EXPECT_EQ(Rows("SELECT \"InvoiceNo\", \"Total\" FROM \"InvoiceHeader\" ORDER BY \"InvoiceNo\""),
              (std::vector<std::string>{"0001|" + FormatNumber(bill, "0"), "0002|" + FormatNumber(bill, "0"),
                                        "0003|" + FormatNumber(bill, "0")}));
    EXPECT_EQ(QuickLedgerClosing("SD1"), FormatNumber(3 * bill, "0.00") + " Dr");
    CheckStep("quick ledger");
}

JOURNEYS_ON_BOTH_ENGINES(ClerksDayJourneyTest);

}  // namespace
}  // namespace veltrano::test
