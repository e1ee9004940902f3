// The accounts reports on the shipped report files: a small 2007-08 company
// (a bank with its receipts and payments, two bills of one debtor, two loan
// accounts) whose figures are worked out by hand, run to PDF on both
// engines and both faces; the formula texts the steps hand over; the work
// rows of the loan confirmation and balance sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <tuple>
#include <unistd.h>

#include "app/core/ZRGBL.h"
#include "app/ledger/FinalAccounts.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/TradingReports.h"
#include "app/core/ZRGBL_Fillers.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/accounts/LedgerPosting.h"
#include "data/stock/ExciseShares.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/QtReportOutput.h"
#include "tests/app/reports/ReportsFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/QueryPlan.h"

namespace veltrano::test {
namespace {

class AccountsReportsTest : public ShippedReportsTest {
protected:
    void SetUp() override {
        ShippedReportsTest::SetUp();
        RegisterAccountsReports(steps);
        // The posting table's names follow the connection, not this setting.
        g.gDBType = "ACC";

        Category("BK", "B1", "Bank Accounts", -1, 0);
        Category("FA", "F1", "Fixed Assets", -1, 2);
        Category("SD", "D1", "Sundry Debtors", -1, 3);
        Category("LO", "LA", "Unsecured Loans", 0, 1);
        Category("EX", "E1", "Expenses", 1, 2);
        Account("BK1", "Bank One", "BK", "B1", -10000);
        Account("FA1", "Plant", "FA", "F1", -10000);
        Account("SD1", "Traders' Co.", "SD", "D1", 0);
        Account("SD2", "Second Debtor", "SD", "D1", 0);
        Account("SD3", "Third Debtor", "SD", "D1", 0);
        Account("LA1", "Lender One", "LO", "LA", 40000);
        Account("LA2", "Borrower Two", "LO", "LA", -20000);
        Account("EXP", "Office Expenses", "EX", "E1", 0);

        // Receipts of 05/04 clearing 7: one of two party lines, one of one.
        Cash("R1", D(2007, 4, 5), false, {{"SD1", 2500, "111"}, {"SD2", 2500, "111"}}, 7);
        Cash("R2", D(2007, 4, 5), false, {{"SD3", 2500, "222"}}, 7);
        Cash("P1", D(2007, 4, 10), true, {{"EXP", 3000, ""}}, 0);
        Cash("P2", D(2007, 5, 2), true, {{"EXP", 1200, ""}}, 0);
        Post("J1", 1, D(2007, 6, 15), "LA1", 10000, true, "J");
        Post("J1", 2, D(2007, 6, 15), "FA1", 10000, false, "J");
        Insert(*Company(), "JournalHeader", {{"VoucherNo", "J1"}, {"Year", 708}, {"VoucherDate", SqlDate::Ymd(2007, 6, 15)}});
        Insert(*Company(), "JournalDetail",
               {{"VoucherNo", "J1"}, {"Year", 708}, {"EntryNo", 1}, {"VoucherDate", SqlDate::Ymd(2007, 6, 15)},
                {"accountNo", "LA1"}, {"Amount", 10000.0}, {"Crdr", true}, {"Narration", "Loan received"}});
        Insert(*Company(), "JournalDetail",
               {{"VoucherNo", "J1"}, {"Year", 708}, {"EntryNo", 2}, {"VoucherDate", SqlDate::Ymd(2007, 6, 15)},
                {"accountNo", "FA1"}, {"Amount", 10000.0}, {"Crdr", false}, {"Narration", "Plant bought"}});

        Bill("I1", "SD1", SqlDate::Ymd(2007, 4, 1), 10000, 30, 5000);
        Bill("I3", "SD1", SqlDate::Ymd(2008, 3, 10), 4000, 15, 0);
    }
    void Category(const char* cat, const char* sub, const char* name, int crdr, int type) {
        Insert(*Company(), "CategoryMaster",
               {{"Categorycode", cat}, {"Categoryname", name}, {"Subcategorycode", sub}, {"Subcategoryname", name},
                {"Crdr", crdr}, {"Accounttype", type}, {"Consolidated", false}, {"CategoryOrder", cat},
                {"SubCategoryOrder", sub}});
    }
    // `balance` signed, credit positive.
    void Account(const char* code, const char* title, const char* cat, const char* sub, double balance) {
        Insert(*Company(), "AccountMaster",
               {{"Categorycode", cat}, {"Subcategorycode", sub}, {"Accountcode", code}, {"Accounttitle", title},
                {"Openingbal", balance < 0 ? -balance : balance}, {"Obcrdr", balance >= 0}, {"Closingbal", balance},
                {"Cbcrdr", balance >= 0}});
    }
    void Post(const char* voucher, int entry, const Date& when, const char* account, double amount, bool credit,
              const char* type) {
        TransactionGuard guard(Db());
        ledger::PostToLedger(Db(), 708, voucher, when, entry, entry, amount, account, type, credit, "");
        guard.Commit();
    }
    struct Line {
        const char* account;
        double amount;
        const char* cheque;
    };
    // A bank voucher of BK1: the bank's one posting, then one per line.
    void Cash(const char* no, const Date& when, bool payment, std::vector<Line> lines, int clearing) {
        double total = 0;
        for (const Line& l : lines) total += l.amount;
        const SqlDate day = SqlDate::YmdHms(when.Year(), when.Month(), when.Day(), when.Hour(), when.Minute(), 0);
        Insert(*Company(), "CashHeader",
               {{"VoucherNo", no}, {"Year", 708}, {"VoucherDate", day}, {"AccountCode", "BK1"}, {"Amount", total},
                {"CrDr", payment}, {"ClearingNo", clearing}, {"Narration", std::string("Voucher ") + no}});
        Post(no, 1, when, "BK1", total, payment, "B");
        int entry = 1;
        for (const Line& l : lines) {
            Insert(*Company(), "CashDetail",
                   {{"VoucherNo", no}, {"Year", 708}, {"EntryNo", entry}, {"VoucherDate", day}, {"AccountNo", l.account},
                    {"Amount", l.amount}, {"CrDr", !payment}, {"TransType", "B"},
                    {"InstrumentNo", *l.cheque ? Value(l.cheque) : Value()}});
            Post(no, ++entry, when, l.account, l.amount, !payment, "B");
        }
    }
    void Bill(const char* no, const char* party, SqlDate date, double total, int credit, double received) {
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", no}, {"Year", 708}, {"SInvID", std::string("S") + no}, {"InvoiceType", "43"},
                {"PartyCode", party}, {"InvoiceDate", date}, {"Total", total}, {"Credit", credit},
                {"AmountReceived", received}});
    }

    void Account(ReportCriteria& c, const char* code, const char* title) {
        c.txtaccount.text = code;
        c.txtaccountname.text = title;
    }
    // A stock document `id` of kind `type` into (or to) `into`, with one
    // line of IT1 of `qty`, the line's id the document's.
    void StockDocument(const char* id, const char* no, SqlDate day, const char* type, const char* into, double qty = 10) {
        Insert(*Company(), "Stock", {{"StockID", id}, {"DocNo", no}, {"DocDate", day}, {"DocType", type}, {"Consignee", into}});
        Insert(*Company(), "StockItem", {{"StockItemId", id}, {"StockId", id}, {"ItemCode", "IT1"}, {"Quantity", qty}});
    }
    // The despatch line `out` draws `qty` on entry `entry` of receipt line
    // `in`, and takes its duty from what is left on the entry as its save
    // does: the draws keep their shares in the order they are made.
    void Draw(const char* entry, const char* out, const char* in, double qty) {
        Insert(*Company(), "StockOutItemMfgDoc",
               {{"StockMfgDocId", entry}, {"StockItemOutId", out}, {"StockItemInId", in}, {"Quantity", qty}});
        TransactionGuard t(Db());
        const std::string lines[] = {in};
        CutDrawnDutyShares(Db(), lines);
        t.Commit();
    }

    // A sales invoice, a purchase bill and a return of each side, taxed at
    // VAT 12.5% and posted as their saves post them (TaxDocument below).
    struct TaxDocument {
        const char* no;
        const char* table;  // InvoiceHeader or PurchaseHeader
        const char* type;
        const char* party;
        const char* account;  // its sales or purchase account
        const char* posting;
        bool partyCredit;
        double taxable, tax;
        Date day;
    };
    static constexpr int kTaxDocuments = 4;
    std::array<TaxDocument, kTaxDocuments> TaxDocuments() {
        RegisterTradingBooks(steps);
        Category("DT", "T1", "Duties and Taxes", 0, 2);
        Account("VT1", "VAT 12.5%", "DT", "T1", 0);
        Category("SA", "S1", "Sales Accounts", 0, 6);
        Account("SA1", "Local Sales", "SA", "S1", 0);
        Category("PU", "P1", "Purchase Accounts", 1, 5);
        Account("PU1", "Local Purchases", "PU", "P1", 0);
        Category("SC", "C1", "Sundry Creditors", 0, 3);
        Account("SC1", "Deccan Cables", "SC", "C1", 0);
        Insert(*Company(), "SalesTaxMaster", {{"TaxID", "V12"}, {"SalesTax", "VAT 12.5%"}, {"Rate", 12.5}, {"CST", 1},
                                              {"PostTxn", "Y"}, {"PostTxnAccCode", "VT1"}});
        const std::array<TaxDocument, kTaxDocuments> documents{{
            {"S1", "InvoiceHeader", "44", "SD1", "SA1", "S", false, 29032, 3629, D(2007, 5, 10)},
            {"R1", "PurchaseHeader", "25", "SD1", "SA1", "T", true, 1344, 168, D(2007, 6, 12)},
            {"P1", "PurchaseHeader", "21", "SC1", "PU1", "P", true, 148800, 18600, D(2007, 5, 2)},
            {"R1", "InvoiceHeader", "47", "SC1", "PU1", "U", false, 12000, 1500, D(2007, 6, 20)},
        }};
        for (const TaxDocument& d : documents) {
            const SqlDate day = SqlDate::Ymd(d.day.Year(), d.day.Month(), d.day.Day());
            const double total = d.taxable + d.tax;
            if (std::string(d.table) == "InvoiceHeader")
                Insert(*Company(), d.table,
                       {{"InvoiceNo", d.no}, {"Year", 708}, {"SInvID", std::string("I") + d.no + d.type},
                        {"InvoiceType", d.type}, {"PartyCode", d.party}, {"SalesAccount", d.account},
                        {"InvoiceDate", day}, {"SubTotal", d.taxable}, {"SalesTaxId", "V12"},
                        {"SalesTaxDesc", "VAT 12.5%"}, {"SalesTax", 12.5}, {"SalesTaxRate", d.tax}, {"Total", total}});
            else
                Insert(*Company(), d.table,
                       {{"PNumber", d.no}, {"Year", 708}, {"PInvID", std::string("P") + d.no + d.type},
                        {"InvoiceType", d.type}, {"PartyCode", d.party}, {"PurchaseAccount", d.account},
                        {"PNumberDate", day}, {"InvoiceDate", day}, {"InvoiceNo", std::string("V") + d.no},
                        {"SubTotal", d.taxable}, {"SalesTaxId", "V12"}, {"SalesTaxDesc", "VAT 12.5%"},
                        {"SalesTax", 12.5}, {"SalesTaxRate", d.tax}, {"Total", total}});
            Post(d.no, 1, d.day, d.party, total, d.partyCredit, d.posting);
            Post(d.no, 2, d.day, d.account, d.taxable, !d.partyCredit, d.posting);
            Post(d.no, 3, d.day, "VT1", d.tax, !d.partyCredit, d.posting);
        }
        return documents;
    }

};

TEST_P(AccountsReportsTest, CashAndBankBooksShowTheBankAsTheLedgerHoldsIt) {
    const auto bank = [this](ReportCriteria& c) { Account(c, "BK1", "Bank One"); };
    for (int r : {103, 138}) {
        const auto lines = RunBothFaces(r, bank);
        const std::string text = Joined(lines);
        EXPECT_TRUE(HasLine(lines, "Opening Balance | 10000.00 Dr")) << text;
        // The receipt of two party lines is one receipt of 5,000.00.
        EXPECT_TRUE(HasLine(lines, r == 103 ? "05/04/2007 | R1 | Traders' Co. | Voucher R1 | 5000.00 | 0.00"
                                            : "05/04/2007 | R1 | Traders' Co. | 5000.00 | 0.00"))
            << text;
        EXPECT_TRUE(HasLine(lines, "Total | 7500.00 | 4200.00")) << text;
        EXPECT_TRUE(HasLine(lines, "Closing Balance | 13300.00 Dr")) << text;
    }
    auto book = Screen(103, true);
    bank(*book);
    book->RunSelectedReport();
    EXPECT_EQ(book->rptGeneral.SelectionFormula().rfind(Db().Kind() == DbKind::Server ? "{txn.voucherno}"
                                                                                     : "{transaction.voucherno}",
                                                        0),
              0u);

    const auto daily = RunBothFaces(236, bank);
    const std::string text = Joined(daily);
    EXPECT_TRUE(HasLine(daily, "05/04/2007 | 7500.00 | 0.00 | 17500.00")) << text;
    EXPECT_TRUE(HasLine(daily, "10/04/2007 | 0.00 | 3000.00 | 14500.00")) << text;
    EXPECT_TRUE(HasLine(daily, "02/05/2007 | 0.00 | 1200.00 | 13300.00")) << text;

    // The pay-in slip of 05/04, clearing 7: both cheques.
    const auto slip = RunBothFaces(125, [&](ReportCriteria& c) {
        Account(c, "BK1", "Bank One");
        c.txtForDate.value = D(2007, 4, 5);
        c.ForDateChanged();
    });
    EXPECT_EQ(std::count_if(slip.begin(), slip.end(), [](const std::string& l) { return l.rfind("111 |", 0) == 0 || l.rfind("222 |", 0) == 0; }), 2)
        << Joined(slip);
    EXPECT_TRUE(HasLine(slip, "Total | 7500.00")) << Joined(slip);
}

