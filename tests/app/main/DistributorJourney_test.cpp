// A distributor of electrical goods set up through the wizard and typed
// through the screens of the assembled program, on both engines: two
// godowns, VAT at 12.5 % and 4 %, four suppliers' bills cum challan, two
// challans invoiced, a part payment whose cheque the bank returned (taken
// out of its receipt, so that the invoice is open again), a receipt on
// account, a sales return against part of an invoice, a purchase return of
// part of one bill and one of a whole bill, each set against its bill, and
// the rest of the returned invoice and bill settled through Bill
// Adjustment; then every report the agreement check reads, from the files
// the report screens write, and the figures a distributor looks at first,
// each worked out here from what was typed, and the next year's bill lists:
//
//   Bills Receivable = its ageing = the debtors' ledger   23,125.00 Dr
//   Bills Payable = the creditors                        1,61,100.00 Cr
//   output VAT net of the return                           3,461.00
//   input VAT net of the return                           17,100.00
//   closing stock at cost                               1,69,800.00
//   gross profit 5,200.00, net profit 5,050.00
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "app/purchase/PurchaseGrids.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/sales/SalesInvoiceRules.h"
#include "app/stock/StockInwardGrid.h"
#include "app/stock/StockOutwardGrid.h"
#include "common/Numbers.h"
#include "tests/app/main/InvoiceSteps.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/ReportReading.h"
#include "tests/app/main/VoucherSteps.h"

namespace veltrano::test {
namespace {

using Paise = std::int64_t;

Paise P(double rupees) { return std::llround(rupees * 100); }
std::string Shown(Paise p) { return FormatNumber(static_cast<double>(p) / 100, "#,##0.00"); }

// One figure: what this test worked out from what it typed, and what the
// program shows, printed and compared at paise.
void Figure(const std::string& what, Paise expected, Paise shown) {
    std::printf("  %-58s expected %14s shown %14s\n", what.c_str(), Shown(expected).c_str(), Shown(shown).c_str());
    EXPECT_EQ(shown, expected) << what;
}

class DistributorJourneyTest : public InvoiceSteps<VoucherSteps<ReportReading<JourneyTest>>> {
protected:
    static constexpr double kHighVat = 12.5, kLowVat = 4;

    // The goods: each one's code, and what a unit cost.
    struct Item {
        const char* code;
        const char* description;
        double cost;
    };
    static constexpr Item kCable{"CABLE25", "Cable 2.5 sq mm (metre)", 100}, kSwitch{"SWITCH6A", "Switch 6 A", 20},
        kFan{"FAN1200", "Ceiling fan 1200 mm", 1800};

    // --- the wizard ---

