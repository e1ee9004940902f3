// A services firm's month through the assembled program on both engines, as
// its clerk types it: the wizard's openings (the capital, cash and a bank, a
// computer, a customer's bill of the year before, a sales account of its
// own, "Service Charges", added to the wizard's sales-account grid), the
// services invoice switched on in the company's settings, two new accounts
// (the tax deducted at source and the depreciation), two services invoices
// and two debit notes under the service tax head, a bank receipt net of the
// tax deducted at source that settles an invoice, a cash receipt of the
// opening bill, a receipt on account, a bank and a cash expense, the
// depreciation journal and a credit note; then the reports a bookkeeper
// reads, each from the file its screen writes, held against a model of what
// was typed; and the year carried into the next, whose ageing lists every
// item left open (the credit note and the receipt on account as advances)
// against the ledger, before and after 4 AR/AP Trf is run again. Every
// figure compared is printed, typed against expected against shown.
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/accounts/CategoryTreeView.h"
#include "app/sales/ServicesRules.h"
#include "common/Numbers.h"
#include "platform/grid/GridView.h"
#include "tests/app/main/InvoiceSteps.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/ReportReading.h"
#include "tests/app/main/VoucherSteps.h"
#include "tests/app/main/YearBooks.h"
#include "tests/support/TestHelpers.h"
#include "wizard/invokeQVInstallKit.h"

namespace veltrano::test {
namespace {

using Paise = YearBooks::Paise;

class ServicesJourneyTest : public InvoiceSteps<VoucherSteps<ReportReading<JourneyTest>>> {
protected:
    static constexpr const char* kFirm = "Kapoor Design Services";
    // The openings typed into the wizard.
    static constexpr double kCash = 50000, kBank = 100000, kComputers = 60000;
    static constexpr const char* kOpeningBill = "OB/07";
    static constexpr double kOpeningBillAmount = 20000;
    static double Capital() { return kCash + kBank + kComputers + kOpeningBillAmount; }

    // The accounts the wizard makes for this chart.
    static constexpr const char* kCapital = "CP1";
    static constexpr const char* kCashAccount = "CA1";
    static constexpr const char* kBankAccount = "BK1";
    static constexpr const char* kComputerAccount = "FA1";
    static constexpr const char* kSharma = "SD1";  // the customer with the opening bill
    static constexpr const char* kMehta = "SD2";
    static constexpr const char* kServiceCharges = "SA2";  // after the wizard's own Sales A/C
    static constexpr const char* kRent = "EX1";
    static constexpr const char* kTelephone = "EX2";
    // Made on the ledger account screen.
    static constexpr const char* kTds = "LG1";
    static constexpr const char* kDepreciation = "EX3";

    static constexpr const char* kTaxHead = "Service Tax 12.36%";
    static constexpr double kTaxRate = 12.36;

    static std::string Text(double amount) { return FormatNumber(amount, "#,##0.00"); }

    // --- the wizard ---