// A book of one cash or bank account reads that account's postings through
// the account's index, never every posting of the books, for its lines or
// for their contra accounts (the engine's own
// plan of the book's one query, on the fixture's books, analysed; the server
// told to avoid whole-table reads where it has another way, as it would on
// large books).
TEST_P(AccountsReportsTest, TheCashAndBankBooksReadTheirAccountsPostingsByTheAccount) {
    Connection& db = *Company()->Connection();
    const bool server = db.Kind() == DbKind::Server;
    db.Execute("ANALYZE");
    for (int r : {103, 138, 236}) {
        SCOPED_TRACE(r);
        auto c = Screen(r, true);
        Account(*c, "BK1", "Bank One");
        Run(*c);
        std::vector<std::string> plan;
        if (server) db.Execute("SET enable_seqscan = off");
        for (Recordset rs = db.OpenRecordset((server ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + c->rptGeneral.LastStatement(),
                                             c->rptGeneral.LastParams(), RecordsetType::ForwardOnly);
             !rs.Eof(); rs.MoveNext()) {
            const std::string line = rs.Field(server ? 0 : 3).AsText();
            plan.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
        }
        if (server) db.Execute("SET enable_seqscan = on");
        const std::string text = Joined(plan) + "\n" + c->rptGeneral.LastStatement();
        bool byAccount = false;
        for (size_t i = 0; i < plan.size(); ++i) {
            const std::string& line = plan[i];
            if (server) {
                EXPECT_EQ(line.find("Seq Scan on \"Txn\""), std::string::npos) << text;
                // A walk of a whole index of the postings is a whole read too.
                if (line.find("Index Scan") != std::string::npos && line.find(" on \"Txn") != std::string::npos) {
                    EXPECT_TRUE(i + 1 < plan.size() && plan[i + 1].starts_with("Index Cond: (")) << line << "\n" << text;
                }
                for (const char* alias : {"t", "q", "w"})
                    if (line.starts_with("->  Index Scan using \"Txn_ix1\" on \"Txn\" " + std::string(alias) + " "))
                        byAccount = byAccount ||
                                    (i + 1 < plan.size() && plan[i + 1].starts_with("Index Cond: (") &&
                                     plan[i + 1].find("(\"Accountno\" = ") != std::string::npos);
                continue;
            }
            for (const char* alias : {"t", "q", "w"})
                byAccount = byAccount ||
                            line.starts_with("SEARCH " + std::string(alias) + " USING INDEX Transaction_ix1 (Accountno=?");
            // A whole read of a table; a subquery's rows read as they come are no table.
            if (line.starts_with("SCAN ")) {
                const std::string alias = line.substr(5, line.find(' ', 5) - 5);
                EXPECT_TRUE(alias.starts_with("(") ||
                            std::find(plan.begin(), plan.end(), "CO-ROUTINE " + alias) != plan.end())
                    << line << "\n" << text;
            }
        }
        EXPECT_TRUE(byAccount) << text;
    }
}

TEST_P(AccountsReportsTest, AReceiptLateOnTheToDateIsInThatDay) {
    Cash("R9", D(2008, 3, 31, 18, 0), false, {{"SD2", 100, "333"}}, 0);
    for (int day : {31, 30}) {
        auto c = Screen(103, true);
        Account(*c, "BK1", "Bank One");
        c->ChooseDateOption(2);
        c->txtFromDate.value = D(2008, 3, 1);
        c->txtToDate.value = D(2008, 3, day);
        const auto lines = Run(*c);
        EXPECT_EQ(HasLine(lines, "31/03/2008 | R9 | Second Debtor | Voucher R9 | 100.00 | 0.00"), day == 31)
            << day << "\n" << Joined(lines);
    }
}

TEST_P(AccountsReportsTest, BillsReceivableAndTheirAgeing) {
    const auto upto = [](ReportCriteria& c) { c.txtUptoDate.value = D(2008, 3, 31); };
    // The list reads the open items the ageing reads: the receipts set
    // against no bill are items of their parties, credits below their bills.
    const auto list = RunBothFaces(127, upto);
    EXPECT_TRUE(HasLine(list, "Total | 1500.00")) << Joined(list);

    const auto detail = RunBothFaces(269, upto);
    // I1 fell due on 01/05/2007: the oldest band; I3 on 25/03/2008: the newest.
    EXPECT_TRUE(HasLine(detail, "   I1 | 01/05/2007 | 0.00 | 0.00 | 0.00 | 0.00 | 5000.00 | 5000.00")) << Joined(detail);
    EXPECT_TRUE(HasLine(detail, "   I3 | 25/03/2008 | 4000.00 | 0.00 | 0.00 | 0.00 | 0.00 | 4000.00")) << Joined(detail);

    // The summary over the view nets each party's receipts set against no
    // bill (R1 and R2, of kind "B") with its bills, as its ledger holds them.
    const auto summary = RunBothFaces(274, upto);
    EXPECT_TRUE(HasLine(summary, "SD1  Traders' Co. | 4000.00 | 0.00 | 0.00 | 0.00 | 2500.00 | 6500.00"))
        << Joined(summary);
    EXPECT_TRUE(HasLine(summary, "SD3  Third Debtor | 0.00 | 0.00 | 0.00 | 0.00 | -2500.00 | -2500.00"))
        << Joined(summary);
    for (const auto& l : summary) EXPECT_EQ(l.rfind("   I", 0), std::string::npos) << l;

    // The old on-account layout follows each party's bills with its other entries.
    Insert(*Company(), "CashDetail",
           {{"VoucherNo", "N8"}, {"Year", 708}, {"EntryNo", 1}, {"VoucherDate", SqlDate::Ymd(2007, 10, 1)},
            {"AccountNo", "SD1"}, {"Amount", 150.0}, {"CrDr", true}, {"TransType", "N"}});
    const auto old = RunBothFaces(268, upto);
    EXPECT_TRUE(HasLine(old, "On Account | N8 | 01/10/2007 | Cr | 150.00")) << Joined(old);
}

// A services firm bills by debit notes: each note raised as a bill is a
// bill the customer owes, which the receivables list and age beside the
// invoices; a credit note raised on a supplier is a bill the payables list.
// Below the totals each report gives the ledger's balance of the accounts
// it lists and what of it the rows leave out.
TEST_P(AccountsReportsTest, NotesRaisedAsBillsAreReceivablesAndPayablesThatAgreeWithTheLedger) {
    Account("SD4", "Note Customer", "SD", "D1", -1000);
    Category("SC", "C1", "Sundry Creditors", 0, 3);
    Account("SC2", "Note Supplier", "SC", "C1", 0);
    // Last year's bill of 600 within the opening balance of 1,000.
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "OB1"}, {"Year", 607}, {"SInvID", "SOB1"}, {"InvoiceType", "43"}, {"PartyCode", "SD4"},
            {"InvoiceDate", SqlDate::Ymd(2007, 3, 1)}, {"Total", 600.0}, {"Credit", 0}, {"AmountReceived", 200.0}});
    const auto note = [&](const char* no, const char* party, bool credit, double total, double adjusted,
                          SqlDate day) {
        Insert(*Company(), "CrDrNoteHdr",
               {{"VoucherNo", no}, {"Year", 708}, {"VoucherDate", day}, {"AccountCode", party}, {"againstcode", "EXP"},
                {"Total", total}, {"CrDr", credit}, {"AdjustableAmt", total}, {"AdjustedAmt", adjusted}});
        const Date when = *Date::FromParts(day.year, day.month, day.day);
        Post(no, 1, when, party, total, credit, credit ? "C" : "D");
        Post(no, 2, when, "EXP", total, !credit, credit ? "C" : "D");
    };
    note("DN1", "SD4", false, 3090, 1000, SqlDate::Ymd(2007, 6, 1));
    note("CN1", "SC2", true, 1180, 0, SqlDate::Ymd(2007, 6, 2));
    // Receipts: 1,000 set against the note, 200 against last year's bill, 50
    // on account; and a journal line of 25 on the customer.
    const auto receipt = [&](const char* no, SqlDate day, const char* kind, const char* bill, int billYear,
                             double amount) {
        Insert(*Company(), "CashHeader",
               {{"VoucherNo", no}, {"Year", 708}, {"VoucherDate", day}, {"AccountCode", "BK1"}, {"Amount", amount},
                {"CrDr", false}});
        Insert(*Company(), "CashDetail",
               {{"VoucherNo", no}, {"Year", 708}, {"EntryNo", 1}, {"VoucherDate", day}, {"AccountNo", "SD4"},
                {"Amount", amount}, {"CrDr", true}, {"TransType", kind}, {"pendingvoucherno", bill},
                {"PVoucherYear", billYear}});
        const Date when = *Date::FromParts(day.year, day.month, day.day);
        Post(no, 1, when, "BK1", amount, false, "B");
        Post(no, 2, when, "SD4", amount, true, "B");
    };
    receipt("R5", SqlDate::Ymd(2007, 7, 1), "D", "DN1", 708, 1000);
    receipt("R6", SqlDate::Ymd(2007, 7, 2), "S", "OB1", 607, 200);
    receipt("R7", SqlDate::Ymd(2007, 7, 3), "N", "", 0, 50);
    Insert(*Company(), "JournalDetail",
           {{"VoucherNo", "J5"}, {"Year", 708}, {"EntryNo", 1}, {"VoucherDate", SqlDate::Ymd(2007, 8, 1)},
            {"accountNo", "SD4"}, {"Amount", 25.0}, {"Crdr", false}, {"TrnType", "N"}});
    Post("J5", 1, D(2007, 8, 1), "SD4", 25, false, "J");
    Post("J5", 2, D(2007, 8, 1), "EXP", 25, true, "J");

    const auto customer = [](const Date& upto) {
        return [upto](ReportCriteria& c) {
            c.txtUptoDate.value = upto;
            c.txtaccount.text = "SD4";
            c.txtaccountname.text = "Note Customer";
        };
    };
    // 1,000 + 3,090 - 1,000 - 200 - 50 + 25 on the ledger; the rows: what is
    // left of last year's bill and of the note, the receipt on account and
    // the journal line; the rest of the opening balance was never a bill.
    const auto ageing = RunBothFaces(269, customer(D(2008, 3, 31)));
    EXPECT_TRUE(HasLine(ageing, "   DN1 | 01/06/2007 | 0.00 | 0.00 | 0.00 | 0.00 | 2090.00 | 2090.00")) << Joined(ageing);
    EXPECT_TRUE(HasLine(ageing, "SD4  Note Customer | 0.00 | 0.00 | 0.00 | 0.00 | 2465.00 | 2465.00")) << Joined(ageing);
    EXPECT_TRUE(HasLine(ageing, "Ledger balance of the accounts listed: 2,865.00 Dr")) << Joined(ageing);
    EXPECT_TRUE(HasLine(ageing, "Not listed above: opening balances not entered bill by bill: 400.00 Dr"))
        << Joined(ageing);
    EXPECT_FALSE(HasLine(ageing, "Not accounted for")) << Joined(ageing);
    // Up to the end of June the receipt on account and the journal line
    // fall due later.
    const auto june = RunBothFaces(267, customer(D(2007, 6, 30)));
    EXPECT_TRUE(HasLine(june, "Total | 2490.00")) << Joined(june);
    EXPECT_TRUE(HasLine(june, "Not listed above: items falling due after 30/06/2007: 25.00 Cr")) << Joined(june);
    EXPECT_FALSE(HasLine(june, "Not accounted for")) << Joined(june);

    const auto payables = RunBothFaces(272, [](ReportCriteria& c) {
        c.txtUptoDate.value = D(2008, 3, 31);
        c.txtaccount.text = "SC2";
    });
    EXPECT_TRUE(HasLine(payables, "CN1 | 02/06/2007 | 02/06/2007 | 1180.00 | 0.00 | 1180.00")) << Joined(payables);
    EXPECT_TRUE(HasLine(payables, "Ledger balance of the accounts listed: 1,180.00 Cr")) << Joined(payables);
    EXPECT_EQ(std::count_if(payables.begin(), payables.end(),
                            [](const std::string& l) { return l.rfind("Not ", 0) == 0; }),
              0)
        << Joined(payables);

    // The older list and ageing list what the ageing lists, and so the same
    // note; the older on-account layout shows the voucher lines set against
    // no bill under the party instead, and says what they come to.
    for (int r : {127, 270}) {
        const auto older = RunBothFaces(r, customer(D(2008, 3, 31)));
        EXPECT_TRUE(HasLine(older, r == 127 ? "Total | 2465.00" : "Total | 0.00 | 0.00 | 0.00 | 0.00 | 2465.00 | 2465.00"))
            << r << "\n" << Joined(older);
        EXPECT_TRUE(HasLine(older, "Ledger balance of the accounts listed: 2,865.00 Dr")) << Joined(older);
        EXPECT_TRUE(HasLine(older, "Not listed above: opening balances not entered bill by bill: 400.00 Dr"))
            << Joined(older);
        EXPECT_FALSE(HasLine(older, "Not accounted for")) << Joined(older);
    }
    const auto onAccount = RunBothFaces(268, customer(D(2008, 3, 31)));
    EXPECT_TRUE(HasLine(onAccount, "Total | 2490.00")) << Joined(onAccount);
    EXPECT_TRUE(HasLine(onAccount, "Not listed above: voucher lines set against no bill, listed in Bills Receivable "
                                   "On Account: 25.00 Cr"))
        << Joined(onAccount);
    EXPECT_FALSE(HasLine(onAccount, "Not accounted for")) << Joined(onAccount);
    // That line is longer than the page is wide: the text file goes on with
    // it on the next line rather than cutting it, and so does the PDF.
    EXPECT_NE(pdfText_.find("25.00 Cr"), std::string::npos) << pdfText_;
    auto toText = Screen(268, true);
    customer(D(2008, 3, 31))(*toText);
    toText->RunSelectedReport();
    const std::string textFile =
        (std::filesystem::temp_directory_path() / ("bills-" + std::to_string(::getpid()) + ".txt")).string();
    toText->SetOutputFile(textFile, ExportFormat::Text);
    ASSERT_TRUE(toText->OutputControlReport(2).ok);
    std::stringstream text;
    text << std::ifstream(textFile).rdbuf();
    std::filesystem::remove(textFile);
    EXPECT_NE(text.str().find("Not listed above: voucher lines set against no bill, listed in Bills Receivable On "
                              "Account:\n25.00 Cr\n"),
              std::string::npos)
        << text.str();

    // Chosen by broker the bills of a party are only some of them.
    const auto broker = RunBothFaces(269, [](ReportCriteria& c) {
        c.txtUptoDate.value = D(2008, 3, 31);
        c.Choose(c.cmbPartyType, 1);
        c.txtaccount.text = "BR1";
    });
    EXPECT_TRUE(HasLine(broker, "the ledger is not compared")) << Joined(broker);
}

// Each open item belongs to its party's side, whatever the document's
// letter: a sales return (a bill of the buyer among the purchase bills), a
// receipt on account and a payment that reverses a receipt are items of the
// customer; a purchase return (a document among the sales invoices) is one
// of the supplier. So Bills Receivable, its ageing and the customer's ledger
// agree, and Bills Payable and the supplier's ledger, on every layout.
TEST_P(AccountsReportsTest, ReturnsReceiptsOnAccountAndReversalsAreItemsOfTheirOwnParty) {
    Category("SC", "C1", "Sundry Creditors", 0, 3);
    Account("SD5", "Return Customer", "SD", "D1", 0);
    Account("SC5", "Return Supplier", "SC", "C1", 0);
    const auto post = [&](const char* no, SqlDate day, const char* type, const char* account, double amount,
                          bool credit) {
        const Date when = *Date::FromParts(day.year, day.month, day.day);
        Post(no, 1, when, account, amount, credit, type);
        Post(no, 2, when, "EXP", amount, !credit, type);
    };
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "S51"}, {"Year", 708}, {"SInvID", "SS51"}, {"InvoiceType", "43"}, {"PartyCode", "SD5"},
            {"InvoiceDate", SqlDate::Ymd(2007, 5, 1)}, {"Total", 10000.0}, {"Credit", 0}, {"AmountReceived", 3000.0}});
    post("S51", SqlDate::Ymd(2007, 5, 1), "S", "SD5", 10000, false);
    Insert(*Company(), "PurchaseHeader",
           {{"PNumber", "T51"}, {"Year", 708}, {"PInvID", "PT51"}, {"InvoiceType", "25"}, {"PartyCode", "SD5"},
            {"InvoiceNo", "S51"}, {"InvoiceDate", SqlDate::Ymd(2007, 5, 10)}, {"PNumberDate", SqlDate::Ymd(2007, 5, 10)},
            {"Credit", 0.0}, {"Total", 2000.0}, {"AmountPaid", 0.0}});
    post("T51", SqlDate::Ymd(2007, 5, 10), "T", "SD5", 2000, true);
    Insert(*Company(), "PurchaseHeader",
           {{"PNumber", "P51"}, {"Year", 708}, {"PInvID", "PP51"}, {"InvoiceType", "21"}, {"PartyCode", "SC5"},
            {"InvoiceNo", "SUP-9"}, {"InvoiceDate", SqlDate::Ymd(2007, 5, 2)}, {"PNumberDate", SqlDate::Ymd(2007, 5, 2)},
            {"Credit", 0.0}, {"Total", 8000.0}, {"AmountPaid", 0.0}});
    post("P51", SqlDate::Ymd(2007, 5, 2), "P", "SC5", 8000, true);
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "U51"}, {"Year", 708}, {"SInvID", "SU51"}, {"InvoiceType", "47"}, {"PartyCode", "SC5"},
            {"InvoiceDate", SqlDate::Ymd(2007, 5, 12)}, {"Total", 1200.0}, {"Credit", 0}, {"AmountReceived", 0.0}});
    post("U51", SqlDate::Ymd(2007, 5, 12), "U", "SC5", 1200, false);
    // A receipt set against the invoice, one on account, and a payment
    // that reverses the first (its cheque came back).
    const auto voucher = [&](const char* no, SqlDate day, bool credit, const char* kind, const char* bill,
                             double amount) {
        Insert(*Company(), "CashHeader",
               {{"VoucherNo", no}, {"Year", 708}, {"VoucherDate", day}, {"AccountCode", "BK1"}, {"Amount", amount},
                {"CrDr", !credit}});
        Insert(*Company(), "CashDetail",
               {{"VoucherNo", no}, {"Year", 708}, {"EntryNo", 1}, {"VoucherDate", day}, {"AccountNo", "SD5"},
                {"Amount", amount}, {"CrDr", credit}, {"TransType", kind}, {"pendingvoucherno", bill},
                {"PVoucherYear", *bill ? 708 : 0}});
        const Date when = *Date::FromParts(day.year, day.month, day.day);
        Post(no, 1, when, "BK1", amount, !credit, "B");
        Post(no, 2, when, "SD5", amount, credit, "B");
    };
    voucher("R51", SqlDate::Ymd(2007, 6, 1), true, "S", "S51", 3000);
    voucher("R52", SqlDate::Ymd(2007, 6, 5), true, "N", "", 1500);
    voucher("Y51", SqlDate::Ymd(2007, 6, 20), false, "N", "", 3000);

    const auto party = [](const char* code) {
        return [code](ReportCriteria& c) {
            c.txtUptoDate.value = D(2008, 3, 31);
            c.txtaccount.text = code;
        };
    };
    // 10,000 - 2,000 - 3,000 - 1,500 + 3,000 on the customer's ledger.
    for (int r : {127, 269, 270, 267}) {
        SCOPED_TRACE(r);
        const auto lines = RunBothFaces(r, party("SD5"));
        const bool ageing = r == 269 || r == 270;
        EXPECT_TRUE(HasLine(lines, ageing ? "| 6500.00 | 6500.00" : "Total | 6500.00")) << Joined(lines);
        EXPECT_TRUE(HasLine(lines, "Ledger balance of the accounts listed: 6,500.00 Dr")) << Joined(lines);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Not ", 0) == 0; }),
                  0)
            << Joined(lines);
        for (const char* item : {"T51", "R52", "Y51"}) EXPECT_TRUE(HasLine(lines, item)) << item << "\n" << Joined(lines);
        EXPECT_FALSE(HasLine(lines, "U51")) << Joined(lines);
    }
    // The whole list has no supplier in it, and the payables no customer.
    const auto all = RunBothFaces(127, [](ReportCriteria& c) { c.txtUptoDate.value = D(2008, 3, 31); });
    EXPECT_FALSE(HasLine(all, "SC5")) << Joined(all);
    EXPECT_TRUE(HasLine(all, "SD5  Return Customer")) << Joined(all);
    // 8,000 - 1,200 owed to the supplier.
    for (int r : {126, 271, 272, 273}) {
        SCOPED_TRACE(r);
        const auto lines = RunBothFaces(r, party("SC5"));
        EXPECT_TRUE(HasLine(lines, "Total | 6800.00")) << Joined(lines);
        EXPECT_TRUE(HasLine(lines, "Ledger balance of the accounts listed: 6,800.00 Cr")) << Joined(lines);
        EXPECT_TRUE(HasLine(lines, "U51")) << Joined(lines);
        EXPECT_FALSE(HasLine(lines, "Not accounted for")) << Joined(lines);
    }
    const auto payables = RunBothFaces(126, [](ReportCriteria& c) { c.txtUptoDate.value = D(2008, 3, 31); });
    EXPECT_FALSE(HasLine(payables, "SD5")) << Joined(payables);
    EXPECT_FALSE(HasLine(payables, "T51")) << Joined(payables);
}