    // The wizard as the journeys run it, with the electrical goods' class
    // and the distributor's parties: three suppliers and three buyers with
    // their accounts, two godowns.
    void Start() {
        UseAlias(CaseAlias());
        ModalSteps steps;
        LogInAs(steps, "ADMIN", kAdminPassword);
        WizardSteps(steps);
        steps.On("frmItemClass", [](QDialog& step) {
            auto* list = Child<QListWidget>(step, "lstItemClass");
            const auto found = list->findItems("Electricals", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            found.front()->setCheckState(Qt::Checked);
            Click(step, "cmdNext");
        });
        // The bank's charges have an account of their own.
        steps.On("frmExpense", [](QDialog& step) {
            GridModel& grid = Child<GridView>(step, "ssExpenseStd")->Model();
            for (int row = 1; row < grid.MaxRows(); ++row)
                for (int col = 1; col <= grid.MaxCols(); ++col)
                    if (grid.Text(col, row) == "Bank Charges") grid.TypeText(2, row, "1");
            Click(step, "cmdOK");
        });
        steps.On("frmPartyMaster", [this](QDialog& step) {
            for (const char* s : {"Deccan Cables", "Modern Switches", "Breeze Fans"})
                WizardParty(step, "Supplier", s, "", true);
            for (const char* b : {"Arun Electricals", "Bright Lights", "City Traders"})
                WizardParty(step, "Buyer", b, "27555", true);
            for (const char* g : {"Main Godown", "Second Godown"}) WizardParty(step, "Godown", g, "", false);
            Click(step, "cmdNext");
        });
        steps.On("frmCompany", [&](QDialog& chooser) {
            prompt.Clear();
            Click(chooser, "cmdNew");
            ClickEntry(*Child<QListWidget>(chooser, "lvwCompany"), kCompanyName);
            Click(chooser, "cmdSelect");
        });
        StartProgram(steps);
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        EXPECT_EQ(partyMessages_, std::vector<std::string>(8, "Party added Successfully"));
        ASSERT_TRUE(Current().window->CompanyOpen()) << prompt.LastMessage();
        CheckStep("first run");
    }

    std::string AccountTitled(const char* title) {
        return One("SELECT \"Accountcode\" FROM \"AccountMaster\" WHERE \"Accounttitle\" = ?", {title});
    }

    // A product the template did not bring, made in the product master:
    // its code, description, the first class and the first unit.
    void NewProduct(const Item& item) {
        SCOPED_TRACE(item.code);
        Menu("mnuMIMaster");
        QWidget* screen = Screen("frmItemMaster");
        ASSERT_NE(screen, nullptr);
        Press(*screen, "cmdNew");
        TypeAndLeave(*screen, "txtItemCode", item.code);
        TypeAndLeave(*screen, "txtDescription", item.description);
        Child<QComboBox>(*screen, "cmbCategory")->setCurrentIndex(1);
        Child<QComboBox>(*screen, "cmbmeasurement")->setCurrentIndex(0);
        Press(*screen, "cmdOK");
        EXPECT_EQ(One("SELECT \"ItemCode\" FROM \"ItemMaster\" WHERE \"ItemCode\" = ?", {std::string(item.code)}),
                  item.code)
            << prompt.LastMessage();
        CancelAsked(*screen);
        CheckStep(std::string("the product ") + item.code);
    }

    // --- the documents ---

    struct Line {
        Item item;
        double qty, rate;
    };

    // A supplier's invoice cum challan into `godown`, one line, under the
    // VAT head `head`; the bill's total as its charges page shows it.
    double PurchaseInto(const char* docNo, const QDate& day, const char* godown, const char* supplier, const char* bill,
                        const Line& line, const char* head) {
        SCOPED_TRACE(std::string("purchase ") + bill);
        Menu("mnuTPInvoiceChallan");
        QWidget* screen = Screen("frmStockInward");
        EXPECT_NE(screen, nullptr);
        if (!screen) return 0;
        StartReceipt(*screen, docNo, day, godown, "Supplier", QString::fromStdString(PartyCodeOf(supplier)));
        ReceiptBill(*screen, bill, "Purchase", QString::fromStdString(AccountOf(supplier)));
        SetDate(*screen, "txtInvoiceDate", day);
        return ReceiptLineAndOk(*screen, line, head, std::string("purchase ") + bill);
    }

    // The goods a buyer sends back against his invoice `bill`, into
    // `godown`, under the head of the invoice; the return's total.
    double SalesReturn(const QDate& day, const char* buyer, const char* godown, const std::string& bill,
                       const Line& line, const char* head) {
        SCOPED_TRACE("the return of " + bill);
        Menu("mnuTSReturn");
        QWidget* screen = Screen("frmStockInward");
        EXPECT_NE(screen, nullptr);
        if (!screen) return 0;
        StartReceipt(*screen, "0001", day, godown, "Buyer", QString::fromStdString(PartyCodeOf(buyer)));
        ReceiptBill(*screen, QString::fromStdString(bill), "Sales", QString::fromStdString(AccountOf(buyer)));
        SetDate(*screen, "txtInvoiceDate", day);
        return ReceiptLineAndOk(*screen, line, head, "the return of " + bill);
    }

    double ReceiptLineAndOk(QWidget& screen, const Line& line, const char* head, const std::string& step) {
        ClickTab(screen, "tabSR", "&2 Item");
        auto& lines = *Child<GridView>(screen, "ssStkRcpt");
        TypeInCell(lines, ircol::kItemCode, 1, line.item.code);
        TypeInCell(lines, ircol::kQty, 1, QString::number(line.qty));
        TypeInCell(lines, ircol::kRate, 1, QString::number(line.rate));
        ClickTab(screen, "tabSR", "&4 Charges");
        ModalSteps steps;
        steps.On("frmExtLookup", [head](QDialog& lookup) { PickTaxHead(lookup, head); });
        Click(screen, "cmdlkupcode2");
        const double total = Grid(screen, "ssTotal").ShownNumber(tcol::kTotal, TotalRows::Goods().roundOff).value_or(0);
        prompt.Clear();
        OkCreated(screen, steps, step);
        return total;
    }

    // Goods sent back to their supplier from `godown`: a purchase return of
    // one line under `head`, debited to the supplier.
    void PurchaseReturn(const char* docNo, const QDate& day, const char* godown, const char* supplier,
                        const Line& line, const char* head) {
        SCOPED_TRACE(std::string("purchase return ") + docNo);
        QWidget* screen = NewOutward("mnuTPReturn", docNo, day, godown);
        ASSERT_NE(screen, nullptr);
        Choose(*Child<QComboBox>(*screen, "cmbConsignee"), "Supplier");
        TypeAndLeave(*screen, "txtConsigneeCode", QString::fromStdString(PartyCodeOf(supplier)));
        TypeAndLeave(*screen, "txtaccount", QString::fromStdString(AccountOf(supplier)));
        ChooseHolding(*Child<QComboBox>(*screen, "cmbSalesAccount"), "Purchase");
        ClickTab(*screen, "tabSD", "&2 Item");
        auto& items = *Child<GridView>(*screen, "ssStkDspth");
        TypeInCell(items, socol::kItemCode, 1, line.item.code);
        TypeInCell(items, socol::kQty, 1, QString::number(line.qty));
        TypeInCell(items, socol::kRate, 1, QString::number(line.rate));
        ClickCell(items, socol::kStock, 1);
        EXPECT_EQ(items.Model().Text(socol::kView, 1), "A") << "the stock was not drawn; " << prompt.LastMessage();
        ClickTab(*screen, "tabSD", "&4 Charges");
        ModalSteps steps;
        steps.On("frmExtLookup", [head](QDialog& lookup) { PickTaxHead(lookup, head); });
        QPushButton* taxLookup = screen->findChild<QPushButton*>("cmdlkupcode(2)");
        ASSERT_NE(taxLookup, nullptr);
        taxLookup->click();
        QCoreApplication::processEvents();
        prompt.Clear();
        // The supplier's own tax type is another: the screen asks whether
        // to go on, and is told Yes.
        prompt.QueueAnswer(Answer::Yes);
        OkCreated(*screen, steps, std::string("purchase return ") + docNo);
    }

    // What Bill Adjustment offers of `bill` for a receipt line (a payment
    // line with `item` "mnuTCBPayment") of `party` of kind `kind` through
    // `bank`: its pending amount, or none when it is not listed.
    std::optional<Paise> PendingOffered(const std::string& bank, const std::string& party, const std::string& bill,
                                        const char* kind = "S", const char* item = "mnuTCBReceipt") {
        const std::optional<std::string> shown = BillOffered(item, QDate(2007, 6, 5), bank, party, kind, bill);
        CheckStep("Bill Adjustment for " + party);
        return shown ? std::optional<Paise>(P(CellAmountOr0(*shown))) : std::nullopt;
    }

    std::vector<std::string> saved_;
};

TEST_P(DistributorJourneyTest, ADistributorsYearOfReturnsAndAReturnedChequeAgreesInEveryReport) {
    Start();
    if (HasFatalFailure()) return;
    NewProduct(kCable);
    if (HasFatalFailure()) return;
    NewProduct(kFan);
    if (HasFatalFailure()) return;

    // The purchases: cables and switches at 12.5 % into the main godown,
    // fans at 4 % into the second.
    const struct {
        const char* docNo;
        QDate day;
        const char* godown;
        const char* supplier;
        const char* bill;
        Line line;
        double vat;
        const char* head;
    } bought[] = {
        {"0001", QDate(2007, 4, 5), "GD0001", "Deccan Cables", "DC/101", {kCable, 600, 100}, kHighVat, "VAT 12.5%"},
        {"0002", QDate(2007, 4, 6), "GD0001", "Modern Switches", "MS/201", {kSwitch, 3000, 20}, kHighVat, "VAT 12.5%"},
        {"0003", QDate(2007, 4, 7), "GD0002", "Breeze Fans", "BF/301", {kFan, 50, 1800}, kLowVat, "VAT 4%"},
        {"0004", QDate(2007, 4, 8), "GD0002", "Modern Switches", "MS/202", {kSwitch, 100, 20}, kHighVat, "VAT 12.5%"},
    };
    std::map<std::string, Paise> owed;  // each supplier's account
    Paise inputVat = 0, purchased = 0;
    for (const auto& b : bought) {
        const double total = PurchaseInto(b.docNo, b.day, b.godown, b.supplier, b.bill, b.line, b.head);
        if (HasFatalFailure()) return;
        const Paise goods = P(b.line.qty * b.line.rate), tax = P(b.line.qty * b.line.rate * b.vat / 100);
        Figure(std::string("the bill ") + b.bill, goods + tax, P(total));
        owed[AccountOf(b.supplier)] += goods + tax;
        inputVat += tax;
        purchased += goods;
    }

    // The challans, each invoiced: cables and switches to the first buyer
    // at 12.5 %, fans to the second at 4 %.
    Challan("0001", QDate(2007, 5, 10), "GD0001", "Arun Electricals", {{kCable.code, 200}, {kSwitch.code, 50}});
    if (HasFatalFailure()) return;
    const std::string arunInvoice =
        InvoiceOverChallan(QDate(2007, 5, 11), "Arun Electricals", "0001", {118.75, 25}, "VAT 12.5%");
    if (HasFatalFailure()) return;
    Challan("0002", QDate(2007, 5, 12), "GD0002", "Bright Lights", {{kFan.code, 6}});
    if (HasFatalFailure()) return;
    const std::string brightInvoice = InvoiceOverChallan(QDate(2007, 5, 13), "Bright Lights", "0002", {2100}, "VAT 4%");
    if (HasFatalFailure()) return;
    const Paise arunGoods = P(200 * 118.75 + 50 * 25), arunTax = P((200 * 118.75 + 50 * 25) * kHighVat / 100);
    const Paise brightGoods = P(6 * 2100), brightTax = P(6 * 2100 * kLowVat / 100);
    std::map<std::string, Paise> owes{{AccountOf("Arun Electricals"), arunGoods + arunTax},
                                      {AccountOf("Bright Lights"), brightGoods + brightTax}};
    Paise outputVat = arunTax + brightTax, sold = arunGoods + brightGoods;

    // The first buyer pays part of his invoice by cheque; the bank returns
    // it and debits its charges. The receipt holds that cheque alone, so the
    // clerk takes it out in Delete with the reason, which opens the invoice
    // again for all of it; the charges are a payment from the bank.
    const std::string bank = "BK1", charges = AccountTitled("Bank Charges");
    ASSERT_FALSE(charges.empty()) << "the wizard's chart has no bank charges account";
    const std::string arun = AccountOf("Arun Electricals"), city = AccountOf("City Traders");
    const SavedVoucher part = BankReceipt(
        {QDate(2007, 6, 1), bank, {{arun, 0, "", "S", {{arunInvoice, 20000}}}}, "Part of the May invoice", "100201"});
    if (HasFatalFailure()) return;
    saved_.push_back(part.message);
    ASSERT_EQ(One("SELECT COUNT(*) FROM \"CashHeader\" WHERE \"VoucherNo\" = ?", {part.number}), "1")
        << part.number << " is not the receipt saved: " << part.message;
    EXPECT_EQ(PendingOffered(bank, arun, arunInvoice), std::optional<Paise>(arunGoods + arunTax - P(20000)));
    const SavedVoucher takenOut =
        CashBankVoucherDeleted("mnuTCBReceipt", part.number, "Cheque 100201 returned by the bank");
    if (HasFatalFailure()) return;
    saved_.push_back(takenOut.message);
    EXPECT_EQ(One("SELECT COUNT(*) FROM \"CashHeader\" WHERE \"VoucherNo\" = ?", {part.number}), "0")
        << takenOut.message;
    EXPECT_EQ(One("SELECT COUNT(*) FROM \"EventLog\" WHERE \"Operation\" = 'D' AND \"UserRemark\" = ?",
                  {std::string("Cheque 100201 returned by the bank")}),
              "1");
    // Bill Adjustment offers the invoice again, for all of it.
    EXPECT_EQ(PendingOffered(bank, arun, arunInvoice), std::optional<Paise>(arunGoods + arunTax));
    const SavedVoucher returned =
        Payment({QDate(2007, 6, 5), bank, {{charges, 150, "", "", {}}}, "Charges of cheque 100201 returned", ""});
    if (HasFatalFailure()) return;
    saved_.push_back(returned.message);
    const Paise bankCharges = P(150);
    // A buyer pays ahead of any invoice: a receipt on account.
    const SavedVoucher ahead =
        BankReceipt({QDate(2007, 6, 10), bank, {{city, 5000, "", "", {}}}, "Advance against orders", "100305"});
    if (HasFatalFailure()) return;
    saved_.push_back(ahead.message);
    owes[city] -= P(5000);

    // Two fans come back against the second buyer's invoice, at its rate and
    // head, into the second godown; a hundred and twenty metres of cable go
    // back to their supplier.
    const double returnedTotal =
        SalesReturn(QDate(2007, 6, 15), "Bright Lights", "GD0002", brightInvoice, {kFan, 2, 2100}, "VAT 4%");
    if (HasFatalFailure()) return;
    const Paise returnGoods = P(2 * 2100), returnTax = P(2 * 2100 * kLowVat / 100);
    Figure("the sales return", returnGoods + returnTax, P(returnedTotal));
    owes[AccountOf("Bright Lights")] -= returnGoods + returnTax;
    outputVat -= returnTax;
    sold -= returnGoods;
    // The switches of the second bill go back whole.
    const struct {
        const char* docNo;
        QDate day;
        const char* godown;
        const char* supplier;
        Line line;
    } sentBack[] = {
        {"DN/1", QDate(2007, 6, 20), "GD0001", "Deccan Cables", {kCable, 120, 100}},
        {"DN/2", QDate(2007, 6, 22), "GD0002", "Modern Switches", {kSwitch, 100, 20}},
    };
    for (const auto& b : sentBack) {
        PurchaseReturn(b.docNo, b.day, b.godown, b.supplier, b.line, "VAT 12.5%");
        if (HasFatalFailure()) return;
        const Paise goods = P(b.line.qty * b.line.rate), tax = P(b.line.qty * b.line.rate * kHighVat / 100);
        owed[AccountOf(b.supplier)] -= goods + tax;
        inputVat -= tax;
        purchased -= goods;
    }
    const Paise backGoods = P(120 * 100), backTax = P(120 * 100 * kHighVat / 100);

    // Each return is set against the bill it returns goods of: Bill
    // Adjustment offers the fans' invoice less the two fans, the cables'
    // bill less the cable sent back, the second switches' bill not at all,
    // and no return as a bill of its own.
    const std::string bright = AccountOf("Bright Lights"), deccan = AccountOf("Deccan Cables"),
                      modern = AccountOf("Modern Switches");
    const auto billOf = [&](const char* supplierBill) {
        return One("SELECT \"PNumber\" FROM \"PurchaseHeader\" WHERE \"InvoiceNo\" = ?", {std::string(supplierBill)});
    };
    const std::string cablesBill = billOf("DC/101"), switchesBill = billOf("MS/201"), returnedBill = billOf("MS/202");
    const std::string buyersReturn =
        One("SELECT \"PNumber\" FROM \"PurchaseHeader\" WHERE \"PartyCode\" = ?", {bright});
    const Paise fansOwed = brightGoods + brightTax - returnGoods - returnTax;
    const Paise cablesOwed = P(600 * 100) + P(600 * 100 * kHighVat / 100) - backGoods - backTax;
    const Paise switchesOwed = P(3000 * 20) + P(3000 * 20 * kHighVat / 100);
    EXPECT_EQ(PendingOffered(bank, bright, brightInvoice), std::optional<Paise>(fansOwed));
    EXPECT_EQ(PendingOffered(bank, bright, buyersReturn, "P"), std::nullopt);
    EXPECT_EQ(PendingOffered(bank, deccan, cablesBill, "P", "mnuTCBPayment"), std::optional<Paise>(cablesOwed));
    EXPECT_EQ(PendingOffered(bank, deccan, "DN/1", "S", "mnuTCBPayment"), std::nullopt);
    EXPECT_EQ(PendingOffered(bank, modern, returnedBill, "P", "mnuTCBPayment"), std::nullopt);
    EXPECT_EQ(PendingOffered(bank, modern, switchesBill, "P", "mnuTCBPayment"), std::optional<Paise>(switchesOwed));
    // The buyer pays the rest of his invoice, the cables' bill is paid less
    // the return: each is then owed nothing.
    const SavedVoucher fansPaid = BankReceipt({QDate(2007, 6, 25), bank,
                                               {{bright, 0, "", "S", {{brightInvoice, static_cast<double>(fansOwed) / 100}}}},
                                               "The fans invoice less the return", "100412"});
    if (HasFatalFailure()) return;
    saved_.push_back(fansPaid.message);
    owes[bright] -= fansOwed;
    const SavedVoucher cablesPaid = Payment({QDate(2007, 6, 26), bank,
                                             {{deccan, 0, "", "P", {{cablesBill, static_cast<double>(cablesOwed) / 100}}}},
                                             "The cables bill less the return", "200101"});
    if (HasFatalFailure()) return;
    saved_.push_back(cablesPaid.message);
    owed[deccan] -= cablesOwed;
    EXPECT_EQ(PendingOffered(bank, bright, brightInvoice), std::nullopt);
    EXPECT_EQ(PendingOffered(bank, deccan, cablesBill, "P", "mnuTCBPayment"), std::nullopt);
    Print("vouchers", saved_);

    // The stock at cost, item by item from what came in and went out: the
    // VAT the heads post is the tax accounts', not the goods'.
    const Paise closing = P(kCable.cost * (600 - 200 - 120)) + P(kSwitch.cost * (3000 - 50)) +
                          P(kFan.cost * (50 - 6 + 2));
    // Before it is posted, the Trading tab says what to journal: the cost.
    {
        const FinalAccountsFigures unposted = ReadFinalAccounts(QDate(2008, 3, 31));
        std::optional<Paise> quoted;
        for (const std::string& line : unposted.trading.notes) {
            const auto at = line.rfind(" at ");
            if (line.rfind("Closing stock is not posted", 0) == 0 && at != std::string::npos)
                quoted = P(CellAmountOr0(line.substr(at + 4, line.find_last_not_of('.') - at - 3)));
        }
        EXPECT_TRUE(quoted) << "the Trading tab says nothing of the closing stock";
        std::printf("The distributor's closing stock:\n");
        Figure("the closing stock the Trading tab says to journal", closing, quoted.value_or(0));
    }
    SaveTwoLineJournal("CK1", "CS1", QString::fromStdString(FormatNumber(static_cast<double>(closing) / 100, "0.00")),
                       QDate(2008, 3, 31), "J3/001");
    if (QWidget* journal = Screen("frmJournal")) CancelAsked(*journal);
    CheckStep("the closing stock journal");

    // The figures, each from the report a distributor reads it in.
    std::printf("The distributor's figures:\n");
    Paise debtors = 0, creditors = 0;
    for (const auto& [account, amount] : owes) debtors += amount;
    for (const auto& [account, amount] : owed) creditors += amount;
    const QDate yearEnd(2008, 3, 31);
    const TrialBalanceFigures tb = ReadTrialBalance("distributor-trial-balance");
    const auto closingOf = [&](const std::function<bool(const TrialBalanceRow&)>& pick) {
        Paise sum = 0;
        for (const TrialBalanceRow& r : tb.rows)
            if (pick(r)) sum += P(r.Closing());
        return sum;
    };
    const auto headIs = [](const char* head) {
        return [head](const TrialBalanceRow& r) { return HeadOfCode(r.code) == head; };
    };
    Figure("the debtors' ledger (trial balance)", debtors, closingOf(headIs("SD")));
    Figure("the creditors' ledger (trial balance), credit", creditors, -closingOf(headIs("SC")));
    const AgeingFigures ageing = ReadReceivablesAgeing(yearEnd, "distributor-ageing");
    Figure("the receivables ageing", debtors, P(ageing.total.pending));
    const auto upto = [&](QWidget& s) { SetDate(s, "txtUptoDate", yearEnd); };
    const std::string receivableFile =
        CriteriaScreenFile("mnuSales", "Bills Receivable", upto, "distributor-bills-receivable").file;
    const std::vector<double> receivable = ReadTotalLine(receivableFile);
    Figure("Bills Receivable", debtors, receivable.empty() ? 0 : P(receivable.back()));
    // The invoice the returned cheque had settled is open again for all of
    // it in the ageing and in Bills Receivable, under its buyer.
    std::optional<Paise> aged, listed;
    if (const AgeingParty* party = ageing.Party(arun))
        for (const AgeingRow& row : party->bills)
            if (TrimmedCell(row.bill) == arunInvoice) aged = P(row.pending);
    for (const PayableParty& party : ReadPayablesFile(receivableFile).parties)
        if (party.party.substr(0, party.party.find(' ')) == arun)
            for (const PayableRow& row : party.bills)
                if (row.bill == arunInvoice) listed = P(row.pending);
    Figure("the ageing: the invoice whose cheque came back", arunGoods + arunTax, aged.value_or(0));
    Figure("Bills Receivable: the invoice whose cheque came back", arunGoods + arunTax, listed.value_or(0));
    const std::string payableFile =
        CriteriaScreenFile("mnuPurchase", "Bills Payable", upto, "distributor-bills-payable").file;
    const std::vector<double> payable = ReadTotalLine(payableFile);
    Figure("Bills Payable", creditors, payable.empty() ? 0 : P(payable.back()));
    // The returned bills, bill by bill, as the ledger holds them once the
    // rest was settled: the fans' invoice, the cables' and the second
    // switches' bills and their returns owe nothing and are not listed; the
    // first switches' bill is owed whole.
    const auto expectReturnedBills = [&](const std::string& year, const AgeingFigures& aged,
                                         const std::string& receivables, const std::string& payables) {
        SCOPED_TRACE(year + "the returned bills");
        const auto none = std::optional<Paise>();
        EXPECT_EQ(BillAged(aged, bright, brightInvoice), none);
        EXPECT_EQ(BillAged(aged, bright, buyersReturn), none);
        EXPECT_EQ(BillListed(receivables, bright, brightInvoice), none);
        EXPECT_EQ(BillListed(receivables, bright, buyersReturn), none);
        EXPECT_EQ(BillListed(payables, deccan, cablesBill, "DC/101"), none);
        EXPECT_EQ(BillListed(payables, deccan, "DN/1"), none);
        EXPECT_EQ(BillListed(payables, modern, returnedBill, "MS/202"), none);
        EXPECT_EQ(BillListed(payables, modern, "DN/2"), none);
        Figure(year + "Bills Payable: the first switches' bill", switchesOwed,
               BillListed(payables, modern, switchesBill, "MS/201").value_or(0));
    };
    expectReturnedBills("", ageing, receivableFile, payableFile);
    // The VAT accounts: output VAT a credit, input VAT a debit, each net of
    // its return.
    const auto vatAccount = [&](const char* head) {
        return One("SELECT \"PostTxnAccCode\" FROM \"SalesTaxMaster\" WHERE \"SalesTax\" = ?", {std::string(head)});
    };
    const std::string high = vatAccount("VAT 12.5%"), low = vatAccount("VAT 4%");
    const auto movementOf = [&](const std::string& account) {
        Paise sum = 0;
        for (const TrialBalanceRow& r : tb.rows)
            if (r.code == account) sum += P(r.debit - r.credit);
        return sum;
    };
    const Paise vatNet = movementOf(high) + movementOf(low);
    Figure("the VAT accounts: input less output", inputVat - outputVat, vatNet);
    const VatFigures vat = ReadVatReport({}, "distributor-vat");
    Figure("VAT detail: output VAT net of the sales return", outputVat, P(vat.tax));
    const std::vector<double> inputRegister =
        ReadTotalLine(CriteriaScreenFile("mnuPurchase", "Tax Summary [Purchase]", [&](QWidget& s) { SetPeriod(s, {}); },
                                         "distributor-input-vat")
                          .file);
    Figure("tax summary of purchases: input VAT net of the purchase return", inputVat,
           inputRegister.empty() ? 0 : P(inputRegister.front()));
    const FinalAccountsFigures fa = ReadFinalAccounts(yearEnd);
    const Paise gross = sold - purchased + closing, net = gross - bankCharges;
    Figure("closing stock at cost (trading account)", closing, P(fa.closingStock.value_or(0)));
    Figure("gross profit", gross, P(fa.grossProfit.value_or(-fa.grossLoss.value_or(0))));
    Figure("net profit", net, P(fa.netProfit.value_or(-fa.netLoss.value_or(0))));
    const StockFigures valuation =
        ReadStockFile(CriteriaScreenFile("mnuRSStk", "Stock Valuation", upto, "distributor-valuation").file);
    Figure("Stock Valuation: the goods left at cost", closing, P(valuation.totalValue));

    // Every pair of the agreement check, with the figures worked out here.
    const std::map<std::pair<std::string, std::string>, double> quantities{{{kCable.code, "GD0001"}, 600 - 200 - 120},
                                                                          {{kSwitch.code, "GD0001"}, 3000 - 50},
                                                                          {{kFan.code, "GD0002"}, 50 - 6 + 2}};
    ExpectTheBooksAgree("the distributor's year", std::nullopt, {"CA1", "BK1"},
                        EveryReport{closing, quantities, {{"GD0001", "Main Godown"}, {"GD0002", "Second Godown"}}});

    // The next year opens with what is still owed, bill by bill: neither
    // the returned bills nor their returns, the open ones at what is open.
    const std::vector<std::string> made = RunNextFinancialYear();
    ASSERT_FALSE(made.empty());
    ASSERT_EQ(made.back(), "New Financial Year Created") << prompt.LastMessage();
    OpenYear("2008-2009");
    if (HasFatalFailure()) return;
    std::printf("The distributor's next year:\n");
    const QDate nextEnd(2009, 3, 31);
    const auto nextUpto = [&](QWidget& s) { SetDate(s, "txtUptoDate", nextEnd); };
    const TrialBalanceFigures nextTb = ReadTrialBalance("distributor-next-trial-balance");
    const auto openingOf = [&](const char* head) {
        Paise sum = 0;
        for (const TrialBalanceRow& r : nextTb.rows)
            if (HeadOfCode(r.code) == head) sum += P(r.Opening());
        return sum;
    };
    Figure("the next year: the debtors' opening (trial balance)", debtors, openingOf("SD"));
    Figure("the next year: the creditors' opening (trial balance), credit", creditors, -openingOf("SC"));
    const AgeingFigures nextAgeing = ReadReceivablesAgeing(nextEnd, "distributor-next-ageing");
    Figure("the next year: the receivables ageing", debtors, P(nextAgeing.total.pending));
    const std::string nextReceivable =
        CriteriaScreenFile("mnuSales", "Bills Receivable", nextUpto, "distributor-next-bills-receivable").file;
    const std::vector<double> nextReceivableTotal = ReadTotalLine(nextReceivable);
    Figure("the next year: Bills Receivable", debtors, nextReceivableTotal.empty() ? 0 : P(nextReceivableTotal.back()));
    const std::string nextPayable =
        CriteriaScreenFile("mnuPurchase", "Bills Payable", nextUpto, "distributor-next-bills-payable").file;
    const std::vector<double> nextPayableTotal = ReadTotalLine(nextPayable);
    Figure("the next year: Bills Payable", creditors, nextPayableTotal.empty() ? 0 : P(nextPayableTotal.back()));
    Figure("the next year: the ageing of the invoice whose cheque came back", arunGoods + arunTax,
           BillAged(nextAgeing, arun, arunInvoice).value_or(0));
    expectReturnedBills("the next year: ", nextAgeing, nextReceivable, nextPayable);
}

// Two desks are offered one invoice number: the clerk at the screen has the
// number offered for the invoice over one challan, another desk saves its
// invoice over another challan under that number before the clerk presses
// OK. The clerk's invoice is stored under the next number and the message
// the clerk reads says so first.
TEST_P(DistributorJourneyTest, AnOfferedInvoiceNumberAnotherDeskTookIsToldToTheClerk) {
    Start();
    if (HasFatalFailure()) return;
    NewProduct(kCable);
    if (HasFatalFailure()) return;
    PurchaseInto("0001", QDate(2007, 4, 5), "GD0001", "Deccan Cables", "DC/101", {kCable, 600, 100}, "VAT 12.5%");
    if (HasFatalFailure()) return;
    Challan("0001", QDate(2007, 5, 10), "GD0001", "Arun Electricals", {{kCable.code, 200}});
    Challan("0002", QDate(2007, 5, 10), "GD0001", "Bright Lights", {{kCable.code, 50}});
    if (HasFatalFailure()) return;
    // The other desk: its own invoice screen's rules on the company the
    // program has open, over the second challan.
    std::string offered, theirs;
    const auto anotherDesk = [&] {
        SalesInvoiceRules desk(g);
        desk.SetMode(FormMode::New);
        desk.header.invoiceDate = Date::FromParts(2007, 5, 11, 11, 0);
        desk.DateLeft();
        offered = desk.header.invoiceNo;
        desk.header.party = AccountOf("Bright Lights");
        ASSERT_TRUE(desk.PartyLeft()) << prompt.LastMessage();
        desk.SetSalesAccountCode(One("SELECT \"Accountcode\" FROM \"AccountMaster\" WHERE \"Accounttitle\" LIKE 'Sales%'"
                                     " ORDER BY \"Accountcode\""));
        for (const PendingChallan& c : desk.PendingChallans())
            if (c.docNo == "0002") desk.PickChallan(desk.Lines().MaxRows(), c, true);
        ASSERT_EQ(desk.Lines().MaxRows(), 2) << "the challan to invoice";
        desk.Lines().SetText(sicol::kRate, 1, "120");
        ASSERT_TRUE(desk.ChooseTaxHead(One("SELECT \"TaxID\" FROM \"SalesTaxMaster\" WHERE \"SalesTax\" = ?",
                                           {std::string("VAT 12.5%")})))
            << prompt.LastMessage();
        ASSERT_TRUE(desk.Ok()) << prompt.LastMessage();
        theirs = desk.SavedInvoiceNo();
    };
    std::string told;
    const std::string mine =
        InvoiceOverChallan(QDate(2007, 5, 11), "Arun Electricals", "0001", {118.75}, "VAT 12.5%", anotherDesk, &told);
    if (HasFatalFailure()) return;
    EXPECT_EQ(offered, "0001");
    EXPECT_EQ(theirs, "0001");
    EXPECT_EQ(mine, "0002");
    EXPECT_EQ(told.rfind("No. 0001 was taken by another desk meanwhile: this invoice is No. 0002.\r\n\r\n"
                         "Sales Invoice # 0002 dt 11/05/2007 successfully created",
                         0),
              0u)
        << told;
}

JOURNEYS_ON_BOTH_ENGINES(DistributorJourneyTest);

}  // namespace
}  // namespace veltrano::test