    void ServicesWizard(ModalSteps& steps) {
        WizardSteps(steps);
        OpeningsSteps(steps, Capital(), kCash, "FC Road", "0054321", kBank);
        steps.On("frmFixedAsset", [](QDialog& step) {
            auto& grid = *Child<GridView>(step, "ssFAStd");
            int computers = 0;
            for (int r = 1; r <= grid.Model().MaxRows(); ++r)
                if (grid.Model().Text(3, r) == "Computers") computers = r;
            ASSERT_GT(computers, 0);
            TypeInCell(grid, 4, computers, AmountText(kComputers));
            Press(step, "cmdOK");
        });
        steps.On("frmExpense", [](QDialog& step) {
            auto& grid = *Child<GridView>(step, "ssExpenseStd");
            for (const char* name : {"Rent", "Telephone Charges"}) {
                for (int r = 1; r <= grid.Model().MaxRows(); ++r)
                    if (grid.Model().Text(3, r) == name) { ASSERT_TRUE(grid.Model().TypeText(2, r, "1")) << name; }
            }
            Press(step, "cmdOK");
        });
        steps.On("frmTrading", [this](QDialog& step) {
            TypeAndLeave(step, "TxtClosingStock", "0");
            // More than one sales account: the firm's own, typed into the
            // grid's entry row and left by Tab over the row that came next,
            // which adds no empty row for OK to refuse.
            prompt.QueueAnswer(Answer::Yes);
            Press(step, "cmdOK");
            auto& sales = *Child<GridView>(step, "ssSales");
            TypeInCell(sales, 2, sales.Model().MaxRows(), "Service Charges");
            sales.setFocus();
            for (int i = 0; i < 2; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCoreApplication::processEvents();
            }
            salesRows_ = sales.Model().MaxRows();
            prompt.QueueAnswer(Answer::No);  // one purchase account
            Press(step, "cmdOK");
            tradingMessages_ = prompt.LastMessage();
            prompt.Clear();
        });
        steps.On("frmPartyMaster", [this](QDialog& step) {
            const auto buyer = [&](const char* name, bool openingBill) {
                ClickTab(step, "ssCustInfo", "&1 Address");
                Choose(*Child<QComboBox>(step, "cmbPartyType"), "Buyer");
                TypeAndLeave(step, "txtPartyName", name);
                Choose(*Child<QComboBox>(step, "cmbRegion"), "Others");
                Press(step, "chkAddAccount");
                if (openingBill) {
                    TypeAndLeave(step, "txtopeningbalance", AmountText(kOpeningBillAmount));
                    Press(step, "cmdOpnInvoices");
                    auto& bills = *Child<GridView>(step, "ssPartyMaster");
                    TypeInCell(bills, 1, 1, kOpeningBill);
                    TypeInCell(bills, 2, 1, "15/03/2007");
                    TypeInCell(bills, 3, 1, kServiceCharges);
                    TypeInCell(bills, 4, 1, AmountText(kOpeningBillAmount));
                }
                Press(step, "cmdSave");
                partyMessages_.push_back(prompt.LastMessage());
            };
            ClickTab(step, "ssCustInfo", "&1 Address");
            Choose(*Child<QComboBox>(step, "cmbPartyType"), "Supplier");
            TypeAndLeave(step, "txtPartyName", "Office Supplies");
            Press(step, "chkAddAccount");
            Press(step, "cmdSave");
            partyMessages_.push_back(prompt.LastMessage());
            buyer("Sharma Stores", true);
            buyer("Mehta Associates", false);
            ClickTab(step, "ssCustInfo", "&1 Address");
            Choose(*Child<QComboBox>(step, "cmbPartyType"), "Godown");
            TypeAndLeave(step, "txtPartyName", "Office");
            Press(step, "cmdSave");
            partyMessages_.push_back(prompt.LastMessage());
            Press(step, "cmdNext");
        });
    }

    void FirstServicesRun() {
        companyName_ = kFirm;
        UseAlias(CaseAlias());
        ModalSteps steps;
        LogInAs(steps, "ADMIN", kAdminPassword);
        ServicesWizard(steps);
        std::string closing;
        NewCompanyChosen(steps, kFirm, closing);
        StartProgram(steps);
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        EXPECT_EQ(closing, wizard::kCreatedText);
        EXPECT_EQ(partyMessages_, (std::vector<std::string>(4, "Party added Successfully")));
        // The sales account typed and the entry row, no empty row between.
        EXPECT_EQ(salesRows_, 3) << tradingMessages_;
        ASSERT_TRUE(Current().window->CompanyOpen()) << prompt.LastMessage();
        CheckStep("the wizard");
        ExpectTitle(kServiceCharges, "Service Charges");
        ExpectTitle(kComputerAccount, "Computers");
        ExpectTitle(kRent, "Rent");
        ExpectTitle(kTelephone, "Telephone Charges");
        ExpectTitle(kSharma, "Sharma Stores");
        ExpectTitle(kMehta, "Mehta Associates");
        books_.Open(kCapital, Capital(), true);
        books_.Open(kCashAccount, kCash, false);
        books_.Open(kBankAccount, kBank, false);
        books_.Open(kComputerAccount, kComputers, false);
        books_.Open(kSharma, kOpeningBillAmount, false);
        books_.AddBill(kSharma, kOpeningBill, "15/03/2007", kOpeningBillAmount);
        // Where the service tax head puts its tax: its own account when it
        // posts it, else the sales (or against) account of the document.
        for (Recordset r = g.gCompanyDb->Query(
                 "SELECT \"PostTxn\", \"PostTxnAccCode\" FROM \"SalesTaxMaster\" WHERE \"SalesTax\" = ?",
                 {Value(std::string(kTaxHead))});
             !r.Eof(); r.MoveNext())
            if (r.Field(0).TextOr("") == "Y") taxAccount_ = r.Field(1).TextOr("");
    }