TEST_P(AccountsReportsTest, LoansAndTheirConfirmation) {
    const auto all = [](ReportCriteria&) {};
    const auto payable = RunBothFaces(118, all);
    EXPECT_TRUE(HasLine(payable, "LA1 | Lender One | 50000.00")) << Joined(payable);
    EXPECT_TRUE(HasLine(payable, "Total | 50000.00")) << Joined(payable);
    const auto receivable = RunBothFaces(119, all);
    EXPECT_TRUE(HasLine(receivable, "LA2 | Borrower Two | 20000.00")) << Joined(receivable);
    EXPECT_TRUE(HasLine(receivable, "Total | 20000.00")) << Joined(receivable);

    // Two screens confirm two lenders at once; each prints its own.
    auto first = Screen(238, true);
    auto second = Screen(238, false);
    Account(*first, "LA1", "Lender One");
    Account(*second, "LA2", "Borrower Two");
    first->RunSelectedReport();
    second->RunSelectedReport();
    ASSERT_TRUE(second->viewerDocument.has_value());
    // The File and Server runs print at once: each into its own folder.
    const ScratchFolder scratch;
    first->SetOutputFile((scratch / "confirm-first.pdf").string(), ExportFormat::Pdf);
    ASSERT_TRUE(first->OutputControlReport(2).ok);
    const auto one = BandLines(first->rptGeneral.Document());
    const auto two = BandLines(*second->viewerDocument);
    EXPECT_TRUE(HasLine(one, "To : Lender One")) << Joined(one);
    EXPECT_TRUE(HasLine(one, "Opening Balance | 40000.00 Cr")) << Joined(one);
    EXPECT_TRUE(HasLine(one, "Closing Balance | 50000.00 Cr")) << Joined(one);
    EXPECT_FALSE(HasLine(one, "To : Borrower Two")) << Joined(one);
    EXPECT_TRUE(HasLine(two, "To : Borrower Two")) << Joined(two);
    EXPECT_FALSE(HasLine(two, "To : Lender One")) << Joined(two);

    EXPECT_GT(Count(R"(FROM "LedgerOB")"), 0);
    first.reset();
    second.reset();
    EXPECT_EQ(Count(R"(FROM "LedgerOB")"), 0);
    EXPECT_EQ(Count(R"(FROM "Ledger")"), 0);
}

TEST_P(AccountsReportsTest, BalanceSheetIsTheFinalAccountsOfThePrintingMoment) {
    FinalAccounts screen(g);
    screen.Refresh(FinalView::Current, D(2008, 3, 31));
    const std::string total = screen.balanceSheet.Text(screen.balanceSheet.totalsRow, 2);
    ASSERT_FALSE(total.empty());

    const auto lines = RunBothFaces(109, [](ReportCriteria& c) { c.SetClock(D(2008, 3, 31, 18, 5)); });
    const std::string text = Joined(lines);
    EXPECT_TRUE(HasLine(lines, "As on 31/03/2008")) << text;
    // Each balance on its own side: the loan taken and the debtors' credits
    // are liabilities; bank, plant, the loan given (an account of the loans
    // taken) and the net loss are assets.
    EXPECT_EQ(total, "57500.00");
    EXPECT_TRUE(HasLine(lines, "Total Liabilities | " + total)) << text;
    EXPECT_TRUE(HasLine(lines, "Net Loss | 4200.00 | Total Assets | " + total)) << text;
    // Printed on 31/05, before J1's loan of 15/06 (10,000 to both sides):
    // the sheet of that day, not the books as they stand.
    const auto may = RunBothFaces(109, [](ReportCriteria& c) { c.SetClock(D(2007, 5, 31, 11, 0)); });
    EXPECT_TRUE(HasLine(may, "As on 31/05/2007")) << Joined(may);
    EXPECT_TRUE(HasLine(may, "Total Liabilities | 47500.00")) << Joined(may);
    EXPECT_TRUE(HasLine(may, "Net Loss | 4200.00 | Total Assets | 47500.00")) << Joined(may);
    EXPECT_GT(text.find("Borrower Two | 20000.00"), text.find("\nAssets\n")) << text;
    EXPECT_LT(text.find("Second Debtor | 2500.00"), text.find("\nAssets\n")) << text;
    EXPECT_EQ(text.find("| -"), std::string::npos) << text;
    EXPECT_FALSE(HasLine(lines, "Office Expenses")) << text;
    EXPECT_EQ(text.find("Difference"), std::string::npos) << text;
    // Only the screen's own rows are written, and they go with the screen.
    EXPECT_EQ(Count(R"(FROM "BS_Main" WHERE "SessionKey" <> ?)", {Value(screen.SessionKey())}), 0);
}

TEST_P(AccountsReportsTest, NoteRegistersAllAndOneKindEach) {
    struct Note {
        const char* no;
        double total;
        bool credit, inward;
        int report;
    };
    const Note notes[] = {{"N1", 500, true, false, 250}, {"N2", 300, true, true, 251}, {"N3", 200, false, false, 252},
                          {"N4", 100, false, true, 253}};
    for (const Note& n : notes)
        Insert(*Company(), "CrDrNoteHdr",
               {{"VoucherNo", n.no}, {"Year", 708}, {"VoucherDate", SqlDate::Ymd(2007, 7, 1)}, {"AccountCode", "SD1"},
                {"againstcode", "EXP"}, {"Total", n.total}, {"CrDr", n.credit}, {"Inward", n.inward}});
    const auto all = [](ReportCriteria&) {};
    const auto every = RunBothFaces(113, all);
    EXPECT_TRUE(HasLine(every, "Total | 1100.00")) << Joined(every);
    // The flags are written True/False whatever the engine.
    EXPECT_EQ(NoteRegisterSelection(250, "2007,04,01", "2008,03,31"),
              "{CrDrNoteHdr.CrDr} = True AND {CrDrNoteHdr.Inward} = False And {CrDrNoteHdr.VoucherDate} >= "
              "Date(2007,04,01) and {CrDrNoteHdr.VoucherDate} <= Date(2008,03,31)");
    for (const Note& n : notes) {
        const auto lines = RunBothFaces(n.report, all);
        int listed = 0;
        for (const Note& other : notes)
            if (HasLine(lines, std::string(" | ") + other.no + " | ")) ++listed;
        EXPECT_EQ(listed, 1) << n.report << "\n" << Joined(lines);
        EXPECT_TRUE(HasLine(lines, std::string(" | ") + n.no + " | ")) << n.report << "\n" << Joined(lines);
    }
}

TEST_P(AccountsReportsTest, SundryDebtorsOverAnAmount) {
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "V4"}, {"SalesTax", "VAT 4%"}, {"CST", 1}});
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "I9"}, {"Year", 708}, {"SInvID", "SI9"}, {"InvoiceType", "43"}, {"PartyCode", "SD2"},
            {"InvoiceDate", SqlDate::Ymd(2007, 8, 1)}, {"Total", 900.0}, {"SalesTaxId", "V4"}});
    const auto over = [](ReportCriteria& c) { c.txtAmount.text = "1000.00"; };
    const auto lines = RunBothFaces(136, over);
    // SD1's 14,000.00 is above 1,000.00; SD2's 900.00 is not.
    EXPECT_TRUE(HasLine(lines, "SD1 | Traders' Co. | 14000.00")) << Joined(lines);
    EXPECT_FALSE(HasLine(lines, "SD2")) << Joined(lines);

    // A purchase return to a supplier is among the invoices, a sales return
    // among the purchase bills: neither is a sale or purchase of the other
    // side's parties.
    Category("SC", "C1", "Sundry Creditors", 0, 3);
    Account("SC7", "Creditor Seven", "SC", "C1", 0);
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "U7"}, {"Year", 708}, {"SInvID", "SU7"}, {"InvoiceType", "47"}, {"PartyCode", "SC7"},
            {"InvoiceDate", SqlDate::Ymd(2007, 8, 2)}, {"Total", 5000.0}});
    Insert(*Company(), "PurchaseHeader",
           {{"PNumber", "T7"}, {"Year", 708}, {"PInvID", "PT7"}, {"InvoiceType", "25"}, {"PartyCode", "SD1"},
            {"InvoiceNo", "I1"}, {"InvoiceDate", SqlDate::Ymd(2007, 8, 3)}, {"PNumberDate", SqlDate::Ymd(2007, 8, 3)},
            {"Total", 3000.0}});
    Insert(*Company(), "PurchaseHeader",
           {{"PNumber", "P7"}, {"Year", 708}, {"PInvID", "PP7"}, {"InvoiceType", "21"}, {"PartyCode", "SC7"},
            {"InvoiceNo", "S-7"}, {"InvoiceDate", SqlDate::Ymd(2007, 8, 4)}, {"PNumberDate", SqlDate::Ymd(2007, 8, 4)},
            {"Total", 2500.0}});
    const auto debtors = RunBothFaces(136, over);
    EXPECT_FALSE(HasLine(debtors, "SC7")) << Joined(debtors);
    const auto creditors = RunBothFaces(137, over);
    EXPECT_TRUE(HasLine(creditors, "SC7 | Creditor Seven | 2500.00")) << Joined(creditors);
    EXPECT_FALSE(HasLine(creditors, "SD1")) << Joined(creditors);

    auto vat = Screen(136, true);
    vat->Choose(vat->cmbTaxCode, 3);
    Account(*vat, "V4", "VAT 4%");
    vat->txtAmount.text = "0.00";
    vat->RunSelectedReport();
    EXPECT_EQ(vat->rptGeneral.SelectionFormula(),
              "{invoiceheader.PartyCode}<>'SD0' AND {categorymaster.accounttype} = 3 And {SalesTaxMaster.CST} = 1 AND "
              "{InvoiceHeader.SalesTaxID} = 'V4' AND {invoiceheader.invoicedate} >= Date(2007,04,01) and "
              "{invoiceheader.invoicedate} <= Date(2008,03,31)");
    EXPECT_EQ(vat->rptGeneral.Formulas().at(0), "title='Details of Sundry Debtors  (Only VAT) Over 0.00'");
    EXPECT_EQ(vat->rptGeneral.Formulas().at(3), "criteria='From  01/04/2007 To 31/03/2008; Sales A/c: VAT 4%'");
    EXPECT_EQ(vat->rptGeneral.Formulas().at(4), "Above=0.00");
    // A text that is not wholly a number goes as the number read from it.
    vat->txtAmount.text = "5) or (1";
    vat->RunSelectedReport();
    EXPECT_EQ(vat->rptGeneral.Formulas().at(4), "Above=5");
    vat->txtAmount.text = "0.00";
    const auto vatLines = Run(*vat);
    EXPECT_TRUE(HasLine(vatLines, "SD2 | Second Debtor | 900.00")) << Joined(vatLines);
    EXPECT_FALSE(HasLine(vatLines, "SD1")) << Joined(vatLines);

    // The file kind reads the invoices, with all the report shows of them,
    // from the parties' index alone and never from the invoices' table
    // (whose rows of one party lie all over it): as the program runs, with
    // no figures of the books, and with the engine's figures of them.
    if (GetParam() == DbKind::File) {
        const auto every = Screen(136, true);
        for (bool analysed : {false, true}) {
            if (analysed) Db().Execute("ANALYZE");
            for (ReportCriteria* screen : {every.get(), vat.get()}) {
                Run(*screen);
                const std::vector<std::string> plan =
                    FilePlanSteps(Db(), screen->rptGeneral.LastStatement(), screen->rptGeneral.LastParams());
                const auto reads = std::ranges::count_if(plan, [](const std::string& line) {
                    return line.starts_with("SCAN invoiceheader") || line.starts_with("SEARCH invoiceheader");
                });
                const auto fromIndex = std::ranges::count_if(plan, [](const std::string& line) {
                    return line.find(" invoiceheader USING COVERING INDEX InvoiceHeader_ix1") != std::string::npos;
                });
                EXPECT_EQ(reads, 1) << analysed << "\n" << Joined(plan);
                EXPECT_EQ(fromIndex, 1) << analysed << "\n" << Joined(plan);
            }
        }
    }
}

// The book debts a bank lends on are the sundry debtors' invoices still
// pending: a return made out to a supplier and a cash memo are invoices too,
// and neither is a debt.
TEST_P(AccountsReportsTest, BookDebtsAreTheDebtorsInvoicesStillPending) {
    Category("SC", "C1", "Sundry Creditors", 0, 3);
    Account("SC7", "Creditor Seven", "SC", "C1", 0);
    Category("CA", "C2", "Cash-in-Hand", -1, 4);
    Account("CA1", "Cash", "CA", "C2", 0);
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "U7"}, {"Year", 708}, {"SInvID", "SU7"}, {"InvoiceType", "47"}, {"PartyCode", "SC7"},
            {"InvoiceDate", SqlDate::Ymd(2007, 8, 2)}, {"Total", 5000.0}, {"AmountReceived", 0.0}});
    Bill("CM1", "CA1", SqlDate::Ymd(2007, 8, 3), 300, 0, 0);
    Bill("I8", "SD2", SqlDate::Ymd(2007, 9, 1), 800, 30, 800);
    const auto lines = RunBothFaces(133, [](ReportCriteria& c) { c.txtAmount.text = "2000.00"; });
    const std::string text = Joined(lines);
    EXPECT_TRUE(HasLine(lines, "I1 | 01/04/2007 | 10000.00 | 5000.00")) << text;
    EXPECT_TRUE(HasLine(lines, "I3 | 10/03/2008 | 4000.00 | 4000.00")) << text;
    for (const char* left : {"U7 |", "CM1 |", "I8 |", "Creditor Seven", "Cash"})
        EXPECT_FALSE(HasLine(lines, left)) << left << "\n" << text;
    EXPECT_TRUE(HasLine(lines, "Total Book Debts | 9000.00")) << text;
    EXPECT_TRUE(HasLine(lines, "Drawing Power Margin | 7000.00")) << text;
}

TEST_P(AccountsReportsTest, FormulaTextsHandedToTheFiles) {
    // 127 with its defaults.
    auto bills = Screen(127, true);
    bills->txtUptoDate.value = D(2008, 3, 31);
    BillsSelection s = BillsReceivableSelection(*bills, 127, false);
    EXPECT_EQ(s.title, "'Bills Receivable'");
    EXPECT_EQ(s.selection,
              "{CategoryMaster.AccountType} <> 4 AND {@DueDate} <= Date(2008,03,31) AND {@pendingamount} <> 0");
    EXPECT_EQ(s.criteria, "Due Dt upto 31/03/2008; Balance Amt <> 0;");
    // A party with a quote reaches the formulas with it doubled.
    Account(*bills, "SD1", "Traders' Co.");
    bills->RunSelectedReport();
    EXPECT_EQ(bills->rptGeneral.Formulas().at(3), "criteria='Due Dt upto 31/03/2008; A/c: Traders'' Co.; Balance Amt <> 0;'");
    EXPECT_NE(bills->rptGeneral.SelectionFormula().find("{accountmaster.accountcode}='SD1'"), std::string::npos);
    // The outstanding list gets its four formulas and the six lines of its
    // ledger note (slots 40 to 45); only the ageing reports are handed the
    // upto date besides.
    EXPECT_EQ(bills->rptGeneral.Formulas().size(), 10u);
    EXPECT_EQ(bills->rptGeneral.Formulas().count(5), 0u);
    EXPECT_EQ(bills->rptGeneral.Formulas().count(40), 1u);

    // 269 within six months of 31/08, one region, and an amount read by Val.
    auto ageing = Screen(269, true);
    ageing->Choose(ageing->cmbUptoDateRange, 2);
    ageing->txtUptoDate.value = D(2007, 8, 31);
    ageing->txtAmount.text = "250.50";
    ageing->Choose(ageing->cmbLOper, 3);
    ageing->lstSelect.list.entries = {{"North", 4}, {"South", 9}};
    ageing->lstSelect.marks = {false, true};
    s = BillsReceivableSelection(*ageing, 269, false);
    EXPECT_EQ(s.selection,
              "{AccRcbl.AccountType} <> 4 AND {AccRcbl.InvoiceDate} >= Date(2007,02,28) AND {@DueDate} <= "
              "Date(2007,08,31) AND {AccRcbl.Region} IN [9] AND {@pendingamount} >= 250.5");
    EXPECT_EQ(s.criteria, "Due Dt upto 31/08/2007; Region: South; Balance Amt >= 250.5;");
    EXPECT_EQ(s.title, "'Bills Receivable within 6 months'");
    ageing->RunSelectedReport();
    EXPECT_EQ(ageing->rptGeneral.Formulas().at(5), "UptoDate=Date(2007,08,31)");

    // Older than, current year only, by invoice date, a group: no quotes.
    auto older = Screen(270, true);
    older->Choose(older->cmbUse, 1);
    older->Choose(older->cmbUptoDateRange, 1);
    older->Choose(older->cmbPartyType, 3);
    Account(*older, "12", "Wholesale");
    s = BillsReceivableSelection(*older, 270, true);
    EXPECT_NE(s.selection.find("{InvoiceHeader.InvoiceDate} >= Date(2007,04,01) AND {InvoiceHeader.InvoiceDate} <= Date("),
              std::string::npos)
        << s.selection;
    EXPECT_NE(s.selection.find(" AND {customermaster.group}=12  AND {@pendingamount} <> 0"), std::string::npos)
        << s.selection;

    // The books on either kind name their own posting tables; the code is a literal.
    EXPECT_EQ(CashBookSelection(103, true, "BK1", "2007,04,01", "2008,03,31"),
              "{txn.voucherno} = {txn1.voucherno} And {txn.accountno} = 'BK1' and {txn1.accountno} <> 'BK1' and "
              "{txn.date}>= Date(2007,04,01) and {txn.date}<= Date(2008,03,31)");
    EXPECT_EQ(CashBookSelection(236, false, "B'K", "2007,04,01", "2007,04,01"),
              "{transaction.voucherno} = {transaction1.voucherno} And {transaction.accountno} = 'B''K' and "
              "{transaction1.accountno} <> 'B''K' and {transaction.date} >= Date(2007,04,01) and "
              "{transaction.date}<= Date(2007,04,01)");
    // Clearing numbers are read as numbers; a text without digits is 0.
    EXPECT_NE(PayInSlipSelection("BK1", "2007,04,05", "2007,04,05", "abc").find("{cashheader.clearingno} = 0"),
              std::string::npos);
    EXPECT_EQ(PayInSlipSelection("BK1", "2007,04,05", "2007,04,05", "7").rfind("{cashdetail.CrDr} = True", 0), 0u);

    // 133: the limit typed with a group comma is read as far as Val reads.
    auto debts = Screen(133, true);
    debts->txtAmount.text = "1,500";
    debts->RunSelectedReport();
    EXPECT_EQ(debts->rptGeneral.Formulas().at(3), "HypLimit=1");
    EXPECT_EQ(debts->rptGeneral.Formulas().at(2), "printdate=''");

    // 109 at a fixed clock.
    auto sheet = Screen(109, true);
    sheet->SetClock(D(2008, 3, 31, 18, 5));
    sheet->RunSelectedReport();
    EXPECT_EQ(sheet->rptGeneral.Formulas().at(3), "criteria='As on 31/03/2008'");
}

// The reminder letters reach the open bills of the chosen account and of
// every account mapped to it; an account without a map stands for itself.
TEST_P(AccountsReportsTest, PaymentRemindersOfTheMappedAccounts) {
    Exec(*Company(), R"(UPDATE "AccountMaster" SET "AccountMap" = 'SD1' WHERE "Accountcode" = 'SD2')");
    Bill("I5", "SD2", SqlDate::Ymd(2008, 1, 10), 700, 10, 0);
    Bill("I6", "SD3", SqlDate::Ymd(2008, 1, 10), 300, 10, 0);
    Insert(*Company(), "CashDetail",
           {{"VoucherNo", "R7"}, {"Year", 708}, {"EntryNo", 1}, {"VoucherDate", SqlDate::Ymd(2008, 2, 1)},
            {"AccountNo", "SD1"}, {"Amount", 250.0}, {"CrDr", true}, {"TransType", "N"}});
    const auto letters = RunBothFaces(123, [this](ReportCriteria& c) {
        c.txtUptoDate.value = D(2008, 3, 20);
        Account(c, "SD1", "Traders' Co.");
        c.chkOnAccount.checked = true;
    });
    const std::string text = Joined(letters);
    // I3 falls due on 25/03: after the upto date. SD2's bill comes through its map.
    EXPECT_TRUE(HasLine(letters, "I1 | 01/04/2007 | 30 | 10000.00 | 5000.00 | 5000.00")) << text;
    EXPECT_TRUE(HasLine(letters, "I5 | 10/01/2008")) << text;
    EXPECT_FALSE(HasLine(letters, "I3 |")) << text;
    EXPECT_FALSE(HasLine(letters, "I6 |")) << text;
    EXPECT_TRUE(HasLine(letters, "To : Traders' Co.")) << text;
    EXPECT_TRUE(HasLine(letters, "Total Pending | 5000.00")) << text;
    EXPECT_TRUE(HasLine(letters, "On Account | R7 | 01/02/2008 | Cr | 250.00")) << text;

    auto c = Screen(123, true);
    EXPECT_EQ(c->lblUse1.text, "Kind Attn.");
    EXPECT_TRUE(c->lblUse1.visible && c->txtKindAttn.visible && c->lblUse.visible);
    EXPECT_FALSE(c->cmbPartyType.visible);
    c->txtUptoDate.value = D(2008, 3, 31);
    c->Choose(c->cmbTaxCode, 2);
    c->chkOnAccount.checked = c->chkShowAgeing.checked = true;
    c->txtAmount.text = "abc";
    c->RunSelectedReport();
    EXPECT_EQ(c->rptGeneral.SelectionFormula(),
              "{@pendingamount} > 0 And ({InvoiceHeader.InvoiceDate} + {InvoiceHeader.Credit}) <= {@UptoDate} ");
    const auto& f = c->rptGeneral.Formulas();
    EXPECT_EQ(f.at(0), "title=''");
    EXPECT_EQ(f.at(3), "UpToDate=Date(2008,03,31)");
    EXPECT_EQ(f.at(4), "Company='FOR " + ToUpperAscii(g.gCompanyName) + "'");
    // Booleans are True/False whatever the engine.
    EXPECT_EQ(f.at(5), "ShowOtherDebits=True");
    EXPECT_EQ(f.at(6), "ReminderNo=3");
    EXPECT_EQ(f.at(7), "KindAttn=''");
    EXPECT_EQ(f.at(8), "CompGen=True");
    // The bills list chosen next on the same screen gives the label back to the party type.
    c->SetCriteriaVisible(false);
    steps.Find(127)->setUp(*c);
    EXPECT_EQ(c->lblUse1.text, "Party Type");
    EXPECT_TRUE(c->cmbPartyType.visible);
    EXPECT_FALSE(c->txtKindAttn.visible);
    EXPECT_EQ(PaymentReminderSelection("S'D", true, "1,500"),
              "{@pendingamount} > 1 and {accountmaster.accountmap} = 'S''D'  And ({InvoiceHeader.InvoiceDate}) <= "
              "{@UptoDate} ");
}

TEST_P(AccountsReportsTest, OnAccountReceiptsAndPayments) {
    const auto line = [this](const char* no, const char* party, double amount, bool credit, int year = 708) {
        Insert(*Company(), "CashDetail",
               {{"VoucherNo", no}, {"Year", year}, {"EntryNo", 1},
                {"VoucherDate", year == 708 ? SqlDate::Ymd(2007, 9, 1) : SqlDate::Ymd(2007, 3, 20)},
                {"AccountNo", party}, {"Amount", amount}, {"CrDr", credit}, {"TransType", "N"}});
    };
    line("N1", "SD1", 700, true);
    line("N2", "SD3", 300, false);
    // Last year's bank vouchers, which its bank reconciliation transfer
    // carries into this year still uncleared: last year's entries, not this
    // year's.
    line("L1", "SD1", 450, true, 607);
    line("L2", "SD3", 250, false, 607);
    const auto clock = [](ReportCriteria& c) { c.SetClock(D(2008, 3, 31, 18, 5)); };
    const auto receipts = RunBothFaces(229, clock);
    EXPECT_TRUE(HasLine(receipts, "01/09/2007 | N1 | 700.00")) << Joined(receipts);
    EXPECT_TRUE(HasLine(receipts, "As on 31/03/2008")) << Joined(receipts);
    EXPECT_FALSE(HasLine(receipts, "N2")) << Joined(receipts);
    EXPECT_FALSE(HasLine(receipts, "L1 | 450.00")) << Joined(receipts);
    const auto payments = RunBothFaces(230, [&](ReportCriteria& c) {
        clock(c);
        Account(c, "SD3", "Third Debtor");
    });
    EXPECT_TRUE(HasLine(payments, "01/09/2007 | N2 | 300.00")) << Joined(payments);
    EXPECT_TRUE(HasLine(payments, "As on 31/03/2008; Party: Third Debtor")) << Joined(payments);
    EXPECT_FALSE(HasLine(payments, "L2 | 250.00")) << Joined(payments);
    // As on 31/08, the day before N1 and N2: neither is listed yet.
    const auto august = RunBothFaces(229, [](ReportCriteria& c) { c.SetClock(D(2007, 8, 31, 18, 5)); });
    EXPECT_TRUE(HasLine(august, "As on 31/08/2007")) << Joined(august);
    EXPECT_FALSE(HasLine(august, "N1")) << Joined(august);
    const auto onDay = RunBothFaces(230, [](ReportCriteria& c) { c.SetClock(D(2007, 9, 1, 9, 0)); });
    EXPECT_TRUE(HasLine(onDay, "01/09/2007 | N2 | 300.00")) << Joined(onDay);

    // The receipts never name the party; the selection does.
    auto r = Screen(229, true);
    clock(*r);
    Account(*r, "SD1", "Traders' Co.");
    r->RunSelectedReport();
    EXPECT_EQ(r->rptGeneral.SelectionFormula(),
              "{RcptOnAcc.Year} = 708 and {RcptOnAcc.AccountNo} = 'SD1' and {RcptOnAcc.VoucherDate} <= {@AsOnDate}");
    EXPECT_EQ(r->rptGeneral.Formulas().at(3), "criteria='As on 31/03/2008'");
}

TEST_P(AccountsReportsTest, BillsPayableFourLayouts) {
    Category("SC", "C1", "Sundry Creditors", 0, 3);
    Account("SC1", "Supplier One", "SC", "C1", 0);
    Insert(*Company(), "PurchaseHeader",
           {{"PNumber", "P1"}, {"Year", 708}, {"PInvID", "PP1"}, {"InvoiceType", "21"}, {"PartyCode", "SC1"},
            {"InvoiceNo", "S-77"}, {"InvoiceDate", SqlDate::Ymd(2007, 4, 1)}, {"PNumberDate", SqlDate::Ymd(2007, 4, 2)},
            {"Credit", 30.0}, {"Total", 6000.0}, {"AmountPaid", 1000.0}});
    Insert(*Company(), "CashDetail",
           {{"VoucherNo", "N3"}, {"Year", 708}, {"EntryNo", 1}, {"VoucherDate", SqlDate::Ymd(2007, 9, 1)},
            {"AccountNo", "SC1"}, {"Amount", 400.0}, {"CrDr", false}, {"TransType", "N"}});
    const auto upto = [](ReportCriteria& c) { c.txtUptoDate.value = D(2008, 3, 31); };
    for (int r : {126, 271, 272, 273}) {
        const auto lines = RunBothFaces(r, upto);
        // Every layout reads the supplier's open items, so the payment set
        // against no bill nets with the bill, as the supplier's ledger holds
        // them; the old on-account layout shows it under the bills instead.
        EXPECT_TRUE(HasLine(lines, r == 273 ? "Total | 5000.00" : "Total | 4600.00")) << r << "\n" << Joined(lines);
        if (r != 271) {
            EXPECT_EQ(HasLine(lines, "N3 | 01/09/2007 | 01/09/2007 | -400.00 | 0.00 | -400.00"), r != 273)
                << r << "\n" << Joined(lines);
        }
        EXPECT_TRUE(HasLine(lines, "S-77 | 01/04/2007")) << r << "\n" << Joined(lines);
        // Each layout heads its date as the receivables do, on the page and in the PDF.
        EXPECT_TRUE(HasLine(lines, "Date Basis: Due Date upto 31/03/2008; Balance Amt <> 0;")) << r << "\n"
                                                                                                << Joined(lines);
        EXPECT_NE(pdfText_.find("Due Date upto 31/03/2008"), std::string::npos) << r << "\n" << pdfText_;
        EXPECT_EQ(Joined(lines).find("2008,03,31"), std::string::npos) << r << "\n" << Joined(lines);
        EXPECT_EQ(HasLine(lines, "On Account | N3 | 01/09/2007 | Dr | 400.00"), r == 273) << r << "\n" << Joined(lines);
    }

    auto c = Screen(126, true);
    // The basis box comes with its label, whichever report hid it before.
    c->lblUse.visible = false;
    steps.Find(126)->setUp(*c);
    EXPECT_TRUE(c->lblUse.visible && c->cmbUse.visible);
    EXPECT_EQ(c->cmbUse.list.entries.size(), 2u);
    upto(*c);
    BillsSelection s = BillsPayableSelection(*c, 126);
    EXPECT_EQ(s.selection,
              "{CategoryMaster.AccountType} <> 4 AND {@DueDate} <= Date(2008,03,31) AND {@pendingamount} <> 0");
    EXPECT_EQ(s.criteria, "Date Basis: Due Date upto 31/03/2008; Balance Amt <> 0;");
    c->RunSelectedReport();
    EXPECT_EQ(c->rptGeneral.Formulas().at(4), "ShowOnAccount=False");
    s = BillsPayableSelection(*c, 272);
    EXPECT_EQ(s.selection, "{AccPybl.AccountType} <> 4 AND {@DueDate} <= Date(2008,03,31) AND {@pendingamount} <> 0");
    EXPECT_EQ(s.criteria, "Date Basis: Due Date upto 31/03/2008; Balance Amt <> 0;");

    auto wide = Screen(271, true);
    upto(*wide);
    wide->Choose(wide->cmbUse, 1);
    wide->Choose(wide->cmbLOper, 3);
    wide->txtAmount.text = "1500.50";
    Account(*wide, "SC1", "Supplier One");
    s = BillsPayableSelection(*wide, 271);
    EXPECT_EQ(s.selection, "{CategoryMaster.AccountType} <> 4 AND {PurchaseHeader.InvoiceDate} <= Date(2008,03,31) AND "
                           "{accountmaster.accountcode}='SC1' AND {@pendingamount} >= 1500.5");
    EXPECT_EQ(s.criteria, "Date Basis: Invoice Date upto 31/03/2008; Account: Supplier One; Balance Amt >= 1500.5;");
}