    void ExpectTitle(const char* code, const char* title) {
        EXPECT_EQ(Rows("SELECT \"Accounttitle\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?", {Value(code)}),
                  std::vector<std::string>{title})
            << code;
    }

    // --- the settings and the new accounts ---

    // A new account on the ledger account screen, in the sub-category of
    // the tree's node `node`; a new asset account is proposed as a debit.
    void NewAccount(const char* node, const char* title, const char* code, const char* proposedSide) {
        Menu("mnu_account");
        QWidget* screen = Screen("zraccountmaster");
        ASSERT_NE(screen, nullptr);
        auto* tree = screen->findChild<CategoryTreeView*>();
        ASSERT_TRUE(tree->ClickKey(node)) << node;
        Click(*screen, "cmdNew");
        EXPECT_EQ(Child(*screen, "txtCode")->text().toStdString(), code);
        EXPECT_EQ(Child<QComboBox>(*screen, "cmbCrDr")->currentText().toStdString(), proposedSide) << title;
        TypeAndLeave(*screen, "txtAccountTitle", title);
        Click(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage(), std::string("Account Number Is : ") + code);
        // Just saved: Cancel asks nothing.
        prompt.Clear();
        Click(*screen, "cmdCancel");
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u) << prompt.LastMessage();
        QCoreApplication::processEvents();
    }

    // --- the documents ---

    static double TaxOn(double amount) { return YearBooks::ToRupees(std::llround(amount * kTaxRate)); }

    // Another desk's services invoice for `party` on `day`, saved through
    // its own screen's rules on the company the program has open: one line
    // of `amount` under the service tax head. The number it saved.
    std::string AnotherDesksInvoice(const char* party, const QDate& day, double amount) {
        ServicesRules desk(g, "45");
        desk.SetMode(FormMode::New);
        desk.header.invoiceDate = Date::FromParts(day.year(), day.month(), day.day(), 11, 0);
        desk.DateLeft();
        desk.header.party = party;
        EXPECT_TRUE(desk.PartyLeft()) << prompt.LastMessage();
        desk.SetSalesAccountCode(kServiceCharges);
        GridModel& lines = desk.Lines();
        lines.SetText(svcol::kParticulars, 1, "Drawings checked");
        lines.SetText(svcol::kQty, 1, "1");
        lines.SetText(svcol::kUOM, 1, "Job");
        lines.SetText(svcol::kRate, 1, AmountText(amount).toStdString());
        const std::vector<std::string> head =
            Rows("SELECT \"TaxID\" FROM \"SalesTaxMaster\" WHERE \"SalesTax\" = ?", {Value(std::string(kTaxHead))});
        EXPECT_EQ(head.size(), 1u);
        if (head.empty()) return {};
        EXPECT_TRUE(desk.ChooseTaxHead(head.front())) << prompt.LastMessage();
        EXPECT_TRUE(desk.Ok()) << prompt.LastMessage();
        return desk.SavedInvoiceNo();
    }

    // The postings a document with service tax makes, in the model: the
    // party's side with the total, the income (or against) account with the
    // total less the tax, and the tax in the head's account when the head
    // posts it (else in the income account too). `debit`: the party is
    // debited.
    void PostWithTax(const std::string& document, const std::string& party, const std::string& income, double base,
                     bool debit) {
        const double tax = TaxOn(base);
        const double sign = debit ? 1 : -1;
        if (taxAccount_.empty()) {
            books_.Post(document, {{party, sign * (base + tax)}, {income, -sign * (base + tax)}});
        } else {
            books_.Post(document, {{party, sign * (base + tax)}, {income, -sign * base}, {taxAccount_, -sign * tax}});
        }
        serviceTax_ += debit ? YearBooks::ToPaise(tax) : -YearBooks::ToPaise(tax);
    }