// The tax, VAT and TDS statements: what each hands to its file.
TEST_P(AccountsReportsTest, TaxStatementsFormulaTexts) {
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "V4"}, {"SalesTax", "VAT 4%"}, {"CST", 1}});
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "I9"}, {"Year", 708}, {"SInvID", "SI9"}, {"InvoiceType", "43"}, {"PartyCode", "SD2"},
            {"SalesAccount", "SA1"}, {"InvoiceDate", SqlDate::Ymd(2007, 8, 1)}, {"SubTotal", 1000.0},
            {"SalesTax", 4.0}, {"SalesTaxRate", 40.0}, {"Total", 1040.0}, {"SalesTaxId", "V4"}});
    const auto all = [](ReportCriteria&) {};
    const auto summary = RunBothFaces(226, all);
    EXPECT_TRUE(HasLine(summary, "01/08/2007 | I9 | Second Debtor | 40.00 | 0.00 | 0.00 | 1040.00")) << Joined(summary);
    EXPECT_TRUE(HasLine(summary, "Head Total | 40.00 | 1040.00")) << Joined(summary);
    const auto vat = RunBothFaces(237, all);
    EXPECT_TRUE(HasLine(vat, "I9 | Second Debtor | VAT 4% | 1000.00 | 40.00 | 0.00 | 0.00 | 1040.00")) << Joined(vat);
    // The summary of every account says below its totals what the VAT
    // detail says of the tax accounts, line for line.
    const auto belowTotals = [](const std::vector<std::string>& lines) {
        const auto total = std::find_if(lines.begin(), lines.end(),
                                        [](const std::string& l) { return l.rfind("Total | ", 0) == 0; });
        std::vector<std::string> out(total == lines.end() ? lines.end() : total + 1, lines.end());
        std::erase(out, std::string());
        return out;
    };
    ASSERT_FALSE(belowTotals(vat).empty()) << Joined(vat);
    EXPECT_EQ(belowTotals(summary), belowTotals(vat)) << Joined(summary);

    EXPECT_EQ(TaxSummarySelection(227, "PA1", "2007,04,01", "2008,03,31"),
              "{PurchaseTaxSummary.PurchaseAccount} = 'PA1' AND {PurchaseTaxSummary.VDate} >= Date(2007,04,01) and "
              "{PurchaseTaxSummary.VDate} <= Date(2008,03,31)");
    auto setoff = Screen(233, true);
    setoff->Choose(setoff->cmbTaxCode, 2);
    setoff->chkDescReqd.checked = true;
    setoff->RunSelectedReport();
    EXPECT_EQ(setoff->rptGeneral.SelectionFormula(),
              "{InvoiceHeader.InvoiceDate} >= Date(2007,04,01) and {InvoiceHeader.InvoiceDate} <= Date(2008,03,31) AND "
              "{SalesTaxMaster.CST} = -1");
    EXPECT_EQ(setoff->rptGeneral.Formulas().at(4), "SuppressZeroSetoff=True");

    // The purchase form: an account picked from the list, a party, the voucher date.
    auto form = Screen(286, true);
    form->cmbOpt2.list.entries.insert(form->cmbOpt2.list.entries.begin(),
                                      {AccountEntryText("Purchases Local", "PA1"), 0});
    form->Choose(form->cmbOpt2, 0);
    form->Choose(form->cmbDateCriteria, 1);
    Account(*form, "SC1", "Supplier's One");
    form->RunSelectedReport();
    EXPECT_EQ(form->rptGeneral.SelectionFormula(),
              "{PurchaseHeader.PurchaseAccount} = 'PA1' AND {PurchaseHeader.PartyCode} = 'SC1' AND "
              "{purchaseheader.InvoiceType} <> '25' and {@PDate} >= Date(2007,04,01) and {@PDate} <= Date(2008,03,31)");
    EXPECT_EQ(form->rptGeneral.Formulas().at(3), "SelectDate='VoucherDate'");
    EXPECT_EQ(form->rptGeneral.Formulas().at(4),
              "criteria='From  01/04/2007 To 31/03/2008; Purchase A/c: Purchases Local; Party: Supplier''s One'");
    EXPECT_EQ(VatFormSelection(285, "", "", "2007,04,01", "2008,03,31"),
              "{invoiceheader.invoicetype} <> '47' and {invoiceheader.invoicedate} >= Date(2007,04,01) and "
              "{invoiceheader.invoicedate} <= Date(2008,03,31)");
    // Each VAT form is headed with its own name, on its pages and in its
    // PDF, never as the sales or purchase book.
    for (const auto& [no, title, book] :
         {std::tuple{285, "Sales VAT Form", "Sales Book"}, std::tuple{286, "Purchase VAT Form", "Purchase Book"}}) {
        const auto lines = RunBothFaces(no, all);
        EXPECT_TRUE(HasLine(lines, std::string(" | ") + title + " | From ")) << no << "\n" << Joined(lines);
        EXPECT_FALSE(HasLine(lines, book)) << no << "\n" << Joined(lines);
        EXPECT_NE(pdfText_.find(title), std::string::npos) << no << "\n" << pdfText_;
        EXPECT_EQ(pdfText_.find(book), std::string::npos) << no << "\n" << pdfText_;
    }

    // The TDS return of nature 7, its title closing on the year's last day.
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 7}, {"AttributeValue", "Contractors"}, {"AttributeType", "TD"}});
    auto tds = Screen(120, true);
    EXPECT_FALSE(tds->ValidateCriteria());
    ASSERT_FALSE(prompt.Entries().empty());
    EXPECT_EQ(prompt.Entries().back().text, "Please Give valid Nature of Payment");
    tds->Choose(tds->cmbTaxCode, 0);
    ASSERT_TRUE(tds->ValidateCriteria());
    tds->RunSelectedReport();
    EXPECT_EQ(tds->rptGeneral.Formulas().at(0),
              "title='Annual Return Of Deduction  of Tax Report for the Year Ended 31/03/2008'");
    EXPECT_EQ(tds->rptGeneral.Formulas().at(3), "NatureOfPayment=7");

    // Service tax: the whole year on a new screen, the one day of For.
    auto liability = Screen(234, true);
    liability->RunSelectedReport();
    EXPECT_EQ(liability->rptGeneral.SelectionFormula(),
              "({SalesTaxMaster.CST} = 2) AND ({invoiceheader.invoicedate} >= Date(2007,04,01) and "
              "{invoiceheader.invoicedate} <= Date(2008,03,31))");
    EXPECT_EQ(liability->rptGeneral.Formulas().at(3), "criteria='From  01/04/2007 To 31/03/2008'");

    // Annexure D leaves only From/To, for the reports chosen after it too.
    auto annexure = Screen(122, true);
    EXPECT_FALSE(annexure->optDateEnabled[0] || annexure->optDateEnabled[1] || annexure->txtForDate.enabled);
    annexure->txtAmount.text = "2,500";
    annexure->RunSelectedReport();
    EXPECT_EQ(annexure->rptGeneral.Formulas().at(2), "FromDate=Date(" + FormatDate(g.gFYFrom, "yyyy,MM,dd") + ")");
    EXPECT_EQ(annexure->rptGeneral.Formulas().at(4), "AmtGreaterThan=2");
    annexure->txtAmount.text = "0.00";  // as the box shows it
    annexure->RunSelectedReport();
    EXPECT_EQ(annexure->rptGeneral.Formulas().at(4), "AmtGreaterThan=0.00");
    EXPECT_EQ(annexure->rptGeneral.Formulas().count(7), 1u) << "the company's particulars";
    steps.Find(235)->setUp(*annexure);
    EXPECT_TRUE(annexure->optDate[2]);
    EXPECT_FALSE(annexure->optDateEnabled[0]);
}

// A services firm's service tax: an invoice rounded to the rupee, one under a
// head that posts no tax of its own, a debit note raised with the tax and a
// credit note taking some back, and the tax paid to the government. The
// liability lists the notes beside the invoices, heads its tax "Service
// Tax" and shows the round off, so the rows add up to their totals; below
// them it says what the head's tax account took in the period and what of
// it the rows leave out or show beside it. The VAT detail lists the
// invoices alone and says what the notes put into that account.
TEST_P(AccountsReportsTest, ServiceTaxLiabilityListsNotesAndRoundOffAndAgreesWithTheTaxAccount) {
    Category("DT", "T1", "Duties and Taxes", 0, 2);
    Account("ST1", "Service Tax Payable", "DT", "T1", 0);
    Category("SA", "S1", "Sales Accounts", 2, 6);
    Account("SV1", "Service Charges", "SA", "S1", 0);
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "ST01"}, {"SalesTax", "Service Tax 12.36%"}, {"Rate", 12.36},
                                          {"CST", 2}, {"PostTxn", "Y"}, {"PostTxnAccCode", "ST1"}});
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "ST02"}, {"SalesTax", "Service Tax Apart"}, {"Rate", 12.36},
                                          {"CST", 2}, {"PostTxn", "N"}});
    const auto invoice = [&](const char* no, const char* party, const char* head, double taxable, double tax,
                             double roundOff, bool posts) {
        const double total = taxable + tax + roundOff;
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", no}, {"Year", 708}, {"SInvID", std::string("S") + no}, {"InvoiceType", "45"},
                {"PartyCode", party}, {"SalesAccount", "SV1"}, {"InvoiceDate", SqlDate::Ymd(2007, 5, 5)},
                {"SubTotal", taxable}, {"SalesTax", 12.36}, {"SalesTaxRate", tax}, {"RoundOff", roundOff},
                {"Total", total}, {"SalesTaxId", head}});
        Post(no, 1, D(2007, 5, 5), party, total, false, "S");
        Post(no, 2, D(2007, 5, 5), "SV1", posts ? total - tax : total, true, "S");
        if (posts) Post(no, 3, D(2007, 5, 5), "ST1", tax, true, "S");
    };
    invoice("S1", "SD1", "ST01", 12000, 1483.20, -0.20, true);
    invoice("S2", "SD2", "ST02", 1000, 123.60, 0.40, false);
    const auto note = [&](const char* no, bool credit, double taxable, double tax, SqlDate day) {
        Insert(*Company(), "CrDrNoteHdr",
               {{"VoucherNo", no}, {"Year", 708}, {"VoucherDate", day}, {"AccountCode", "SD3"}, {"againstcode", "SV1"},
                {"SalesTaxID", "ST01"}, {"SalesTaxRate", tax}, {"Total", taxable + tax}, {"CrDr", credit},
                {"TaxAccount", "ST1"}});
        const Date when = *Date::FromParts(day.year, day.month, day.day);
        const char* type = credit ? "C" : "D";
        Post(no, 1, when, "SD3", taxable + tax, credit, type);
        Post(no, 2, when, "SV1", taxable, !credit, type);
        Post(no, 3, when, "ST1", tax, !credit, type);
    };
    note("DN5", false, 25000, 3090, SqlDate::Ymd(2007, 6, 1));
    note("CN5", true, 1000, 123.60, SqlDate::Ymd(2007, 7, 1));
    Post("P9", 1, D(2007, 8, 7), "BK1", 2000, true, "B");
    Post("P9", 2, D(2007, 8, 7), "ST1", 2000, false, "B");

    const auto all = [](ReportCriteria&) {};
    const auto liability = RunBothFaces(234, all);
    const std::string text = Joined(liability);
    EXPECT_TRUE(HasLine(liability, "05/05/2007 | S1 | Traders' Co. | Service Tax 12.36% | 12000.00 | 1483.20 | 0.00 | "
                                   "-0.20 | 13483.00"))
        << text;
    EXPECT_TRUE(HasLine(liability, "01/06/2007 | DN DN5 | Third Debtor | Service Tax 12.36% | 25000.00 | 3090.00 | 0.00 | "
                                   "0.00 | 28090.00"))
        << text;
    EXPECT_TRUE(HasLine(liability, "01/07/2007 | CN CN5 | Third Debtor | Service Tax 12.36% | -1000.00 | -123.60 | 0.00 | "
                                   "0.00 | -1123.60"))
        << text;
    EXPECT_TRUE(HasLine(liability, "Total | 37000.00 | 4573.20 | 0.00 | 0.20 | 41573.40")) << text;
    EXPECT_NE(pdfText_.find("Service Tax"), std::string::npos);
    EXPECT_EQ(pdfText_.find("VAT"), std::string::npos) << "the tax column is headed VAT";
    EXPECT_TRUE(HasLine(liability, "Ledger movement of the tax accounts in the period (ST1): 2,449.60 Cr")) << text;
    EXPECT_TRUE(HasLine(liability, "Listed above but booked into the sales or note's own accounts (heads that post no "
                                   "tax of their own): 123.60 Cr"))
        << text;
    EXPECT_TRUE(HasLine(liability, "Not listed above: cash and bank vouchers: 2,000.00 Dr")) << text;
    EXPECT_FALSE(HasLine(liability, "Not accounted for")) << text;

    const auto vat = RunBothFaces(237, all);
    EXPECT_FALSE(HasLine(vat, "DN5")) << Joined(vat);
    EXPECT_TRUE(HasLine(vat, "Not listed above: credit and debit notes not listed: 2,966.40 Cr")) << Joined(vat);
    EXPECT_FALSE(HasLine(vat, "Not accounted for")) << Joined(vat);

    // The sales book shows the round off and what each invoice put on its
    // sales account: the rounded invoice's 11,999.80, the whole 1,124.00 of
    // the one whose head posts no tax; the notes moved that account too.
    RegisterTradingBooks(steps);
    const auto book = RunBothFaces(101, [](ReportCriteria& c) {
        c.ChooseDateOption(2);
        c.txtFromDate.value = D(2007, 5, 1);
        c.txtToDate.value = D(2007, 12, 31);
    });
    EXPECT_TRUE(HasLine(book, "05/05/2007 | S1 | Traders' Co. | 12000.00 | 1483.20 | 0.00 | -0.20 | 13483.00 | 11999.80"))
        << Joined(book);
    EXPECT_TRUE(HasLine(book, "05/05/2007 | S2 | Second Debtor | 1000.00 | 123.60 | 0.00 | 0.40 | 1124.00 | 1124.00"))
        << Joined(book);
    EXPECT_TRUE(HasLine(book, "SV1 | Service Charges | 14607.00 | 13123.80")) << Joined(book);
    EXPECT_TRUE(HasLine(book, "Ledger movement of the sales accounts in the period (SV1): 37,123.80 Cr")) << Joined(book);
    EXPECT_TRUE(HasLine(book, "Not listed above: credit and debit notes not listed: 24,000.00 Cr")) << Joined(book);
    EXPECT_FALSE(HasLine(book, "Not accounted for")) << Joined(book);
}

// A distributor's VAT of a year on one VAT account: a sales invoice with
// 3,629.00 output tax and a sales return taking 168.00 back (a value bill
// among the purchase bills), a purchase bill with 18,600.00 input tax and a
// purchase return taking 1,500.00 back (an invoice among the sales
// invoices), both returns under one number. Every sales register shows the
// output tax net of the sales return, 3,461.00, with the return a row of
// its own and the purchase return in none; every purchase register the
// input tax net of the purchase return, 17,100.00, likewise; and each says
// that the VAT account's movement is its rows and the other side's
// documents, nothing unaccounted. The sales and purchase books list the
// returns so too.
TEST_P(AccountsReportsTest, EachReturnIsListedInItsOwnSidesTaxRegisters) {
    TaxDocuments();
    const auto cellsOf = [](const std::string& line) {
        std::vector<std::string> cells;
        for (std::size_t at = 0;;) {
            const std::size_t next = line.find(" | ", at);
            cells.push_back(line.substr(at, next == std::string::npos ? std::string::npos : next - at));
            if (next == std::string::npos) return cells;
            at = next + 3;
        }
    };
    const auto rowWith = [&](const std::vector<std::string>& lines, const std::string& cell) {
        for (const std::string& l : lines) {
            const auto cells = cellsOf(l);
            if (std::find(cells.begin(), cells.end(), cell) != cells.end()) return l;
        }
        return std::string();
    };
    const auto all = [](ReportCriteria&) {};
    const struct {
        int no;
        bool purchases;
    } registers[] = {{226, false}, {139, false}, {111, false}, {237, false}, {285, false}, {233, false},
                     {227, true},  {140, true},  {112, true},  {286, true}};
    for (const auto& r : registers) {
        SCOPED_TRACE(r.no);
        const auto lines = RunBothFaces(r.no, all);
        const std::string text = Joined(lines);
        const auto total = std::find_if(lines.begin(), lines.end(),
                                        [](const std::string& l) { return l.rfind("Total | ", 0) == 0; });
        ASSERT_NE(total, lines.end()) << text;
        const auto totalCells = cellsOf(*total);
        const char* net = r.purchases ? "17100.00" : "3461.00";
        EXPECT_NE(std::find(totalCells.begin(), totalCells.end(), net), totalCells.end()) << text;
        const std::string own = r.purchases ? "-1500.00" : "-168.00";
        const std::string other = r.purchases ? "168.00" : "1500.00";
        const std::string ownRow = rowWith(lines, own);
        EXPECT_NE(ownRow.find("R1"), std::string::npos) << "the return is no row of its own:\n" << text;
        EXPECT_EQ(rowWith(lines, other), "") << text;
        EXPECT_EQ(rowWith(lines, "-" + other), "") << text;
        EXPECT_TRUE(HasLine(lines, "Ledger movement of the tax accounts in the period (VT1): 13,639.00 Dr")) << text;
        EXPECT_TRUE(HasLine(lines, r.purchases ? "Not listed above: sales invoices and returns not listed: 3,461.00 Cr"
                                               : "Not listed above: purchase bills and returns not listed: 17,100.00 Dr"))
            << text;
        EXPECT_FALSE(HasLine(lines, "Listed above but")) << text;
        EXPECT_FALSE(HasLine(lines, "Not accounted for")) << text;
    }

    // The books list the same returns on their sides, and their accounts'
    // movement is the rows alone (the base books' untaxed invoices of the
    // year's first and last month left out of the period).
    const auto fromMay = [](ReportCriteria& c) {
        c.ChooseDateOption(2);
        c.txtFromDate.value = D(2007, 5, 1);
        c.txtToDate.value = D(2007, 12, 31);
    };
    const struct {
        int no;
        const char *total, *own, *other, *ledger;
    } books[] = {
        {101, "Total | 31149.00", "-1512.00", "13500.00",
         "Ledger movement of the sales accounts in the period (SA1): 27,688.00 Cr"},
        {102, "Total | 153900.00", "-13500.00", "1512.00",
         "Ledger movement of the purchase accounts in the period (PU1): 136,800.00 Dr"},
    };
    for (const auto& b : books) {
        SCOPED_TRACE(b.no);
        const auto lines = RunBothFaces(b.no, fromMay);
        const std::string text = Joined(lines);
        EXPECT_TRUE(HasLine(lines, b.total)) << text;
        EXPECT_NE(rowWith(lines, b.own).find("R1"), std::string::npos) << text;
        EXPECT_EQ(rowWith(lines, b.other), "") << text;
        EXPECT_EQ(rowWith(lines, std::string("-") + b.other), "") << text;
        EXPECT_TRUE(HasLine(lines, b.ledger)) << text;
        EXPECT_FALSE(HasLine(lines, "Not listed above")) << text;
        EXPECT_FALSE(HasLine(lines, "Not accounted for")) << text;
    }
}

// Each accounts report of a period, run from the year's first day to a day
// inside the year after which the bank, the journal and the tax documents
// move again: every figure is the one the documents dated by that day give,
// worked out here from the fixture's own table of what it wrote (the bank
// vouchers and the journal of SetUp, TaxDocuments), never from what the
// reports read; the heading names the day.
TEST_P(AccountsReportsTest, EachAccountsReportToADayIsTheBooksOfThatDay) {
    const auto documents = TaxDocuments();
    struct Bank {
        const char *no, *party;
        Date day;
        double amount;  // a receipt positive
    };
    const Bank bank[] = {{"R1", "Traders' Co.", D(2007, 4, 5), 5000},
                         {"R2", "Third Debtor", D(2007, 4, 5), 2500},
                         {"P1", "Office Expenses", D(2007, 4, 10), -3000},
                         {"P2", "Office Expenses", D(2007, 5, 2), -1200}};
    const Date journal = D(2007, 6, 15);  // J1: the loan that bought the plant
    // The fixture's untaxed invoices of the year's first and last month.
    const struct {
        Date day;
        double total;
    } untaxed[] = {{D(2007, 4, 1), 10000}, {D(2008, 3, 10), 4000}};
    const auto amount = [](double v) { return FormatNumber(v, "0.00"); };
    for (const Date day : {D(2007, 4, 30), D(2007, 5, 20), D(2007, 6, 15)}) {
        const std::string shown = FormatDate(day, "dd/MM/yyyy");
        SCOPED_TRACE(shown);
        const auto upTo = [day](const Date& d) { return d.DateOnly() <= day; };
        const auto toDay = [day](ReportCriteria& c) {
            c.ChooseDateOption(2);
            c.txtFromDate.value = D(2007, 4, 1);
            c.txtToDate.value = day;
        };
        const auto toDayOfBank = [&](ReportCriteria& c) {
            toDay(c);
            Account(c, "BK1", "Bank One");
        };

        // The bank's books: its vouchers dated by the day, the balance they leave.
        double in = 0, out = 0;
        std::map<Date, std::pair<double, double>> byDay;
        for (const Bank& b : bank) {
            if (!upTo(b.day)) continue;
            (b.amount > 0 ? in : out) += std::abs(b.amount);
            (b.amount > 0 ? byDay[b.day].first : byDay[b.day].second) += std::abs(b.amount);
        }
        for (int r : {103, 138}) {
            SCOPED_TRACE(r);
            const auto lines = RunBothFaces(r, toDayOfBank);
            const std::string text = Joined(lines);
            EXPECT_TRUE(HasLine(lines, "From  01/04/2007 To  " + shown)) << text;
            for (const Bank& b : bank)
                EXPECT_EQ(HasLine(lines, FormatDate(b.day, "dd/MM/yyyy") + " | " + b.no + " | "), upTo(b.day))
                    << b.no << "\n" << text;
            EXPECT_TRUE(HasLine(lines, "Total | " + amount(in) + " | " + amount(out))) << text;
            EXPECT_TRUE(HasLine(lines, "Closing Balance | " + amount(10000 + in - out) + " Dr")) << text;
        }
        const auto daily = RunBothFaces(236, toDayOfBank);
        double balance = 10000;
        for (const Bank& b : bank) {
            const std::string row = FormatDate(b.day, "dd/MM/yyyy") + " | ";
            if (!upTo(b.day)) {
                EXPECT_FALSE(HasLine(daily, row)) << Joined(daily);
                continue;
            }
            const auto& [dayIn, dayOut] = byDay[b.day];
            if (&b != bank && bank[&b - bank - 1].day == b.day) continue;
            balance += dayIn - dayOut;
            EXPECT_TRUE(HasLine(daily, row + amount(dayIn) + " | " + amount(dayOut) + " | " + amount(balance)))
                << row << "\n" << Joined(daily);
        }

        // The journal book: J1's lines once the day reaches its own.
        const auto journalBook = RunBothFaces(104, toDay);
        EXPECT_TRUE(HasLine(journalBook, "From  01/04/2007 To  " + shown)) << Joined(journalBook);
        EXPECT_EQ(HasLine(journalBook, "Loan received"), upTo(journal)) << Joined(journalBook);
        EXPECT_EQ(HasLine(journalBook, "Plant bought"), upTo(journal)) << Joined(journalBook);

        // The sales and purchase books: each side's documents dated by the
        // day, a return of the other side's among them, negative.
        double sales = 0, purchases = 0, salesTax = 0, purchaseTax = 0;
        for (const auto& u : untaxed)
            if (upTo(u.day)) sales += u.total;
        for (const TaxDocument& d : documents) {
            if (!upTo(d.day)) continue;
            const bool salesSide = std::string(d.type) == "44" || std::string(d.type) == "25";
            const double sign = std::string(d.type) == "44" || std::string(d.type) == "21" ? 1 : -1;
            (salesSide ? sales : purchases) += sign * (d.taxable + d.tax);
            (salesSide ? salesTax : purchaseTax) += sign * d.tax;
        }
        for (const auto& [no, total] : {std::pair{101, sales}, std::pair{102, purchases}}) {
            SCOPED_TRACE(no);
            const auto lines = RunBothFaces(no, toDay);
            EXPECT_TRUE(HasLine(lines, "From  01/04/2007 To")) << Joined(lines);
            EXPECT_TRUE(HasLine(lines, "To  " + shown) || HasLine(lines, "To " + shown)) << Joined(lines);
            for (const TaxDocument& d : documents) {
                const bool listed = (no == 101) == (std::string(d.type) == "44" || std::string(d.type) == "25");
                if (!listed) continue;
                const double sign = std::string(d.type) == "44" || std::string(d.type) == "21" ? 1 : -1;
                EXPECT_EQ(HasLine(lines, " | " + amount(sign * (d.taxable + d.tax))), upTo(d.day))
                    << d.no << " " << d.type << "\n" << Joined(lines);
            }
            if (total != 0) {
                EXPECT_TRUE(HasLine(lines, "Total | " + amount(total))) << Joined(lines);
            }
        }

        // The tax registers and VAT forms: each side's net tax by the day,
        // and the tax account's movement in the period beside it.
        const double vat = purchaseTax - salesTax;
        const std::string movement = "Ledger movement of the tax accounts in the period (VT1): " +
                                     FormatNumber(std::abs(vat), "#,##0.00") + (vat >= 0 ? " Dr" : " Cr");
        const struct {
            int no;
            bool purchases;
        } registers[] = {{226, false}, {139, false}, {111, false}, {237, false}, {285, false}, {233, false},
                         {227, true},  {140, true},  {112, true},  {286, true}};
        for (const auto& r : registers) {
            SCOPED_TRACE(r.no);
            const auto lines = RunBothFaces(r.no, toDay);
            const std::string text = Joined(lines);
            EXPECT_TRUE(HasLine(lines, shown)) << text;
            const double net = r.purchases ? purchaseTax : salesTax;
            if (net != 0) {
                EXPECT_TRUE(HasLine(lines, "Total | ") && HasLine(lines, " | " + amount(net))) << text;
            }
            for (const TaxDocument& d : documents) {
                if (std::string(d.type) == "44" || std::string(d.type) == "21") continue;
                if ((std::string(d.type) == "25") == r.purchases) continue;
                EXPECT_EQ(HasLine(lines, "-" + amount(d.tax)), upTo(d.day)) << d.no << "\n" << text;
            }
            if (r.no != 233 && vat != 0) {
                EXPECT_TRUE(HasLine(lines, movement)) << text;
            }
        }

        // Annexure D: the purchase bills dated by the day (a sales return,
        // though kept among them, is none).
        const auto annexure = RunBothFaces(122, toDay);
        EXPECT_TRUE(HasLine(annexure, "ANNEXURE D | ") && HasLine(annexure, " | From 01/04/2007 To " + shown))
            << Joined(annexure);
        for (const TaxDocument& d : documents)
            if (std::string(d.table) == "PurchaseHeader") {
                EXPECT_EQ(HasLine(annexure, FormatDate(d.day, "dd/MM/yyyy") + " | V" + d.no + " | "),
                          upTo(d.day) && std::string(d.type) != "25")
                    << d.no << "\n" << Joined(annexure);
            }
    }
}

// The excise register over one RG23D receipt into godown GD1, drawn on by
// a despatch of 10/05/2007.
TEST_P(AccountsReportsTest, ExciseRegisterAndReturns) {
    Insert(*Company(), "ExciseMaster", {{"ExciseId", 3}, {"ExTariffHeading", "8481.80"}, {"ExDutyPercent", 16.0}});
    Insert(*Company(), "ExciseMaster", {{"ExciseId", 4}, {"ExTariffHeading", "9999.00"}, {"ExDutyPercent", 8.0}});
    Insert(*Company(), "ItemMasterClass",
           {{"ICNo", 5}, {"ParentICNo", 1}, {"Description", "Valves"}, {"TreeID", "00010005"}, {"ExciseID", 3}});
    Insert(*Company(), "ItemMaster", {{"ItemCode", "IT1"}, {"ICNo", 5}, {"ItemDesc", "Gate Valve"}});
    StockDocument("S1", "IN1", SqlDate::Ymd(2007, 4, 20), "11", "GD1");
    StockDocument("S2", "OUT1", SqlDate::Ymd(2007, 5, 10), "21", "SD1");
    Insert(*Company(), "StockItemMfgDoc",
           {{"StockMfgDocId", "M1"}, {"StockItemId", "S1"}, {"RG23DNo", "RG-1"}, {"SuppQty", 10.0}, {"UnitAssVal", 100.0},
            {"ExDutyPercent", 16.0}});
    Draw("M1", "S2", "S1", 4);
    // A buyer's return into the godown is an entry of its own, marked so.
    StockDocument("S9", "RET1", SqlDate::Ymd(2007, 5, 12), "16", "GD1");
    Insert(*Company(), "StockItemMfgDoc",
           {{"StockMfgDocId", "M9"}, {"StockItemId", "S9"}, {"RG23DNo", "RG-9"}, {"SuppQty", 10.0}, {"UnitAssVal", 100.0}});

    const auto godown = [this](ReportCriteria& c) {
        c.ChooseDateOption(5);
        c.txtFromMonth.value = D(2007, 4, 1);
        c.txtToMonth.value = D(2007, 5, 1);
        Account(c, "GD1", "Main Godown");
    };
    const auto lines = RunBothFaces(205, godown);
    EXPECT_TRUE(HasLine(lines, "RG-1 | IN1 | 20/04/2007 | Gate Valve | 10.00 | OUT1 | 10/05/2007 | 4.00")) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "RG-9 | RET1 | 12/05/2007 | Returned: Gate Valve | 10.00")) << Joined(lines);

    auto c = Screen(205, true);
    godown(*c);
    c->RunSelectedReport();
    // Each kind names the godown column as its own files do; both read it.
    EXPECT_EQ(c->rptGeneral.SelectionFormula(), Db().Kind() == DbKind::Server ? "{RG23DRegister.Consignee} = 'GD1'"
                                                                              : "{RG23DRegister.Stock.Consignee} = 'GD1'");
    EXPECT_EQ(c->rptGeneral.Formulas().at(3), "ToDate=Date(2007,05,31)");
    // The register answers to either name of the godown column on either engine;
    // the File and Server runs print at once, each into its own folder.
    const ScratchFolder scratch;
    for (const char* name : {"{RG23DRegister.Consignee} = 'GD1'", "{RG23DRegister.Stock.Consignee} = 'GD1'"}) {
        c->rptGeneral.SetSelectionFormula(name);
        c->SetOutputFile((scratch / "rg23d.pdf").string(), ExportFormat::Pdf);
        ASSERT_TRUE(c->OutputControlReport(2).ok) << name;
        EXPECT_TRUE(HasLine(BandLines(c->rptGeneral.Document()), "RG-1 | IN1")) << name;
    }
    EXPECT_EQ(c->rptGeneral.Formulas().at(4), "TariffCode=''");
    // A heading no item class uses selects nothing.
    c->Choose(c->cmbTaxCode, 2);
    c->RunSelectedReport();
    EXPECT_EQ(c->rptGeneral.SelectionFormula().substr(c->rptGeneral.SelectionFormula().find(" AND ")),
              " AND {ItemMaster.ICNo} in [-1] ");
    EXPECT_EQ(c->rptGeneral.Formulas().at(4), "TariffCode='9999.00'");
    c->Choose(c->cmbTaxCode, 1);
    c->RunSelectedReport();
    EXPECT_NE(c->rptGeneral.SelectionFormula().find(" AND {ItemMaster.ICNo} in [5] "), std::string::npos);

    // Pending stock as on a date: each entry in by then once, with what was
    // drawn on it by then; an entry drawn on only later is on hand in full.
    // A second despatch of 3 on 20/05 draws it down again. The duty on hand
    // is the entry's (10 at 100.00, 16 %: 160.00) for the quantity left.
    StockDocument("S3", "OUT2", SqlDate::Ymd(2007, 5, 20), "21", "SD1");
    Draw("M1", "S3", "S1", 3);
    const struct {
        Date day;
        const char* line;  // nullptr: not listed
    } asOn[] = {{D(2007, 4, 19), nullptr},
                {D(2007, 5, 9), "Gate Valve | RG-1 | 20/04/2007 | 10.00 | 160.00"},
                {D(2007, 5, 10), "Gate Valve | RG-1 | 20/04/2007 | 6.00 | 96.00"},
                {D(2007, 5, 31), "Gate Valve | RG-1 | 20/04/2007 | 3.00 | 48.00"}};
    for (const auto& e : asOn) {
        const auto pending = RunBothFaces(287, [&](ReportCriteria& c) {
            c.txtUptoDate.value = e.day;
            Account(c, "IT1", "Gate Valve");
        });
        const auto entries = std::count_if(pending.begin(), pending.end(),
                                           [](const std::string& l) { return l.find("| RG-1 |") != std::string::npos; });
        EXPECT_EQ(entries, e.line ? 1 : 0) << FormatDate(e.day, "dd/MM/yyyy") << "\n" << Joined(pending);
        if (e.line) {
            EXPECT_TRUE(HasLine(pending, e.line)) << Joined(pending);
        }
    }
    EXPECT_EQ(PendingExciseStockSelection("2008,03,31", "IT1"),
              " {RG23DRegister.InwardDate} <= Date(2008,03,31) And (IsNull({RG23DRegister.DocDate}) Or "
              "({RG23DRegister.DocDate} <= Date(2008,03,31) And (IsNull({RG23DRegister.NextDocDate}) Or "
              "{RG23DRegister.NextDocDate} > Date(2008,03,31))) Or ({RG23DRegister.DocDate} > Date(2008,03,31) And "
              "{RG23DRegister.EarlierDrawings} = 0)) AND  {ItemMaster.ItemCode}= 'IT1'");

    // Gate passes: the inward number alone selects; else the class and those below it.
    EXPECT_EQ(GatepassSelection("IN1", ItemClassEntryText("00010005", "Valves")), "{Stock.DocNo} = 'IN1'");
    EXPECT_EQ(GatepassSelection("", ItemClassEntryText("00010005", "Valves")), "{ItemMasterClass.TreeID} Like '00010005*'");
    const auto passes = RunBothFaces(206, [](ReportCriteria& c) { c.Choose(c.cmbTaxCode, 1); });
    EXPECT_TRUE(HasLine(passes, "IN1 | 20/04/2007")) << Joined(passes);

    auto revenue = Screen(207, true);
    revenue->Choose(revenue->cmbTaxCode, 1);
    revenue->RunSelectedReport();
    EXPECT_EQ(revenue->rptGeneral.Formulas().at(0).rfind("header=", 0), 0u);
    EXPECT_EQ(revenue->rptGeneral.Formulas().at(5), "criteria='From 01/04/2007 To 31/03/2008'");
    EXPECT_EQ(revenue->rptGeneral.Formulas().at(6), "IsGodownwise=True");
    const auto form2 = RunBothFaces(210, [](ReportCriteria& c) { c.txtFromDate.value = D(2007, 4, 1); });
    EXPECT_TRUE(HasLine(form2, "RG-1 | IN1 | 20/04/2007")) << Joined(form2);
}