    // --- the comparisons, each printed ---

    // The next year's receivables ageing up to its last day: each bill,
    // note and advance the old year left open, at what it left open, and
    // each customer's items at the balance its ledger carried in; the notes
    // below the totals account for everything.
    void NextYearAgeing(const std::string& stem) {
        const AgeingFigures ageing = ReadReceivablesAgeing(QDate(2009, 3, 31), stem);
        std::vector<std::string> log;
        for (const char* party : {kSharma, kMehta}) {
            const AgeingParty* shown = ageing.Party(party);
            for (const YearBooks::Bill& bill : books_.BillsOf(party)) {
                if (bill.Pending() == 0) continue;
                const AgeingRow* row = nullptr;
                if (shown)
                    for (const AgeingRow& r : shown->bills)
                        if (r.bill == bill.number) row = &r;
                FigureInPaise(log, std::string(party) + " " + bill.number + " of " + bill.date + " open", bill.Pending(),
                       row ? row->pending : 0);
            }
            FigureInPaise(log, std::string(party) + " open against its ledger", books_.ClosingOf(party),
                   shown ? shown->total.pending : 0);
        }
        for (const NoteLine& n : ReadNoteLines(ageing.file)) {
            log.push_back("note: " + n.text);
            EXPECT_NE(n.kind, NoteLine::Kind::Unaccounted) << n.text << "\n" << ageing.file;
        }
        Print(stem, log);
    }

    static void Print(const std::string& title, const std::vector<std::string>& log) {
        std::cout << "[services] " << title << "\n";
        for (const std::string& line : log) std::cout << "[services]   " << line << "\n";
    }