// The excise registers and returns of a period ending inside the year,
// before the entry is drawn on again: the entries and drawings dated in the
// period, what is left once it is over, and its dates in the heading; all
// worked out here from the entry and the drawings as written below.
TEST_P(AccountsReportsTest, EachExciseRegisterOfAPeriodIsTheBooksOfThatPeriod) {
    Insert(*Company(), "ExciseMaster", {{"ExciseId", 3}, {"ExTariffHeading", "8481.80"}, {"ExDutyPercent", 16.0}});
    Insert(*Company(), "ItemMasterClass",
           {{"ICNo", 5}, {"ParentICNo", 1}, {"Description", "Valves"}, {"TreeID", "00010005"}, {"ExciseID", 3}});
    Insert(*Company(), "ItemMaster", {{"ItemCode", "IT1"}, {"ICNo", 5}, {"ItemDesc", "Gate Valve"}});
    const Date received = D(2007, 4, 20);
    const double inQty = 10;
    StockDocument("S1", "IN1", SqlDate::Ymd(2007, 4, 20), "11", "GD1", inQty);
    Insert(*Company(), "StockItemMfgDoc",
           {{"StockMfgDocId", "M1"}, {"StockItemId", "S1"}, {"RG23DNo", "RG-1"}, {"SuppQty", inQty}, {"UnitAssVal", 100.0},
            {"ExDutyPercent", 16.0}});
    const struct {
        const char *id, *no;
        Date day;
        double qty;
    } draws[] = {{"S2", "OUT1", D(2007, 5, 10), 4}, {"S3", "OUT2", D(2007, 5, 20), 3}, {"S4", "OUT3", D(2007, 6, 10), 2}};
    for (const auto& d : draws) {
        StockDocument(d.id, d.no, SqlDate::Ymd(d.day.Year(), d.day.Month(), d.day.Day()), "21", "SD1", d.qty);
        Draw("M1", d.id, "S1", d.qty);
    }
    const auto q = [](double v) { return FormatNumber(v, "0.00"); };
    for (const Date end : {D(2007, 4, 30), D(2007, 5, 15), D(2007, 5, 31)}) {
        const std::string shown = FormatDate(end, "dd/MM/yyyy");
        SCOPED_TRACE(shown);
        const auto upTo = [end](const Date& d) { return d.DateOnly() <= end; };
        double left = upTo(received) ? inQty : 0;
        for (const auto& d : draws)
            if (upTo(d.day)) left -= d.qty;

        const double perUnit = 16;  // 16 % of 100.00
        double cleared = 0;
        for (const auto& d : draws)
            if (upTo(d.day)) cleared += d.qty * perUnit;
        const auto drawRow = [&](const auto& d) {
            return std::string(d.no) + " | " + FormatDate(d.day, "dd/MM/yyyy") + " | Other | " + q(d.qty) + " | " +
                   q(d.qty * perUnit);
        };
        const std::string entry = "RG-1 | IN1 | 20/04/2007 | Gate Valve | 10.00 | 160.00 | 0.00 | 0.00 | 0.00";

        // Form 2 to the day: each drawing of the period beside the entry,
        // the entry alone while nothing drew on it by then.
        const auto form2 = RunBothFaces(210, [&](ReportCriteria& c) {
            c.txtFromDate.value = D(2007, 4, 1);
            c.txtToDate.value = end;
        });
        const std::string form2Text = Joined(form2);
        EXPECT_TRUE(HasLine(form2, "Form 2 | ") && HasLine(form2, " | From 01/04/2007 To " + shown)) << form2Text;
        for (const auto& d : draws) EXPECT_EQ(HasLine(form2, entry + " | " + drawRow(d)), upTo(d.day)) << form2Text;
        EXPECT_EQ(std::count(form2.begin(), form2.end(), entry), cleared == 0 ? 1 : 0) << form2Text;
        EXPECT_TRUE(HasLine(form2, "Cleared without excise invoice | " + q(cleared))) << form2Text;
        EXPECT_TRUE(HasLine(form2, "Closing balance | " + q(left) + " | " + q(left * perUnit) +
                                       " | 0.00 | 0.00 | 0.00 | " + q(left * perUnit)))
            << form2Text;

        // The registers of months: the months up to the one the day ends.
        if (end.AddDays(1).Month() == end.Month()) continue;
        const std::string months = "From 01/04/2007 To " + shown;
        const auto byMonths = [&](ReportCriteria& c) {
            c.ChooseDateOption(5);
            c.txtFromMonth.value = D(2007, 4, 1);
            c.txtToMonth.value = D(end.Year(), end.Month(), 1);
        };
        // RG23D: each drawing of the months with what it left; an entry
        // drawn on only later stands whole.
        const auto rg23d = RunBothFaces(205, [&](ReportCriteria& c) {
            byMonths(c);
            Account(c, "GD1", "Main Godown");
        });
        const std::string rg23dText = Joined(rg23d);
        EXPECT_TRUE(HasLine(rg23d, "RG23D Register | " + months)) << rg23dText;
        double after = inQty;
        for (const auto& d : draws) {
            after -= d.qty;
            const std::string row = "RG-1 | IN1 | 20/04/2007 | Gate Valve | 10.00 | " + std::string(d.no) + " | " +
                                    FormatDate(d.day, "dd/MM/yyyy") + " | " + q(d.qty) + " | Other | " +
                                    q(d.qty * perUnit) + " | " + q(after) + " | " + q(after * perUnit);
            EXPECT_EQ(HasLine(rg23d, row), upTo(d.day)) << row << "\n" << rg23dText;
        }
        EXPECT_EQ(HasLine(rg23d, "RG-1 | IN1 | 20/04/2007 | Gate Valve | 10.00 | 10.00 | 160.00"), cleared == 0)
            << rg23dText;
        EXPECT_TRUE(HasLine(rg23d, "Cleared without excise invoice | " + q(cleared))) << rg23dText;
        // Gate passes: the receipt of the months.
        const auto passes = RunBothFaces(206, byMonths);
        EXPECT_TRUE(HasLine(passes, "Gatepass Details | " + months)) << Joined(passes);
        EXPECT_EQ(HasLine(passes, "IN1 | 20/04/2007 | Gate Valve | 10.00"), upTo(received)) << Joined(passes);
        // The statement of revenue: the drawings of the months, none later.
        const auto revenue = RunBothFaces(207, byMonths);
        EXPECT_TRUE(HasLine(revenue, "Statement of Revenue | " + months)) << Joined(revenue);
        for (const auto& d : draws)
            EXPECT_EQ(HasLine(revenue, std::string(d.no) + " | " + FormatDate(d.day, "dd/MM/yyyy") + " | " + q(d.qty) +
                                           " | " + q(d.qty * perUnit)),
                      upTo(d.day))
                << Joined(revenue);
    }
}

// Form 2 over an entry of 100 at an assessable value of 104.66036 with
// duties of 14 %, 2 % and 1 %: 1,465.245 rounded once to 1,465.25, and the
// cesses on that duty, 29.305 and 14.6525, rounded once to 29.31 and 14.65,
// as the purchase's bill charges them (on the unrounded duty the education
// cess was 29.30); a despatch of 40 passes on each duty's share, rounded to
// the paisa.
TEST_P(AccountsReportsTest, Form2TakesEachDutyRoundedOnceAndPassesOnItsShare) {
    Insert(*Company(), "ItemMaster", {{"ItemCode", "IT1"}, {"ItemDesc", "Steel Tube"}});
    StockDocument("S1", "IN1", SqlDate::Ymd(2007, 4, 20), "15", "GD1", 100);
    StockDocument("S2", "OUT1", SqlDate::Ymd(2007, 5, 10), "32", "SD1", 40);
    Insert(*Company(), "StockItemMfgDoc",
           {{"StockMfgDocId", "M1"}, {"StockItemId", "S1"}, {"RG23DNo", "RG-1"}, {"SuppQty", 100.0}, {"MfgrExInvQty", 100.0},
            {"UnitAssVal", 104.66036}, {"ExDutyPercent", 14.0}, {"ExDutyEduCess", 2.0}, {"SHEduCessPercent", 1.0}});
    Draw("M1", "S2", "S1", 40);
    const auto form2 = RunBothFaces(210, [](ReportCriteria& c) { c.txtFromDate.value = D(2007, 4, 1); });
    const std::string text = Joined(form2);
    // 586.10 + 11.72 + 5.86.
    EXPECT_NE(text.find("| 100.00 | 1465.25 | 29.31 | 14.65 | 0.00 | OUT1 | 10/05/2007 | Ex. Invoice | 40.00 | 603.68"), std::string::npos)
        << text;
    EXPECT_NE(text.find("1465.25 | 29.31 | 14.65 | 0.00 | Duty passed on | 603.68"), std::string::npos) << text;
}

// The statement of revenue is the duty passed on, as Form 2 records it:
// the entry of 100 (1,465.25 + 29.31 + 14.65 of duty) passes on 603.68 with
// 40 sent out on 10/05 and 301.85 with 20 on 12/06 (its education cess the
// 17.59 of all 60 drawn less the 11.72 of the first 40: 5.87, where its
// share rounded on its own, 5.86, left the two a paisa short of the 17.59);
// a buyer's return of 10
// on 20/05 came back under an entry of its own bearing 144.20, which is
// taken off. Where the sales' duty percent was added up as an amount, it
// showed 28.00 whatever the goods. Held against Form 2 over April-May and
// over the whole year, tariff-wise and godown-wise.
TEST_P(AccountsReportsTest, TheStatementOfRevenueIsTheDutyPassedOnNetOfReturnsAsForm2RecordsIt) {
    Insert(*Company(), "ExciseMaster", {{"ExciseId", 1}, {"ExTariffHeading", "7306.00"}, {"ExDutyPercent", 14.0}});
    Insert(*Company(), "ItemMasterClass",
           {{"ICNo", 5}, {"ParentICNo", 1}, {"Description", "Tubes"}, {"TreeID", "00010005"}, {"ExciseID", 1}});
    Insert(*Company(), "ItemMaster", {{"ItemCode", "IT1"}, {"ICNo", 5}, {"ItemDesc", "Steel Tube"}});
    StockDocument("S1", "IN1", SqlDate::Ymd(2007, 4, 20), "15", "GD1", 100);
    StockDocument("S2", "OUT1", SqlDate::Ymd(2007, 5, 10), "32", "SD1", 40);
    StockDocument("S3", "RET1", SqlDate::Ymd(2007, 5, 20), "16", "GD1", 10);
    StockDocument("S4", "OUT2", SqlDate::Ymd(2007, 6, 12), "32", "SD1", 20);
    Insert(*Company(), "StockItemMfgDoc",
           {{"StockMfgDocId", "M1"}, {"StockItemId", "S1"}, {"RG23DNo", "RG-1"}, {"SuppQty", 100.0}, {"MfgrExInvQty", 100.0},
            {"UnitAssVal", 104.66036}, {"ExDutyPercent", 14.0}, {"ExDutyEduCess", 2.0}, {"SHEduCessPercent", 1.0}});
    Insert(*Company(), "StockItemMfgDoc",
           {{"StockMfgDocId", "M2"}, {"StockItemId", "S3"}, {"RG23DNo", "RG-1"}, {"SuppQty", 10.0}, {"MfgrExInvQty", 10.0},
            {"UnitAssVal", 100.0}, {"ExDutyPercent", 14.0}, {"ExDutyEduCess", 2.0}, {"SHEduCessPercent", 1.0}});
    for (const auto& [out, qty] : {std::pair{"S2", 40.0}, std::pair{"S4", 20.0}}) Draw("M1", out, "S1", qty);
    const struct {
        const char* what;
        Date from, to, form2To;
        int reportType;
        const char* group;
        const char* passedOn;  // the footer's duties, each and together
        const char* form2;
    } cases[] = {
        {"April-May, tariff-wise", D(2007, 4, 1), D(2007, 5, 1), D(2007, 5, 31), 0, "7306.00", "446.10 | 8.92 | 4.46 | 0.00 | 459.48",
         "Duty passed on | 459.48"},
        {"the year, godown-wise", D(2007, 4, 1), D(2008, 3, 1), D(2008, 3, 31), 1, "GD1 / 7306.00",
         "739.15 | 14.79 | 7.39 | 0.00 | 761.33", "Duty passed on | 761.33"},
    };
    for (const auto& e : cases) {
        SCOPED_TRACE(e.what);
        const auto revenue = RunBothFaces(207, [&](ReportCriteria& c) {
            c.ChooseDateOption(5);
            c.txtFromMonth.value = e.from;
            c.txtToMonth.value = e.to;
            c.Choose(c.cmbTaxCode, e.reportType);
        });
        const std::string text = Joined(revenue);
        EXPECT_TRUE(HasLine(revenue, e.group)) << text;
        EXPECT_TRUE(HasLine(revenue, "OUT1 | 10/05/2007 | 40.00 | 586.10 | 11.72 | 5.86 | 0.00 | 603.68")) << text;
        EXPECT_TRUE(HasLine(revenue, "Return RET1 | 20/05/2007 | -10.00 | -140.00 | -2.80 | -1.40 | 0.00 | -144.20"))
            << text;
        EXPECT_EQ(HasLine(revenue, "OUT2 | 12/06/2007 | 20.00 | 293.05 | 5.87 | 2.93 | 0.00 | 301.85"), e.reportType == 1)
            << text;
        EXPECT_TRUE(HasLine(revenue, std::string("Duty passed on | ") + e.passedOn)) << text;
        EXPECT_TRUE(HasLine(revenue, "of which taken off for goods returned by buyers | 144.20")) << text;
        const auto form2 = RunBothFaces(210, [&](ReportCriteria& c) {
            c.txtFromDate.value = e.from;
            c.txtToDate.value = e.form2To;
        });
        EXPECT_NE(Joined(form2).find(e.form2), std::string::npos) << Joined(form2);
    }
}

// An entry of 100 at 100.00 with duties of 12 %, 2 % and 1 % (12.36 a
// unit) drawn on by excise invoices (one of them back-dated, typed after
// the others), a purchase return to the manufacturer, a cash memo and an
// invoice without excise, and a buyer's return of 8 coming back as an entry
// of its own. Only the excise invoices pass the duty on, net of the
// buyer's return: 247.20 + 123.60 + 494.40 - 98.88, where every drawing
// counted made it 1,031.88. The return to the manufacturer (185.40) and the
// counter sales (49.44 + 74.16) stand on lines of their own, outside the
// revenue under the tariff. The register lists the drawings by their days,
// each with what the entry held after it, and closes with May's duty as
// Form 2 counts it (123.60 + 494.40 - 98.88 passed on); Form 2 and the
// register open with what the entry held on their first day.
// Form 2 of May over entries of two units received in April, as a new
// year's Form 2 finds the entries its year end carried: 300 metres of cable
// and 100 kilograms of rods, 20 of them drawn in April. It opens with each
// entry brought forward, at what was left of it and of each duty, and the
// quantity brought forward for each unit apart (metres and kilograms are
// never added up), the duties of both together; it ends with the closing
// balance after May's 50 metres, again each unit apart.
TEST_P(AccountsReportsTest, Form2OpensWithTheEntriesBroughtForwardAndEndsWithTheClosingBalanceEachUnitApart) {
    daCommon& c = *Company();
    Insert(c, "ExciseMaster", {{"ExciseId", 1}, {"ExTariffHeading", "8544.00"}, {"ExDutyPercent", 12.0}});
    Insert(c, "ItemMasterClass",
           {{"ICNo", 5}, {"ParentICNo", 1}, {"Description", "Metals"}, {"TreeID", "00010005"}, {"ExciseID", 1}});
    const struct {
        const char* item;
        const char* desc;
        const char* unit;
        const char* receipt;
        const char* no;
        SqlDate day;
        double qty, value;
    } entries[] = {{"CL1", "Cable", "Mtrs", "S1", "IN1", SqlDate::Ymd(2007, 4, 10), 300, 10},
                   {"RD1", "Rods", "Kgs", "S2", "IN2", SqlDate::Ymd(2007, 4, 12), 100, 50}};
    for (const auto& e : entries) {
        Insert(c, "ItemMaster", {{"ItemCode", e.item}, {"ICNo", 5}, {"ItemDesc", e.desc}, {"UOM", e.unit}});
        Insert(c, "Stock", {{"StockID", e.receipt}, {"DocNo", e.no}, {"DocDate", e.day}, {"DocType", "15"},
                            {"Consignee", "GD1"}});
        Insert(c, "StockItem", {{"StockItemId", e.receipt}, {"StockId", e.receipt}, {"ItemCode", e.item},
                                {"Quantity", e.qty}});
        Insert(c, "StockItemMfgDoc",
               {{"StockMfgDocId", std::string("M") + e.receipt}, {"StockItemId", e.receipt},
                {"RG23DNo", std::string("RG-") + (e.receipt + 1)}, {"SuppQty", e.qty}, {"MfgrExInvQty", e.qty},
                {"UnitAssVal", e.value}, {"ExDutyPercent", 12.0}, {"ExDutyEduCess", 2.0}, {"SHEduCessPercent", 1.0}});
    }
    const auto drawing = [&](const char* id, const char* no, SqlDate day, const char* item, const char* entry,
                             const char* in, double qty) {
        Insert(c, "Stock", {{"StockID", id}, {"DocNo", no}, {"DocDate", day}, {"DocType", "32"}, {"Consignee", "SD1"}});
        Insert(c, "StockItem", {{"StockItemId", id}, {"StockId", id}, {"ItemCode", item}, {"Quantity", qty}});
        Draw(entry, id, in, qty);
    };
    drawing("S3", "OUT1", SqlDate::Ymd(2007, 4, 25), "RD1", "MS2", "S2", 20);
    drawing("S4", "OUT2", SqlDate::Ymd(2007, 5, 10), "CL1", "MS1", "S1", 50);

    const auto form2 = RunBothFaces(210, [](ReportCriteria& r) {
        r.txtFromDate.value = D(2007, 5, 1);
        r.txtToDate.value = D(2007, 5, 31);
    });
    const std::string text = Joined(form2);
    const char* const inOrder[] = {
        "Brought forward\n",
        "RG-2 | IN2 | 12/04/2007 | Rods | 80.00 | 480.00 | 9.60 | 4.80 | 0.00 | Kgs | 494.40\n",
        "Brought forward, Kgs | 80.00 | 480.00 | 9.60 | 4.80 | 0.00 | 494.40\n",
        "RG-1 | IN1 | 10/04/2007 | Cable | 300.00 | 360.00 | 7.20 | 3.60 | 0.00 | Mtrs | 370.80\n",
        "Brought forward, Mtrs | 300.00 | 360.00 | 7.20 | 3.60 | 0.00 | 370.80\n",
        "Duty brought forward | 840.00 | 16.80 | 8.40 | 0.00 | 865.20\n",
        "| OUT2 | 10/05/2007 | Ex. Invoice | 50.00 | 61.80\n",
        "Closing balance\n",
        "Closing balance, Kgs | 80.00 | 480.00 | 9.60 | 4.80 | 0.00 | 494.40\n",
        "Closing balance, Mtrs | 250.00 | 300.00 | 6.00 | 3.00 | 0.00 | 309.00\n",
        "Duty of the closing balance | 780.00 | 15.60 | 7.80 | 0.00 | 803.40\n"};
    std::size_t at = 0;
    for (const char* line : inOrder) {
        const std::size_t found = text.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << "\n" << text;
        if (found != std::string::npos) at = found;
    }
    // Metres and kilograms added up nowhere; April's drawing not again in May.
    EXPECT_EQ(text.find("380.00"), std::string::npos) << text;
    EXPECT_EQ(text.find("330.00"), std::string::npos) << text;
    EXPECT_EQ(text.find("| OUT1 |"), std::string::npos) << text;
}