    YearBooks books_;
    std::string taxAccount_;
    Paise serviceTax_ = 0;
    std::vector<std::string> typed_;
    std::vector<std::string> partyMessages_;
    std::string tradingMessages_;
    int salesRows_ = 0;
};

TEST_P(ServicesJourneyTest, AServicesFirmsMonthComesOutInEveryReportAndClosesIntoTheNextYear) {
    FirstServicesRun();
    if (HasFatalFailure()) return;
    SwitchServicesOn();
    NewAccount("CT-1,AS,LG", "TDS Receivable", kTds, "Dr");
    NewAccount("CT1,PL,EX", "Depreciation", kDepreciation, "Cr");
    if (HasFatalFailure()) return;

    std::vector<std::string>& typed = typed_;
    // Two services invoices.
    const ServicesBill first{QDate(2007, 4, 5), kSharma,
                             {{"Design of the shop floor", 2, "Hrs", 1500}, {"Site survey", 1, "Job", 4500}}};
    const ServicesBill second{QDate(2007, 4, 9), kMehta, {{"Consulting on the layout", 8, "Hrs", 1250}}};
    std::string firstNo, secondNo;
    {
        SCOPED_TRACE("services invoices");
        firstNo = ServicesInvoice(first, "Service Charges");
        secondNo = ServicesInvoice(second, "Service Charges");
        if (HasFatalFailure()) return;
        EXPECT_EQ(firstNo, "0001");
        EXPECT_EQ(secondNo, "0002");
        for (const auto& [bill, number] : {std::pair{&first, firstNo}, std::pair{&second, secondNo}}) {
            const double tax = TaxOn(bill->SubTotal());
            PostWithTax(number, bill->party, kServiceCharges, bill->SubTotal(), true);
            books_.AddBill(bill->party, number, bill->date.toString("dd/MM/yyyy").toStdString(),
                           bill->SubTotal() + tax);
            typed.push_back("services invoice " + number + " to " + bill->party + ": " + Text(bill->SubTotal()) +
                            " + service tax " + Text(tax) + " = " + Text(bill->SubTotal() + tax));
        }
    }
    // Two debit notes under the service tax head, raised as bills.
    struct Debit {
        QDate date;
        const char* party;
        const char* particulars;
        double base;
    };
    const Debit debits[] = {{QDate(2007, 4, 12), kSharma, "Annual maintenance", 25000},
                            {QDate(2007, 4, 16), kMehta, "Site visits", 54000}};
    for (const Debit& d : debits) {
        SCOPED_TRACE(d.particulars);
        const double total = d.base + TaxOn(d.base);
        NoteEntry note{d.date, d.party, kServiceCharges, kTaxHead, {{d.particulars, total, ""}}};
        const SavedVoucher saved = DebitNote(note);
        EXPECT_EQ(saved.message, "The Voucher No. Is : " + saved.number) << saved.message;
        EXPECT_EQ(saved.shownTax, FormatNumber(TaxOn(d.base), "0.00")) << "the tax the note split off";
        PostWithTax(saved.number, d.party, kServiceCharges, d.base, true);
        books_.AddBill(d.party, saved.number, d.date.toString("dd/MM/yyyy").toStdString(), total);
        typed.push_back("debit note " + saved.number + " to " + d.party + ": " + Text(d.base) + " + service tax " +
                        Text(TaxOn(d.base)) + " = " + Text(total));
        if (HasFatalFailure()) return;
    }
    // The first invoice received in the bank, less 2 % tax deducted at source.
    {
        SCOPED_TRACE("receipt net of TDS");
        const double billTotal = first.SubTotal() + TaxOn(first.SubTotal());
        const double tds = first.SubTotal() * 2 / 100;
        CashBankEntry receipt{QDate(2007, 4, 20), kBankAccount,
                              {{kSharma, 0, "", "S", {{firstNo, billTotal}}}, {kTds, tds, "Dr", "", {}}}};
        const SavedVoucher saved = BankReceipt(receipt);
        EXPECT_EQ(saved.message, "The Voucher No. Is : " + saved.number) << saved.message;
        books_.Post(saved.number, {{kBankAccount, billTotal - tds}, {kTds, tds}, {kSharma, -billTotal}});
        books_.Settle(kSharma, firstNo, billTotal);
        typed.push_back("bank receipt " + saved.number + " from " + kSharma + ": bill " + firstNo + " " +
                        Text(billTotal) + " less TDS " + Text(tds) + " = " + Text(billTotal - tds));
        if (HasFatalFailure()) return;
    }
    // The opening bill received in cash, bill by bill.
    {
        SCOPED_TRACE("receipt of the opening bill");
        CashBankEntry receipt{QDate(2007, 4, 21), kCashAccount,
                              {{kSharma, 0, "", "S", {{kOpeningBill, kOpeningBillAmount}}}}};
        const SavedVoucher saved = CashBankVoucher("mnuTCBReceipt", receipt);
        EXPECT_EQ(saved.message, "The Voucher No. Is : " + saved.number) << saved.message;
        books_.Post(saved.number, {{kCashAccount, kOpeningBillAmount}, {kSharma, -kOpeningBillAmount}});
        books_.Settle(kSharma, kOpeningBill, kOpeningBillAmount);
        typed.push_back("cash receipt " + saved.number + " of the opening bill " + kOpeningBill + ": " +
                        Text(kOpeningBillAmount));
        if (HasFatalFailure()) return;
    }
    // An advance from Mehta into the bank, set against no bill: it stays on
    // account, and the next year opens with it as an advance.
    {
        SCOPED_TRACE("receipt on account");
        CashBankEntry receipt{QDate(2007, 4, 22), kBankAccount, {{kMehta, 5000, "", "", {}}}};
        const SavedVoucher saved = BankReceipt(receipt);
        EXPECT_EQ(saved.message, "The Voucher No. Is : " + saved.number) << saved.message;
        books_.Post(saved.number, {{kBankAccount, 5000}, {kMehta, -5000}});
        books_.AddBill(kMehta, saved.number, "22/04/2007", -5000);
        typed.push_back("bank receipt " + saved.number + " from " + kMehta + " on account: " + Text(5000));
        if (HasFatalFailure()) return;
    }
    // The expenses: the rent from the bank, the telephone in cash.
    for (const auto& [account, expense, amount, item] :
         {std::tuple{kBankAccount, kRent, 15000.0, "mnuTCBPayment"},
          std::tuple{kCashAccount, kTelephone, 2500.0, "mnuTCBPayment"}}) {
        SCOPED_TRACE(expense);
        CashBankEntry payment{QDate(2007, 4, 25), account, {{expense, amount, "", "", {}}}};
        const SavedVoucher saved = CashBankVoucher(item, payment);
        EXPECT_EQ(saved.message, "The Voucher No. Is : " + saved.number) << saved.message;
        books_.Post(saved.number, {{expense, amount}, {account, -amount}});
        typed.push_back("payment " + saved.number + " from " + account + " to " + expense + ": " + Text(amount));
        if (HasFatalFailure()) return;
    }
    // The month's depreciation of the computer.
    {
        SCOPED_TRACE("depreciation");
        const JournalEntry journal{QDate(2007, 4, 30),
                                   {{kDepreciation, 1000, "Dr", "", {}}, {kComputerAccount, 1000, "Cr", "", {}}},
                                   "Depreciation of April"};
        const SavedVoucher saved = Journal(journal);
        EXPECT_EQ(saved.message, "The Voucher No. Is : " + saved.number) << saved.message;
        books_.Post(saved.number, {{kDepreciation, 1000}, {kComputerAccount, -1000}});
        typed.push_back("journal " + saved.number + ": depreciation " + Text(1000));
        if (HasFatalFailure()) return;
    }
    // A credit note to Mehta for a rate agreed lower, with its tax.
    {
        SCOPED_TRACE("credit note");
        const double base = 1000;
        NoteEntry note{QDate(2007, 4, 28), kMehta, kServiceCharges, kTaxHead, {{"Rate difference", base + TaxOn(base), ""}}};
        const SavedVoucher saved = CreditNote(note);
        EXPECT_EQ(saved.message, "The Voucher No. Is : " + saved.number) << saved.message;
        PostWithTax(saved.number, kMehta, kServiceCharges, base, false);
        books_.AddBill(kMehta, saved.number, "28/04/2007", -(base + TaxOn(base)));
        typed.push_back("credit note " + saved.number + " to " + kMehta + ": " + Text(base) + " + service tax " +
                        Text(TaxOn(base)) + " = " + Text(base + TaxOn(base)));
        if (HasFatalFailure()) return;
    }
    Print("typed", typed);

    const QDate monthEnd(2007, 4, 30);
    {
        SCOPED_TRACE("trial balance");
        const TrialBalanceFigures tb = ReadTrialBalance("services-trial-balance");
        const YearBooks::Trial expected = books_.TrialBalance();
        std::vector<std::string> log;
        for (const std::string& account : books_.Accounts()) {
            const TrialBalanceRow* row = tb.Row(account);
            FigureInPaise(log, account + " closing", books_.ClosingOf(account), row ? row->Closing() : 0);
        }
        const std::set<std::string> known = books_.Accounts();
        for (const TrialBalanceRow& row : tb.rows)
            if (!known.count(row.code)) FigureInPaise(log, row.code + " closing", 0, row.Closing());
        FigureInPaise(log, "total debit", expected.debit, tb.total.closingDr);
        FigureInPaise(log, "total credit", expected.credit, tb.total.closingCr);
        EXPECT_FALSE(tb.difference) << tb.file;
        Print("trial balance", log);
    }
    {
        SCOPED_TRACE("final accounts");
        const FinalAccountsFigures fa = ReadFinalAccounts(monthEnd);
        std::vector<std::string> log;
        FigureInPaise(log, "net profit", books_.NetProfit(), fa.netProfit.value_or(-fa.netLoss.value_or(0)));
        FigureInPaise(log, "balance sheet, liabilities", books_.LiabilitiesTotal(), fa.balanceSheet.LeftTotal());
        FigureInPaise(log, "balance sheet, assets", books_.AssetsTotal(), fa.balanceSheet.RightTotal());
        EXPECT_FALSE(fa.balanceSheetDifference) << fa.balanceSheet.file;
        Print("final accounts", log);
    }
    {
        SCOPED_TRACE("ledgers");
        // Each line names the other side: the customer's invoice line its
        // income account, the income account's line the customer.
        const LedgerFigures sharma = ReadLedger("Assets", "Sundry Debtors", "Sharma", "ledger-sharma");
        const LedgerFigures income = ReadLedger("Trading", "Sales Accounts", "Service", "ledger-service-charges");
        const LedgerFigures bank = ReadLedger("Assets", "Bank Accounts", "State", "ledger-bank");
        std::vector<std::string> log;
        const auto particulars = [](const LedgerFigures& ledger, const std::string& voucher) {
            for (const LedgerRow& r : ledger.rows)
                if (r.voucher == voucher) return r.particulars;
            return std::string("(no line)");
        };
        for (const auto& [ledger, voucher, wanted] :
             {std::tuple{&sharma, firstNo, std::string("To Service Charges")},
              std::tuple{&income, firstNo, std::string("By Sharma Stores")}}) {
            const std::string shown = particulars(*ledger, voucher);
            log.push_back(ledger->account + " " + voucher + ": \"" + shown + "\"");
            EXPECT_EQ(shown.rfind(wanted, 0), 0u) << ledger->account << " " << voucher << ": " << shown << "\n"
                                                  << ledger->file;
        }
        FigureInPaise(log, std::string(kSharma) + " closing", books_.ClosingOf(kSharma), sharma.SignedClosing());
        FigureInPaise(log, std::string(kServiceCharges) + " closing", books_.ClosingOf(kServiceCharges),
               income.SignedClosing());
        FigureInPaise(log, std::string(kBankAccount) + " closing", books_.ClosingOf(kBankAccount), bank.SignedClosing());
        for (const LedgerRow& r : bank.rows) {
            log.push_back(bank.account + " " + r.voucher + ": \"" + r.particulars + "\"");
            EXPECT_FALSE(TrimmedCell(r.particulars).empty()) << "a bank line without particulars: " << r.voucher;
        }
        Print("ledgers", log);
    }
    std::cout << "[services] service tax charged less taken back: " << Text(YearBooks::ToRupees(serviceTax_))
              << (taxAccount_.empty() ? " (the head posts none: it stands in " + std::string(kServiceCharges) + ")"
                                      : " in " + taxAccount_)
              << "\n";
    {
        SCOPED_TRACE("receivables ageing");
        // Every bill still open, the debit notes and the credit note among
        // them, each with what is open, in the column of its age at the
        // month's end (no credit days: due on its date).
        const AgeingFigures ageing = ReadReceivablesAgeing(monthEnd, "services-receivables-ageing");
        std::vector<std::string> log;
        Paise total = 0;
        for (const char* party : {kSharma, kMehta}) {
            const AgeingParty* shown = ageing.Party(party);
            for (const YearBooks::Bill& bill : books_.BillsOf(party)) {
                const AgeingRow* row = nullptr;
                if (shown)
                    for (const AgeingRow& r : shown->bills)
                        if (r.bill == bill.number) row = &r;
                const std::string name = std::string(party) + " bill " + bill.number + " of " + bill.date;
                if (bill.Pending() == 0) {
                    log.push_back(name + ": settled, " + (row ? "listed at " + Text(row->pending) : "not listed"));
                    EXPECT_TRUE(row == nullptr || row->pending == 0) << name << "\n" << ageing.file;
                    continue;
                }
                FigureInPaise(log, name + " open", bill.Pending(), row ? row->pending : 0);
                const int column = YearBooks::AgeingColumn(bill.date, monthEnd.toString("dd/MM/yyyy").toStdString());
                const double columns[] = {row ? row->upTo30 : 0, row ? row->upTo60 : 0, row ? row->upTo90 : 0,
                                          row ? row->upTo180 : 0, row ? row->over180 : 0};
                const char* captions[] = {"0-30", "31-60", "61-90", "91-180", "over 180"};
                FigureInPaise(log, name + " in " + captions[column] + " days", bill.Pending(), columns[column]);
            }
            FigureInPaise(log, std::string(party) + " open", books_.PendingOf(party), shown ? shown->total.pending : 0);
            FigureInPaise(log, std::string(party) + " open against its ledger", books_.ClosingOf(party),
                   shown ? shown->total.pending : 0);
            total += books_.PendingOf(party);
        }
        FigureInPaise(log, "total open", total, ageing.total.pending);
        for (const NoteLine& n : ReadNoteLines(ageing.file)) log.push_back("note: " + n.text);
        Print("receivables ageing", log);
    }
    {
        SCOPED_TRACE("service tax liability");
        // The tax the invoices and the notes charged, less what the credit
        // note took back, as the report lists it and as its account holds it.
        const ReportFile report = ReadServiceTaxLiability({}, "services-service-tax");
        const VatFigures shown = ReadVatFile(report.file);
        std::vector<std::string> log;
        for (const VatRow& row : shown.rows)
            log.push_back(row.date + " " + row.invoiceNo + " " + row.party + " " + row.taxHead + ": taxable " + Text(row.taxable) + ", tax " +
                          Text(row.tax) + ", total " + Text(row.total));
        FigureInPaise(log, "service tax", serviceTax_, shown.tax);
        if (!taxAccount_.empty())
            FigureInPaise(log, "service tax in " + taxAccount_, -books_.ClosingOf(taxAccount_), shown.tax);
        for (const NoteLine& n : ReadNoteLines(report.file)) log.push_back("note: " + n.text);
        Print("service tax liability", log);
    }
    // Every report against the ledger by the one agreement check, the open
    // bills as Bill Adjustment lists them among them.
    ExpectTheBooksAgree("the services month", std::nullopt, {kCashAccount, kBankAccount});
    {
        SCOPED_TRACE("the next year");
        const std::vector<std::string> lines = RunNextFinancialYear();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "New Financial Year Created") << prompt.LastMessage();
        if (lines.back() != "New Financial Year Created") return;
        OpenYear("2008-2009");
        if (HasFatalFailure()) return;
        ExpectOpenings(books_.NextYearOpenings("CK1", "NP1"), "services-trial-balance-next-year",
                       "next year's trial balance");
    }
    {
        SCOPED_TRACE("the next year's ageing");
        NextYearAgeing("services-receivables-ageing-next-year");
        if (HasFatalFailure()) return;
    }
    {
        SCOPED_TRACE("4 AR/AP Trf run again");
        OpenYear("2007-2008");
        if (HasFatalFailure()) return;
        prompt.Clear();
        const std::vector<std::string> lines = RunTransferTabs({kArApTrf});
        ASSERT_FALSE(lines.empty()) << prompt.LastMessage();
        EXPECT_EQ(lines.back(), "Transfer Advances Vouchers Over!") << prompt.LastMessage();
        EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
        OpenYear("2008-2009");
        if (HasFatalFailure()) return;
        NextYearAgeing("services-receivables-ageing-after-arap");
    }
}

// Two desks are offered one number for their services invoices: the clerk at
// the screen leaves the date (No. 0001 offered), another desk saves its own
// invoice under 0001 before the clerk presses OK. The clerk's invoice is
// stored as No. 0002 and the message the clerk reads says so first; both
// invoices are in the books at what was typed.
TEST_P(ServicesJourneyTest, AnOfferedNumberAnotherDeskTookIsToldToTheClerk) {
    FirstServicesRun();
    if (HasFatalFailure()) return;
    SwitchServicesOn();
    const ServicesBill bill{QDate(2007, 4, 5), kSharma, {{"Design of the shop floor", 2, "Hrs", 1500}}};
    std::string theirs;
    const std::string mine = ServicesInvoice(bill, "Service Charges", [&] { theirs = AnotherDesksInvoice(kMehta, bill.date, 4000); });
    if (HasFatalFailure()) return;
    EXPECT_EQ(theirs, "0001");
    EXPECT_EQ(mine, "0002");
    const std::vector<std::string> stored =
        Rows("SELECT \"InvoiceNo\" || ' ' || \"PartyCode\" FROM \"InvoiceHeader\" WHERE \"InvoiceType\" = '45'"
             " ORDER BY \"InvoiceNo\"");
    EXPECT_EQ(stored, (std::vector<std::string>{std::string("0001 ") + kMehta, std::string("0002 ") + kSharma}));
}

JOURNEYS_ON_BOTH_ENGINES(ServicesJourneyTest);

}  // namespace
}  // namespace veltrano::test