TEST_P(AccountsReportsTest, OnlyExciseInvoicesPassTheDutyOnAndTheOtherDrawingsStandOnTheirOwnLines) {
    Insert(*Company(), "ExciseMaster", {{"ExciseId", 1}, {"ExTariffHeading", "3208.00"}, {"ExDutyPercent", 12.0}});
    Insert(*Company(), "ItemMasterClass",
           {{"ICNo", 5}, {"ParentICNo", 1}, {"Description", "Paints"}, {"TreeID", "00010005"}, {"ExciseID", 1}});
    Insert(*Company(), "ItemMaster", {{"ItemCode", "IT1"}, {"ICNo", 5}, {"ItemDesc", "Enamel"}});
    const auto entry = [this](const char* id, const char* line, double qty) {
        Insert(*Company(), "StockItemMfgDoc",
               {{"StockMfgDocId", id}, {"StockItemId", line}, {"RG23DNo", "RG-1"}, {"SuppQty", qty}, {"MfgrExInvQty", qty},
                {"UnitAssVal", 100.0}, {"ExDutyPercent", 12.0}, {"ExDutyEduCess", 2.0}, {"SHEduCessPercent", 1.0}});
    };
    StockDocument("S1", "IN1", SqlDate::Ymd(2007, 4, 20), "15", "GD1", 100);
    entry("M1", "S1", 100);
    const struct {
        const char* id;
        const char* no;
        SqlDate day;
        const char* type;
        double qty;
    } drawings[] = {{"S2", "OUT0", SqlDate::Ymd(2007, 4, 25), "32", 20}, {"S3", "OUT1", SqlDate::Ymd(2007, 5, 10), "32", 40},
                    {"S4", "DN1", SqlDate::Ymd(2007, 5, 12), "38", 15},  {"S5", "CM1", SqlDate::Ymd(2007, 5, 15), "34", 4},
                    {"S6", "INV1", SqlDate::Ymd(2007, 5, 16), "35", 6},  {"S7", "EX2", SqlDate::Ymd(2007, 5, 8), "32", 10}};
    for (const auto& d : drawings) {
        StockDocument(d.id, d.no, d.day, d.type, "SD1", d.qty);
        Draw("M1", d.id, "S1", d.qty);
    }
    StockDocument("S8", "RET1", SqlDate::Ymd(2007, 5, 20), "16", "GD1", 8);
    entry("M2", "S8", 8);

    const auto form2 = [&](const Date& from) {
        return Joined(RunBothFaces(210, [&](ReportCriteria& c) {
            c.txtFromDate.value = from;
            c.txtToDate.value = D(2007, 5, 31);
        }));
    };
    const std::string april = form2(D(2007, 4, 1));
    for (const char* line : {"Duty brought forward | 0.00 | 0.00 | 0.00 | 0.00 | 0.00",
                             "Closing balance | 13.00 | 156.00 | 3.12 | 1.56 | 0.00 | 160.68",
                             "Duty of the closing balance | 156.00 | 3.12 | 1.56 | 0.00 | 160.68",
                             "| DN1 | 12/05/2007 | Ret. Mfgr | 15.00 | 185.40", "| CM1 | 15/05/2007 | Cash Memo | 4.00 | 49.44",
                             "| INV1 | 16/05/2007 | Invoice | 6.00 | 74.16", "| EX2 | 08/05/2007 | Ex. Invoice | 10.00 | 123.60",
                             "Duty received | 1200.00 | 24.00 | 12.00 | 0.00 | Duty passed on | 766.32 | Returned by buyers | 98.88"
                             " | Returned to manufacturers | 185.40 | Cleared without excise invoice | 123.60"})
        EXPECT_NE(april.find(line), std::string::npos) << line << "\n" << april;
    // From 11/05: 30 left of the 100 after 20, 10 and 40 drawn, with 30 % of each duty.
    const std::string mid = form2(D(2007, 5, 11));
    EXPECT_NE(mid.find("Brought forward | 30.00 | 360.00 | 7.20 | 3.60 | 0.00 | 370.80"), std::string::npos) << mid;

    const auto revenue = RunBothFaces(207, [&](ReportCriteria& c) {
        c.ChooseDateOption(5);
        c.txtFromMonth.value = D(2007, 4, 1);
        c.txtToMonth.value = D(2007, 5, 1);
    });
    const std::string revenueText = Joined(revenue);
    for (const char* line : {"Heading Total | 62.00 | 744.00 | 14.88 | 7.44 | 0.00 | 766.32",
                             "Returned to manufacturers (not revenue)", "DN1 | 12/05/2007 | 15.00 | 180.00 | 3.60 | 1.80 | 0.00 | 185.40",
                             "Cleared without excise invoice (not revenue)",
                             "Duty passed on | 744.00 | 14.88 | 7.44 | 0.00 | 766.32",
                             "of which taken off for goods returned by buyers | 98.88",
                             "Returned to manufacturers, not revenue | 185.40",
                             "Cleared without excise invoice, not revenue | 123.60"})
        EXPECT_TRUE(HasLine(revenue, line)) << line << "\n" << revenueText;

    const auto rg23d = RunBothFaces(205, [&](ReportCriteria& c) {
        c.ChooseDateOption(5);
        c.txtFromMonth.value = D(2007, 5, 1);
        c.txtToMonth.value = D(2007, 5, 1);
        Account(c, "GD1", "Main Godown");
    });
    const std::string registerText = Joined(rg23d);
    // May's drawings in the order of their days, the back-dated invoice first.
    const char* const rows[] = {"| EX2 | 08/05/2007 | 10.00 | Ex. Invoice | 123.60 | 70.00 | 865.20",
                                "| OUT1 | 10/05/2007 | 40.00 | Ex. Invoice | 494.40 | 30.00 | 370.80",
                                "| DN1 | 12/05/2007 | 15.00 | Ret. Mfgr | 185.40 | 15.00 | 185.40",
                                "| CM1 | 15/05/2007 | 4.00 | Cash Memo | 49.44 | 11.00 | 135.96",
                                "| INV1 | 16/05/2007 | 6.00 | Invoice | 74.16 | 5.00 | 61.80"};
    std::size_t at = 0;
    for (const char* row : rows) {
        const std::size_t found = registerText.find(row);
        EXPECT_NE(found, std::string::npos) << row << "\n" << registerText;
        if (found == std::string::npos) continue;
        EXPECT_GT(found, at) << row << " out of the order of the days\n" << registerText;
        at = found;
    }
    EXPECT_EQ(registerText.find("| OUT0 |"), std::string::npos) << "April's drawing in May's register\n" << registerText;
    for (const char* line : {"Brought forward | 80.00 | 988.80", "RG-1 | RET1 | 20/05/2007 | Returned: Enamel | 8.00",
                             "Duty passed on | 519.12", "Returned by buyers | 98.88", "Returned to manufacturers | 185.40",
                             "Cleared without excise invoice | 123.60"})
        EXPECT_TRUE(HasLine(rg23d, line)) << line << "\n" << registerText;
}

// An entry of 97 whose duties round awkwardly (101.37 a unit at 14 %, 2 %
// and 1 %, 0.37 a unit of additional duty) drawn by 40 excise invoices of 2
// to 4 saved in turn, every fifth dated back before all the others: each
// keeps the share it took from what was left at its save, as its paper
// says. Cut again by date, Form 2, the register, the statement of revenue
// and the pending stock showed some a paisa or more away from their papers.
// Each prints the stored share; the register's duty left after a drawing
// and the duty brought forward or on hand are the entry's duty less the
// stored shares drawn by then, to nothing when the entry is drawn whole.
TEST_P(AccountsReportsTest, TheExciseReportsShowTheDutyEachInvoiceKeptWhateverItsDate) {
    Insert(*Company(), "ItemMaster", {{"ItemCode", "IT1"}, {"ItemDesc", "Enamel"}});
    StockDocument("S0", "IN1", SqlDate::Ymd(2007, 4, 1), "15", "GD1", 97);
    Insert(*Company(), "StockItemMfgDoc",
           {{"StockMfgDocId", "M1"}, {"StockItemId", "S0"}, {"RG23DNo", "RG-1"}, {"SuppQty", 97.0}, {"MfgrExInvQty", 97.0},
            {"UnitAssVal", 101.37}, {"ExDutyPercent", 14.0}, {"ExDutyEduCess", 2.0}, {"SHEduCessPercent", 1.0},
            {"AddlDuty1UnitVal", 0.37}});
    struct Invoice {
        std::string id, no;
        int day;
        double qty;
        std::int64_t paise[4];
        std::int64_t Total() const { return paise[0] + paise[1] + paise[2] + paise[3]; }
    };
    std::vector<Invoice> invoices;
    for (int i = 0; i < 40; ++i) {
        Invoice inv{"O" + std::to_string(100 + i), "EX/" + std::to_string(i + 1), i % 5 == 4 ? 2 : 10 + i / 2,
                    2.0 + (i % 3 == 0 ? 1 : 0) + (i >= 37 ? 1 : 0), {}};
        StockDocument(inv.id.c_str(), inv.no.c_str(), SqlDate::Ymd(2007, 4, inv.day), "32", "SD1", inv.qty);
        Draw("M1", inv.id.c_str(), "S0", inv.qty);
        Recordset rs = Db().Query("SELECT \"ExcisePaise\", \"EduCessPaise\", \"SHECessPaise\", \"AddlDutyPaise\""
                                  " FROM \"StockOutItemMfgDoc\" WHERE \"StockItemOutId\" = ?",
                                  {inv.id});
        for (int k = 0; k < 4; ++k) inv.paise[k] = rs.Field(k).AsInt();
        invoices.push_back(inv);
    }
    std::int64_t whole[4];
    {
        Recordset rs = Db().Query("SELECT \"Excise\", \"EduCess\", \"SHECess\", \"AddlDuty\" FROM \"MfgDocDuty\"");
        for (int k = 0; k < 4; ++k) whole[k] = ToPaise(rs.Field(k).AsDouble());
    }
    const auto money = [](std::int64_t paise) { return FormatNumber(FromPaise(paise), "0.00"); };
    const auto day = [](int d) { return (d < 10 ? "0" : "") + std::to_string(d) + "/04/2007"; };
    // The register's order: by day, then by line.
    std::vector<Invoice> byDay = invoices;
    std::stable_sort(byDay.begin(), byDay.end(), [](const Invoice& a, const Invoice& b) { return a.day < b.day; });
    // What the entry held of each duty after the drawings dated before `d`.
    const auto leftBefore = [&](int d) {
        std::vector<std::int64_t> left(whole, whole + 4);
        double qty = 97;
        for (const Invoice& inv : invoices)
            if (inv.day < d) {
                qty -= inv.qty;
                for (int k = 0; k < 4; ++k) left[static_cast<std::size_t>(k)] -= inv.paise[k];
            }
        return std::pair{qty, left};
    };
    // The fixture shows the fault: cut again by date, some shares differ.
    {
        const ExciseDuty entry{FromPaise(whole[0]), FromPaise(whole[1]), FromPaise(whole[2]), FromPaise(whole[3])};
        double before = 0;
        int differ = 0;
        for (const Invoice& inv : byDay) {
            differ += ToPaise(DrawnExciseDuty(entry, before, inv.qty, 97).Total()) != inv.Total();
            before += inv.qty;
        }
        ASSERT_GT(differ, 0);
    }

    const auto april = [](ReportCriteria& c) {
        c.ChooseDateOption(5);
        c.txtFromMonth.value = c.txtToMonth.value = D(2007, 4, 1);
    };
    const std::string form2 = Joined(RunBothFaces(210, [](ReportCriteria& c) {
        c.txtFromDate.value = D(2007, 4, 1);
        c.txtToDate.value = D(2007, 4, 30);
    }));
    const std::string revenue = Joined(RunBothFaces(207, april));
    const std::string rg23d = Joined(RunBothFaces(205, [&](ReportCriteria& c) {
        april(c);
        Account(c, "GD1", "Main Godown");
    }));
    std::int64_t left = whole[0] + whole[1] + whole[2] + whole[3];
    double qtyLeft = 97;
    std::size_t at = 0;
    for (const Invoice& inv : byDay) {
        SCOPED_TRACE(inv.no);
        const std::string qty = FormatNumber(inv.qty, "0.00");
        EXPECT_NE(form2.find("| " + inv.no + " | " + day(inv.day) + " | Ex. Invoice | " + qty + " | " + money(inv.Total()) +
                             "\n"),
                  std::string::npos)
            << form2;
        EXPECT_NE(revenue.find(inv.no + " | " + day(inv.day) + " | " + qty + " | " + money(inv.paise[0]) + " | " +
                               money(inv.paise[1]) + " | " + money(inv.paise[2]) + " | " + money(inv.paise[3]) + " | " +
                               money(inv.Total())),
                  std::string::npos)
            << revenue;
        left -= inv.Total();
        qtyLeft -= inv.qty;
        const std::string row = "| " + inv.no + " | " + day(inv.day) + " | " + qty + " | Ex. Invoice | " +
                                money(inv.Total()) + " | " + FormatNumber(qtyLeft, "0.00") + " | " + money(left) + "\n";
        const std::size_t found = rg23d.find(row);
        EXPECT_NE(found, std::string::npos) << row << rg23d;
        if (found == std::string::npos) continue;
        EXPECT_GT(found, at) << "out of the order of the days";
        at = found;
    }
    // Drawn whole: nothing left, to the paisa.
    EXPECT_EQ(money(left), "0.00");
    EXPECT_NE(rg23d.find("| EX/39 | 29/04/2007 | 3.00 | Ex. Invoice | "), std::string::npos) << rg23d;
    EXPECT_NE(form2.find("Duty passed on | " + money(whole[0] + whole[1] + whole[2] + whole[3])), std::string::npos) << form2;

    // Brought forward on the 11th: the entry less the shares of the 10th and
    // of the back-dated invoices.
    {
        const auto [qty, duty] = leftBefore(11);
        const std::string bf = Joined(RunBothFaces(210, [](ReportCriteria& c) {
            c.txtFromDate.value = D(2007, 4, 11);
            c.txtToDate.value = D(2007, 4, 30);
        }));
        EXPECT_NE(bf.find("Brought forward | " + FormatNumber(qty, "0.00") + " | " + money(duty[0]) + " | " + money(duty[1]) +
                          " | " + money(duty[2]) + " | " + money(duty[3]) + " | " +
                          money(duty[0] + duty[1] + duty[2] + duty[3])),
                  std::string::npos)
            << bf;
    }
    // On hand as on the 20th, and once all is drawn.
    for (int on : {20, 30}) {
        const auto [qty, duty] = leftBefore(on + 1);
        const auto pending = RunBothFaces(287, [&](ReportCriteria& c) { c.txtUptoDate.value = D(2007, 4, on); });
        EXPECT_TRUE(HasLine(pending, "Enamel | RG-1 | 01/04/2007 | " + FormatNumber(qty, "0.00") + " | " +
                                         money(duty[0] + duty[1] + duty[2] + duty[3])))
            << on << "\n" << Joined(pending);
    }
}

// Every accounts report prints on the shipped files, and "Control" and
// "Viewer" give the same document.
TEST_P(AccountsReportsTest, EveryReportPrintsTheSameOnBothFaces) {
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 7}, {"AttributeValue", "Contractors"}, {"AttributeType", "TD"}});
    ASSERT_EQ(AccountsReportNumbers().size(), 45u);
    for (int r : AccountsReportNumbers()) {
        SCOPED_TRACE(r);
        const auto lines = RunBothFaces(r, [&](ReportCriteria& c) {
            c.SetClock(D(2008, 3, 31, 18, 5));
            if (r == 120) c.Choose(c.cmbTaxCode, 0);
            if (r == 205) Account(c, "GD1", "Main Godown");
            if (r == 238) Account(c, "LA1", "Lender One");
            if (r == 103 || r == 125 || r == 138 || r == 236) Account(c, "BK1", "Bank One");
        });
        EXPECT_FALSE(lines.empty());
    }
}

DA_ON_BOTH_ENGINES(AccountsReportsTest);

}  // namespace
}  // namespace veltrano::test
