// The one check that the reports agree with the ledger, for every journey
// and for random books alike: each report a user reads, taken from the file
// the report engine wrote, is held against the ledger as the trial balance
// shows it. A report that lists documents of some kinds says below its
// totals what its accounts hold beside them (app/reports/LedgerNotes.h);
// the check adds what it lists to what it says it leaves out and requires
// the ledger's figure, which in turn must be what the trial balance holds
// for those accounts. Every pair is printed with its figures; a difference
// that no note explains, a note that says something is not accounted for,
// and an open bill the bill-wise books hold that the receivables or
// payables do not list, each fail.
//
// Pairs: the trial balance's two sides; the final accounts' gross and net
// profit and the balance sheet's two sides against the trial balance (with
// the closing stock the statements say is not posted); receivables and
// payables against the parties' balances, and so Bills Receivable and Bills
// Payable, bill by bill (the ageing and the payables over the view, and every
// other bills report, its open bills as Bill Adjustment lists them where it
// lists bills); the balance sheet's report file against the trial balance as
// the statements are; each tax register against its tax
// accounts (the VAT detail, the VAT forms, the sales and purchase tax
// summaries, the column-wise books, the tax summaries of sales and of
// purchases and the sales against purchases all tax accounts, the service
// tax liability those of the service tax heads); the sales and
// purchase books and their summaries against their accounts; each cash and bank book against
// its account (the narrow book and the daily balances likewise); the
// journal book against the journal postings; the stock statement's value
// against the caller's own figure at its rate; the stock valuations against
// the stock at cost the caller worked out and against the closing stock
// posted (or said to be unposted), or without them the statement; the
// quantity statement's, the godown-wise statement's and the stock book's
// closing quantities against the caller's; and the registers of documents
// that post to no one account of their own (notes, lines on account, service
// tax paid) against what the caller's documents typed, as are the goods'
// lines of the management summaries and the registers with item detail; the
// debtors and creditors over an amount, party by party, against what each
// one's invoices or bills posted to it, and the book debts, invoice by invoice,
// against the debtors' invoices Bill Adjustment has open; the schedules,
// account by account, against the trial balance, and so the loans payable
// and receivable; the TDS return against the tax deducted's accounts;
// and, where the books hold excise goods or lots, Annexure D's duties and
// bills, Form 2's duty received and passed on and the statement of
// revenue's duty passed on against the duties the caller's documents
// carried, the RG23D register's and the pending excise
// stock's quantities against the register's stock the documents left (the pending
// stock's duty against its entries' duties shared out), and each lot's
// balance in the lot-wise quantities and the valuation by lot against the
// caller's (the valuation's value against the stock at cost).
//
// Plain C++ over the files' text (ReportFigures.h) and what the caller
// knows of its chart; amounts in whole paise, debit positive.
// Read next: ReportFigures.h, tests/app/main/YearJourney_test.cpp and
// tests/app/main/RandomBooks_test.cpp (the callers).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/Numbers.h"
#include "tests/support/ReportFigures.h"

namespace veltrano::test {

using Paise = std::int64_t;

inline Paise PaiseOfRupees(double rupees) { return std::llround(rupees * 100); }

inline std::string RupeesText(Paise paise) {
    const Paise whole = paise < 0 ? -paise : paise;
    return (paise < 0 ? "-" : "") + FormatNumber(static_cast<double>(whole) / 100, "#,##0.00");
}

// The sub-category letters of a code of the wizard's chart ("SD12": "SD").
inline std::string HeadOfCode(const std::string& code) {
    std::string head;
    for (const char c : code) {
        if (c >= '0' && c <= '9') break;
        head += c;
    }
    return head;
}

// The files a user has the report screens write, each of the whole year
// (the ageing and the payables up to its last day or later). A report not
// read is left out of the check.
struct AgreementReports {
    std::string trialBalance;
    std::optional<std::string> trading, profitLoss, balanceSheet;  // the statements' text files
    std::optional<std::string> receivables;                          // the ageing, bill by bill
    std::optional<std::string> payables;                             // over the view
    std::optional<std::string> salesBook, purchaseBook;
    // The books' summaries by account (255, 260), and the balance sheet as a
    // report file (109).
    std::optional<std::string> salesBookSummary, purchaseBookSummary, balanceSheetReport;
    std::optional<std::string> vatDetail, serviceTax;
    std::optional<std::string> salesTaxSummary, salesTaxColumns, taxSummary;  // of every account and party
    std::optional<std::string> salesVatForm;                                    // of every account and party
    // Of every account and party; the purchase summary (227) by our voucher's
    // date, the others as the caller chose.
    std::optional<std::string> purchaseTaxSummary, purchaseTaxColumns, purchaseSummary, purchaseVatForm;
    // The sales against purchases for the set-off (233), of every tax type.
    std::optional<std::string> salesAgainstPurchases;
    std::vector<std::pair<std::string, std::string>> cashBankBooks;  // the account, its book
    // The same books narrow (138) and as daily balances (236).
    std::vector<std::pair<std::string, std::string>> narrowBooks, dailyBalances;
    std::optional<std::string> journalBook;
    std::optional<std::string> stockStatement;
    // The other bills reports: each one's name and file, its side, and how
    // it names the open bills it lists (none: an ageing or a summary, whose
    // rows the check does not pair with bills).
    enum class BillsNamed { None, OurNumber, SupplierNumber };
    struct PartiesReport {
        std::string name, file;
        bool payables = false;
        BillsNamed bills = BillsNamed::None;
    };
    std::vector<PartiesReport> partiesReports;
    // The statements and valuations at cost, each named; those at the rate
    // before tax and at the rate after tax; the quantity statement (201) and
    // the godown-wise quantities (217).
    std::vector<std::pair<std::string, std::string>> stockValuations, stockBeforeTax, stockAfterTax;
    std::optional<std::string> stockQuantities, godownQuantities;
    // The stock book (215): each item's closing quantity.
    std::optional<std::string> stockBook;
    // Registers of documents that post to no one account of their own (the
    // note registers, the receipts and payments on account, the service tax
    // payments): each one's name and file, and the total of what the
    // caller's documents typed, which its "Total" line's last figure must be.
    struct TypedTotal {
        std::string name, file;
        Paise typed = 0;
        // A report totalled by party, item or class only: the sum of every
        // "Total" (or "Total of ...") line's last figure.
        bool everyTotal = false;
    };
    std::vector<TypedTotal> typedTotals;
    // The debtors (136) and creditors (137) over an amount, of the whole
    // year over 0.00: each party's invoices (bills) of the period; the book
    // debt statement (133) of the whole year: each invoice still pending.
    std::optional<std::string> debtorsOver, creditorsOver, bookDebts;
    // The schedule of every account's balance (121) of both sides, and of
    // the debit and the credit side alone.
    std::optional<std::string> schedule, debitSchedule, creditSchedule;
    // Loans payable (118) and receivable (119) of every loan sub-category.
    std::optional<std::string> loansPayable, loansReceivable;
    // The TDS return (120) of the one nature of payment the books deduct
    // under, and the amounts the documents credited under deduction.
    std::optional<std::string> tdsReturn;
    Paise tdsPaid = 0;
    // Excise goods and lots, read where the books hold them: Annexure D
    // (122) and Form 2 (210) of the year, the RG23D register of the
    // godown (205), the pending excise stock and duty at the year's end
    // (287), the lot-wise quantities (222) and the valuation by lot (266).
    std::optional<std::string> annexureD, form2, rg23dRegister, pendingExcise, lotQuantities, lotValuation;
    // The statement of revenue (207) over the year's months.
    std::optional<std::string> revenueStatement;
};

// What the caller knows of its books besides the reports.
struct AgreementBooks {
    std::function<std::string(const std::string&)> head = HeadOfCode;
    std::set<std::string> receivableHeads{"SD"}, payableHeads{"SC", "TR"};
    std::set<std::string> tradingHeads{"SA", "PU", "OP", "CS"}, profitLossHeads{"EX", "TS"};
    std::set<std::string> salesHeads{"SA"}, purchaseHeads{"PU"};
    // The trial balance's headings of the balance sheet's two sides.
    std::set<std::string> assetCategories{"Assets"}, liabilityCategories{"Liabilities"};
    // The accounts the tax heads post to: all of them, and the service tax
    // heads'.
    std::set<std::string> taxAccounts, serviceTaxAccounts;
    std::string closingStockAccount = "CK1";
    // The stock left as the caller worked it out: at the statement's rate,
    // at cost (the valuations' figure and the closing stock's), at the rates
    // before and after tax, and each item's quantity.
    std::optional<Paise> stockValue, stockAtCost, stockBeforeTax, stockAfterTax;
    // Each item's quantity in each godown (by item and godown code), and
    // the godowns' names the quantity statement shows.
    std::optional<std::map<std::pair<std::string, std::string>, double>> stockQuantities;
    std::map<std::string, std::string> godownNames;
    // The journal vouchers' postings, debits and credits.
    std::optional<std::pair<Paise, Paise>> journalPostings;
    // Every bill still open as Bill Adjustment lists it: the party's
    // account, the bill by our number (its "Voucher No."), the supplier's
    // own number of a purchase bill (its "Inv. No.", empty for the other
    // kinds), what is open (a debit bill positive). The payables name a
    // purchase bill by the supplier's number; the receivables name every
    // item by ours, so a sales return (a purchase bill of the buyer, whose
    // "Inv. No." is the invoice it came back against) stands under its own
    // number there, beside that invoice.
    struct OpenBill {
        std::string party, bill, supplierBill;
        Paise pending = 0;
        // Bill Adjustment's kind of bill ('S' an invoice) and its year.
        char kind = 0;
        int year = 0;
    };
    std::optional<std::vector<OpenBill>> openBills;
    // What each party's sales invoices posted to it in the year (debit
    // positive), and each party's purchase bills (credit positive), as the
    // ledger holds them; and the year the book debts are of.
    std::optional<std::map<std::string, Paise>> invoicedToParties, billedByParties;
    int yearCode = 0;
    // The sub-categories of the loan accounts (account type 1).
    std::set<std::string> loanHeads{"CL", "LT", "LG"};
    // The accounts the tax deducted at source is credited to.
    std::set<std::string> tdsAccounts;
    // Excise goods and lots as the caller worked them out from what was
    // typed: the duties (excise, cesses and additional duty) the register's
    // purchases carried in, what the outward documents passed on net of
    // what buyers sent back, and what the stock left in the register still
    // carries, each duty's share rounded to the paisa; the register's
    // quantities by item code; what each lot still holds by item code and
    // lot number; and the items' descriptions, which the excise reports
    // show in place of the codes. With them, what the year's purchase bills
    // came to, which Annexure D lists.
    std::optional<Paise> dutyTakenIn, dutyPassedOn, dutyOnHand, purchaseBills;
    std::optional<std::map<std::string, double>> registerQuantities;
    // The register's entries by the line it names them on ("RG23D No|inward
    // document|dd/MM/yyyy|item code"), what each received. A returned piece
    // keeps the number of the entry it was drawn on, so a buyer's return of
    // an invoice that drew on two entries of one number (two earlier returns
    // of one entry, or an entry and a return of it) makes two entries on one
    // line, which the register's rows cannot tell apart. With these, each
    // counts once.
    std::optional<std::map<std::string, std::vector<double>>> registerEntries;
    std::optional<std::map<std::pair<std::string, std::string>, double>> lotQuantities;
    std::map<std::string, std::string> itemNames;
};

// One comparison: what the report shows, what its notes say it leaves out
// (or shows beside the ledger), and the ledger's figure.
struct AgreementPair {
    std::string what;
    Paise report = 0, explained = 0, ledger = 0;
    bool Held() const { return report + explained == ledger; }
    std::string Text() const {
        return what + ": report " + RupeesText(report) + (explained ? " + noted " + RupeesText(explained) : "") +
               (Held() ? " = ledger " : " but ledger ") + RupeesText(ledger) +
               (Held() ? "" : " (difference " + RupeesText(ledger - report - explained) + ")");
    }
};

struct AgreementResult {
    std::vector<AgreementPair> pairs;
    std::vector<std::string> faults;   // what no pair shows: a note, a missing bill
    std::vector<std::string> counted;  // what was counted and held, for the log
    bool Agrees() const {
        if (!faults.empty()) return false;
        for (const AgreementPair& p : pairs)
            if (!p.Held()) return false;
        return true;
    }
};

namespace agreement_detail {

struct Balance {
    Paise opening = 0, turnover = 0, closing = 0;
    std::string category;
};

inline std::map<std::string, Balance> Balances(const TrialBalanceFigures& tb) {
    std::map<std::string, Balance> out;
    for (const TrialBalanceRow& r : tb.rows)
        out[r.code] = {PaiseOfRupees(r.Opening()), PaiseOfRupees(r.debit - r.credit), PaiseOfRupees(r.Closing()),
                       r.category};
    return out;
}

// What a report's notes add to its rows: the parts not listed, less the
// parts listed that the ledger does not hold; the ledger's figure; and the
// faults they tell of.
struct Noted {
    std::optional<Paise> ledger;
    Paise explained = 0;
};

inline Noted ReadNotes(const std::string& report, const std::string& file, std::vector<std::string>& faults) {
    Noted n;
    for (const NoteLine& l : ReadNoteLines(file)) {
        switch (l.kind) {
            case NoteLine::Kind::Ledger: n.ledger = l.paise; break;
            case NoteLine::Kind::NotListed: n.explained += l.paise; break;
            case NoteLine::Kind::ListedApart: n.explained -= l.paise; break;
            case NoteLine::Kind::Unaccounted: faults.push_back(report + " says: " + l.text); break;
            case NoteLine::Kind::NotCompared: faults.push_back(report + " was not compared: " + l.text); break;
            case NoteLine::Kind::Other: break;
        }
    }
    if (!n.ledger) faults.push_back(report + " gives no ledger figure below its totals");
    return n;
}

}  // namespace agreement_detail

// Every pair the reports given allow, as described above.
inline AgreementResult CheckAgreement(const AgreementReports& r, const AgreementBooks& books) {
    using namespace agreement_detail;
    AgreementResult out;
    const TrialBalanceFigures tb = ReadTrialBalanceFile(r.trialBalance);
    const std::map<std::string, Balance> balances = Balances(tb);
    const auto sumOf = [&](const std::function<bool(const std::string&)>& pick, Paise Balance::*figure) {
        Paise sum = 0;
        for (const auto& [code, b] : balances)
            if (pick(code)) sum += b.*figure;
        return sum;
    };
    const auto headIn = [&](const std::set<std::string>& heads) {
        return [&books, heads](const std::string& code) { return heads.count(books.head(code)) > 0; };
    };
    const auto in = [](const std::set<std::string>& codes) {
        return [codes](const std::string& code) { return codes.count(code) > 0; };
    };

    // The trial balance's sides.
    if (tb.difference) out.faults.push_back("the trial balance shows a difference line: " + tb.difference->title);
    out.pairs.push_back({"trial balance: closing debit side against credit side", PaiseOfRupees(tb.total.closingDr), 0,
                         PaiseOfRupees(tb.total.closingCr)});
    out.pairs.push_back({"trial balance: opening debit side against credit side", PaiseOfRupees(tb.total.openingDr), 0,
                         PaiseOfRupees(tb.total.openingCr)});

    // The final accounts against the trial balance.
    std::optional<Paise> unpostedStock;
    if (r.trading && r.profitLoss && r.balanceSheet) {
        const StatementFigures trading = ReadStatementText(*r.trading, true);
        const StatementFigures profitLoss = ReadStatementText(*r.profitLoss, false);
        const StatementFigures balanceSheet = ReadStatementText(*r.balanceSheet, false);
        Paise unposted = 0;
        for (const std::string& line : trading.notes) {
            const auto at = line.find(" at ");
            if (line.rfind("Closing stock is not posted", 0) == 0 && at != std::string::npos) {
                std::string value = line.substr(at + 4);
                if (!value.empty() && value.back() == '.') value.pop_back();
                unposted = PaiseOfRupees(CellAmountOr0(value));
            }
        }
        unpostedStock = unposted;
        // Stock not posted is only said below the statements, not counted.
        const Paise trade = sumOf(headIn(books.tradingHeads), &Balance::closing);
        const Paise pl = sumOf(headIn(books.profitLossHeads), &Balance::closing);
        const Paise gross = -trade, net = gross - pl;
        const auto shown = [](const StatementFigures& s, const char* profit, const char* loss) {
            if (const auto p = s.Amount(profit)) return PaiseOfRupees(*p);
            if (const auto l = s.Amount(loss)) return -PaiseOfRupees(*l);
            return Paise{0};
        };
        out.pairs.push_back({"trading account: gross profit against the trial balance's trading accounts",
                             shown(trading, "GROSS PROFIT", "GROSS LOSS"), 0, gross});
        out.pairs.push_back({"profit and loss account: net profit against the trial balance",
                             shown(profitLoss, "NET PROFIT", "NET LOSS"), 0, net});
        // Each account stands on the side of its balance, whatever its
        // category's side: debits among the assets, credits among the
        // liabilities; the year's result on its own side.
        Paise assets = net < 0 ? -net : 0, liabilities = net > 0 ? net : 0;
        for (const auto& [code, b] : balances) {
            if (!books.assetCategories.count(b.category) && !books.liabilityCategories.count(b.category)) continue;
            if (b.closing > 0) assets += b.closing;
            else liabilities -= b.closing;
        }
        if (balanceSheet.Amount("Balance Sheet Difference"))
            out.faults.push_back("the balance sheet shows a difference line");
        out.pairs.push_back({"balance sheet: assets against the trial balance", PaiseOfRupees(balanceSheet.RightTotal()),
                             0, assets});
        out.pairs.push_back({"balance sheet: liabilities and the net profit against the trial balance",
                             PaiseOfRupees(balanceSheet.LeftTotal()), 0, liabilities});
        if (r.balanceSheetReport) {
            // Its sides' totals stand beside their captions.
            std::optional<double> assetsShown, liabilitiesShown;
            for (const auto& row : CsvRecords(*r.balanceSheetReport))
                for (std::size_t i = 0; i + 1 < row.size(); ++i) {
                    if (TrimmedCell(row[i]) == "Total Assets") assetsShown = CellAmount(row[i + 1]);
                    if (TrimmedCell(row[i]) == "Total Liabilities") liabilitiesShown = CellAmount(row[i + 1]);
                }
            if (!assetsShown || !liabilitiesShown) out.faults.push_back("the balance sheet report shows no side's total");
            out.pairs.push_back({"balance sheet report: total assets against the trial balance",
                                 PaiseOfRupees(assetsShown.value_or(0)), 0, assets});
            out.pairs.push_back({"balance sheet report: total liabilities and the net profit against the trial balance",
                                 PaiseOfRupees(liabilitiesShown.value_or(0)), 0, liabilities});
        }
    }

    // Receivables and payables against the parties' balances.
    const auto parties = [&](const std::string& name, const std::string& file, Paise listed,
                             const std::set<std::string>& heads) {
        const Noted noted = ReadNotes(name, file, out.faults);
        out.pairs.push_back({name + ": rows and what the note says they leave out, against its ledger figure", listed,
                             noted.explained, noted.ledger.value_or(0)});
        out.pairs.push_back({name + ": the note's ledger figure against the parties' balances in the trial balance",
                             noted.ledger.value_or(0), 0, sumOf(headIn(heads), &Balance::closing)});
    };
    // The rows a report lists by party and bill number, each with what is
    // open; two years' bills may share a number, so each open bill takes
    // one row of its number and amount.
    using Listed = std::map<std::pair<std::string, std::string>, std::multiset<Paise>>;
    const auto missingBills = [&](const std::string& name, const std::set<std::string>& heads, Listed listed,
                                  bool bySupplierNumber) {
        if (!books.openBills) return;
        int held = 0;
        for (const AgreementBooks::OpenBill& b : *books.openBills) {
            if (!heads.count(books.head(b.party))) continue;
            const std::string& bill = bySupplierNumber && !b.supplierBill.empty() ? b.supplierBill : b.bill;
            std::multiset<Paise>& rows = listed[{b.party, bill}];
            const auto same = rows.find(b.pending);
            if (same != rows.end()) {
                rows.erase(same);
                ++held;
            } else if (rows.empty()) {
                out.faults.push_back(name + " do not list the open bill " + bill + " of " + b.party);
            } else {
                out.faults.push_back(name + " list " + bill + " of " + b.party + " at " + RupeesText(*rows.begin()) +
                                     ", Bill Adjustment at " + RupeesText(b.pending));
            }
        }
        const int listedBills = held;
        out.counted.push_back(name + ": " + std::to_string(listedBills) +
                              " open bills as Bill Adjustment lists them, each listed with what is open");
    };
    if (r.receivables) {
        const AgeingFigures ageing = ReadAgeingFile(*r.receivables);
        parties("receivables", *r.receivables, PaiseOfRupees(ageing.total.pending), books.receivableHeads);
        Listed listed;
        for (const AgeingParty& p : ageing.parties) {
            const std::string party = p.party.substr(0, p.party.find(' '));
            for (const AgeingRow& row : p.bills) listed[{party, TrimmedCell(row.bill)}].insert(PaiseOfRupees(row.pending));
        }
        missingBills("receivables", books.receivableHeads, std::move(listed), false);
    }
    // The other bills reports: their "Total" line's last figure is what is
    // open; the lists of bills read as the payables' rows are.
    for (const AgreementReports::PartiesReport& p : r.partiesReports) {
        const std::vector<double> total = ReadTotalLine(p.file);
        const Paise open = PaiseOfRupees(total.empty() ? 0.0 : total.back());
        parties(p.name, p.file, p.payables ? -open : open, p.payables ? books.payableHeads : books.receivableHeads);
        if (p.bills == AgreementReports::BillsNamed::None) continue;
        Listed listed;
        for (const PayableParty& party : ReadPayablesFile(p.file).parties) {
            const std::string code = party.party.substr(0, party.party.find(' '));
            for (const PayableRow& row : party.bills)
                listed[{code, row.bill}].insert(p.payables ? -PaiseOfRupees(row.pending) : PaiseOfRupees(row.pending));
        }
        missingBills(p.name, p.payables ? books.payableHeads : books.receivableHeads, std::move(listed),
                     p.bills == AgreementReports::BillsNamed::SupplierNumber);
    }
    if (r.payables) {
        const PayablesFigures payables = ReadPayablesFile(*r.payables);
        // The payables count what is owed, credit positive.
        parties("payables", *r.payables, -PaiseOfRupees(payables.total), books.payableHeads);
        Listed listed;
        for (const PayableParty& p : payables.parties) {
            const std::string party = p.party.substr(0, p.party.find(' '));
            for (const PayableRow& row : p.bills) listed[{party, row.bill}].insert(-PaiseOfRupees(row.pending));
        }
        missingBills("payables", books.payableHeads, std::move(listed), true);
    }

    // The parties over an amount (of 0.00): each party's row against what
    // its invoices (bills) posted to it; a party either side leaves out is
    // a fault.
    const auto overAmount = [&](const std::string& name, const std::string& file,
                                const std::map<std::string, Paise>& ledger, const std::set<std::string>& heads) {
        std::map<std::string, Paise> shown, posted;
        for (const auto& row : CsvRecords(file)) {
            if (row.size() < 3) continue;
            const std::string code = TrimmedCell(row[0]);
            const std::optional<double> amount = CellAmount(row.back());
            if (code.empty() || !amount || !heads.count(books.head(code))) continue;
            shown[code] += PaiseOfRupees(*amount);
        }
        for (const auto& [party, amount] : ledger)
            if (amount != 0 && heads.count(books.head(party))) posted[party] = amount;
        Paise listed = 0, total = 0;
        int held = 0;
        for (const auto& [party, amount] : shown) {
            listed += amount;
            const auto found = posted.find(party);
            if (found == posted.end())
                out.faults.push_back(name + " list " + party + " at " + RupeesText(amount) +
                                     ", which the ledger does not");
            else if (found->second != amount)
                out.faults.push_back(name + " list " + party + " at " + RupeesText(amount) + ", the ledger " +
                                     RupeesText(found->second));
            else ++held;
        }
        for (const auto& [party, amount] : posted) {
            total += amount;
            if (!shown.count(party))
                out.faults.push_back(name + " leave out " + party + " at " + RupeesText(amount));
        }
        out.pairs.push_back({name + ": the parties' total against what their documents posted to them", listed, 0,
                             total});
        out.counted.push_back(name + ": " + std::to_string(held) + " parties as their documents posted to them");
    };
    if (r.debtorsOver && books.invoicedToParties)
        overAmount("the debtors over an amount", *r.debtorsOver, *books.invoicedToParties, books.receivableHeads);
    if (r.creditorsOver && books.billedByParties)
        overAmount("the creditors over an amount", *r.creditorsOver, *books.billedByParties, books.payableHeads);
    // The book debts: each debtor's invoice of the year still pending, as
    // Bill Adjustment has it open.
    if (r.bookDebts && books.openBills) {
        std::multiset<std::pair<std::string, Paise>> shown, open;
        for (const auto& row : CsvRecords(*r.bookDebts))
            if (row.size() >= 4 && IsShownDate(row[1]) && CellAmount(row[3]))
                shown.insert({TrimmedCell(row[0]), PaiseOfRupees(CellAmountOr0(row[3]))});
        Paise listed = 0, pending = 0;
        for (const auto& [bill, amount] : shown) listed += amount;
        for (const AgreementBooks::OpenBill& b : *books.openBills)
            if (b.kind == 'S' && b.year == books.yearCode && b.pending != 0 &&
                books.receivableHeads.count(books.head(b.party))) {
                open.insert({b.bill, b.pending});
                pending += b.pending;
            }
        for (const auto& [bill, amount] : shown)
            if (!open.count({bill, amount}))
                out.faults.push_back("the book debts list " + bill + " at " + RupeesText(amount) +
                                     ", which Bill Adjustment does not have open so");
        for (const auto& [bill, amount] : open)
            if (!shown.count({bill, amount}))
                out.faults.push_back("the book debts leave out " + bill + ", open at " + RupeesText(amount));
        out.pairs.push_back({"the book debts: the invoices still pending against the debtors' invoices Bill Adjustment "
                             "has open", listed, 0, pending});
    }

    // The schedules: each account's closing balance on its side against the
    // trial balance's, every account the side keeps listed and no other, and
    // the total line the sum of the accounts listed.
    const auto schedule = [&](const std::string& name, const std::string& file,
                              const std::function<bool(Paise)>& keeps) {
        std::map<std::string, Paise> shown;
        std::optional<std::pair<Paise, Paise>> totals;
        Paise debits = 0, credits = 0;
        for (const auto& row : CsvRecords(file)) {
            if (row.size() < 3) continue;
            const std::optional<double> dr = CellAmount(row[row.size() - 2]), cr = CellAmount(row.back());
            if (!dr || !cr) continue;
            const std::string first = TrimmedCell(row[0]);
            bool total = first == "Total";
            for (const std::string& cell : row) total = total || TrimmedCell(cell) == "Total";
            if (total) totals = {PaiseOfRupees(*dr), PaiseOfRupees(*cr)};
            else if (!first.empty()) {
                shown[first] += PaiseOfRupees(*dr) - PaiseOfRupees(*cr);
                debits += PaiseOfRupees(*dr);
                credits += PaiseOfRupees(*cr);
            }
        }
        int held = 0;
        for (const auto& [code, b] : balances) {
            const auto found = shown.find(code);
            if (!keeps(b.closing)) {
                if (found != shown.end())
                    out.faults.push_back(name + " lists " + code + " at " + RupeesText(found->second) +
                                         ", which its side leaves out (its balance " + RupeesText(b.closing) + ")");
            } else if (found == shown.end()) {
                out.faults.push_back(name + " leaves out " + code + " at " + RupeesText(b.closing));
            } else if (found->second != b.closing) {
                out.faults.push_back(name + " shows " + code + " at " + RupeesText(found->second) +
                                     ", the trial balance at " + RupeesText(b.closing));
            } else ++held;
        }
        for (const auto& [code, amount] : shown)
            if (!balances.count(code))
                out.faults.push_back(name + " lists " + code + ", which the trial balance does not");
        if (!totals) out.faults.push_back(name + " has no total line");
        else {
            out.pairs.push_back({name + ": its total debit against the debits it lists", totals->first, 0, debits});
            out.pairs.push_back({name + ": its total credit against the credits it lists", totals->second, 0, credits});
        }
        out.counted.push_back(name + ": " + std::to_string(held) +
                              " accounts' closing balances as the trial balance's");
    };
    if (r.schedule) schedule("the schedule", *r.schedule, [](Paise b) { return b != 0; });
    if (r.debitSchedule) schedule("the debit schedule", *r.debitSchedule, [](Paise b) { return b > 0; });
    if (r.creditSchedule) schedule("the credit schedule", *r.creditSchedule, [](Paise b) { return b < 0; });

    // The loans: each loan account whose balance stands on the report's
    // side listed at it (credit positive on the payables' side), no other,
    // and the total line their sum.
    const auto loans = [&](const std::string& name, const std::string& file, bool payable) {
        std::map<std::string, Paise> shown;
        std::optional<Paise> total;
        for (const auto& row : CsvRecords(file)) {
            if (row.size() < 2) continue;
            const std::optional<double> amount = CellAmount(row.back());
            if (!amount) continue;
            const std::string first = TrimmedCell(row[0]);
            bool isTotal = false;
            for (const std::string& cell : row) isTotal = isTotal || TrimmedCell(cell) == "Total";
            if (isTotal) total = PaiseOfRupees(*amount);
            else if (!first.empty() && books.loanHeads.count(books.head(first))) shown[first] += PaiseOfRupees(*amount);
        }
        Paise owed = 0;
        int held = 0;
        for (const auto& [code, b] : balances) {
            if (!books.loanHeads.count(books.head(code))) continue;
            const Paise onSide = payable ? -b.closing : b.closing;
            const auto found = shown.find(code);
            if (onSide <= 0) {
                if (found != shown.end())
                    out.faults.push_back(name + " list " + code + " at " + RupeesText(found->second) +
                                         ", whose balance is " + RupeesText(b.closing) + " (debit positive)");
                continue;
            }
            owed += onSide;
            if (found == shown.end()) out.faults.push_back(name + " leave out " + code + " at " + RupeesText(onSide));
            else if (found->second != onSide)
                out.faults.push_back(name + " show " + code + " at " + RupeesText(found->second) +
                                     ", the trial balance at " + RupeesText(onSide));
            else ++held;
        }
        out.pairs.push_back({name + ": the total against the loan accounts' balances on its side", total.value_or(0), 0,
                             owed});
        out.counted.push_back(name + ": " + std::to_string(held) + " loan accounts at their balances");
    };
    if (r.loansPayable) loans("loans payable", *r.loansPayable, true);
    if (r.loansReceivable) loans("loans receivable", *r.loansReceivable, false);

    // The TDS return: what it says was deducted against the year's credit
    // to the accounts of the tax deducted, and what it says was paid
    // against what the documents credited under deduction.
    if (r.tdsReturn) {
        const std::vector<double> total = ReadTotalLine(*r.tdsReturn);
        const Paise paid = PaiseOfRupees(total.size() >= 2 ? total[total.size() - 2] : 0.0);
        const Paise deducted = PaiseOfRupees(total.empty() ? 0.0 : total.back());
        out.pairs.push_back({"TDS return: the tax deducted against the credit to the tax's accounts in the year",
                             deducted, 0, -sumOf(in(books.tdsAccounts), &Balance::turnover)});
        out.pairs.push_back(
            {"TDS return: the amounts paid against what the documents credited under deduction", paid, 0, r.tdsPaid});
    }

    // Registers and books against their accounts' movement in the year.
    const auto register_ = [&](const std::string& name, const std::string& file, Paise listed,
                               const std::function<bool(const std::string&)>& accounts) {
        const Noted noted = ReadNotes(name, file, out.faults);
        out.pairs.push_back({name + ": rows and what the note says beside them, against its ledger figure", listed,
                             noted.explained, noted.ledger.value_or(0)});
        out.pairs.push_back({name + ": the note's ledger figure against the accounts' movement in the trial balance",
                             noted.ledger.value_or(0), 0, sumOf(accounts, &Balance::turnover)});
    };
    // Tax and sales are credits.
    if (r.vatDetail) register_("VAT detail", *r.vatDetail, -PaiseOfRupees(ReadVatFile(*r.vatDetail).tax), in(books.taxAccounts));
    // The tax summaries print their tax first on their total line, the VAT
    // forms after the value taxed; the purchase side's tax is a debit.
    struct TaxRegister {
        const char* name;
        const std::optional<std::string>* file;
        std::size_t taxColumn;
        bool purchases;
    };
    for (const TaxRegister& t : {TaxRegister{"sales tax summary", &r.salesTaxSummary, 0, false},
                                 TaxRegister{"sales tax columnwise", &r.salesTaxColumns, 0, false},
                                 TaxRegister{"tax summary of sales", &r.taxSummary, 0, false},
                                 TaxRegister{"sales VAT form", &r.salesVatForm, 1, false},
                                 TaxRegister{"purchase tax summary", &r.purchaseTaxSummary, 0, true},
                                 TaxRegister{"purchase tax columnwise", &r.purchaseTaxColumns, 0, true},
                                 TaxRegister{"tax summary of purchases", &r.purchaseSummary, 0, true},
                                 TaxRegister{"purchase VAT form", &r.purchaseVatForm, 1, true},
                                 TaxRegister{"sales against purchases", &r.salesAgainstPurchases, 1, false}}) {
        if (!*t.file) continue;
        const std::vector<double> total = ReadTotalLine(**t.file);
        const Paise tax = PaiseOfRupees(total.size() > t.taxColumn ? total[t.taxColumn] : 0.0);
        register_(t.name, **t.file, t.purchases ? tax : -tax, in(books.taxAccounts));
    }
    if (r.serviceTax)
        register_("service tax liability", *r.serviceTax, -PaiseOfRupees(ReadVatFile(*r.serviceTax).tax),
                  in(books.serviceTaxAccounts));
    if (r.salesBook)
        register_("sales book", *r.salesBook, -PaiseOfRupees(ReadSalesBookFile(*r.salesBook).toAccounts),
                  headIn(books.salesHeads));
    if (r.purchaseBook)
        register_("purchase book", *r.purchaseBook, PaiseOfRupees(ReadPurchaseBookFile(*r.purchaseBook).toAccounts),
                  headIn(books.purchaseHeads));
    // The summaries end as the books do: the total and what went to the
    // accounts.
    if (r.salesBookSummary)
        register_("sales book summary", *r.salesBookSummary,
                  -PaiseOfRupees(ReadSalesBookFile(*r.salesBookSummary).toAccounts), headIn(books.salesHeads));
    if (r.purchaseBookSummary)
        register_("purchase book summary", *r.purchaseBookSummary,
                  PaiseOfRupees(ReadPurchaseBookFile(*r.purchaseBookSummary).toAccounts), headIn(books.purchaseHeads));

    const auto cashBank = [&](const std::string& name, const std::vector<std::pair<std::string, std::string>>& list) {
        for (const auto& [account, file] : list) {
            const CashBookFigures book = ReadCashBookFile(file);
            const auto found = balances.find(account);
            const Balance b = found == balances.end() ? Balance{} : found->second;
            out.pairs.push_back({name + account + ": opening balance", PaiseOfRupees(book.opening), 0, b.opening});
            out.pairs.push_back({name + account + ": receipts less payments",
                                 PaiseOfRupees(book.receipts) - PaiseOfRupees(book.payments), 0, b.turnover});
            out.pairs.push_back({name + account + ": closing balance", PaiseOfRupees(book.closing), 0, b.closing});
        }
    };
    cashBank("cash and bank book of ", r.cashBankBooks);
    cashBank("narrow cash and bank book of ", r.narrowBooks);
    cashBank("daily balances of ", r.dailyBalances);

    if (r.journalBook) {
        const JournalBookFigures book = ReadJournalBookFile(*r.journalBook);
        out.pairs.push_back({"journal book: debits against credits", PaiseOfRupees(book.debit), 0,
                             PaiseOfRupees(book.credit)});
        if (books.journalPostings) {
            out.pairs.push_back({"journal book: debits against the journal vouchers' postings", PaiseOfRupees(book.debit),
                                 0, books.journalPostings->first});
            out.pairs.push_back({"journal book: credits against the journal vouchers' postings",
                                 PaiseOfRupees(book.credit), 0, books.journalPostings->second});
        }
    }

    for (const AgreementReports::TypedTotal& t : r.typedTotals) {
        Paise shown = 0;
        if (t.everyTotal) {
            for (const auto& row : CsvRecords(t.file)) {
                std::size_t first = 0;
                while (first < row.size() && TrimmedCell(row[first]).empty()) ++first;
                const std::string label = first < row.size() ? TrimmedCell(row[first]) : "";
                if (first + 1 >= row.size() || (label != "Total" && label.rfind("Total of ", 0) != 0)) continue;
                std::size_t last = row.size() - 1;
                while (last > first && !CellAmount(row[last])) --last;
                shown += PaiseOfRupees(CellAmountOr0(row[last]));
            }
        } else {
            const std::vector<double> total = ReadTotalLine(t.file);
            shown = PaiseOfRupees(total.empty() ? 0.0 : total.back());
        }
        out.pairs.push_back({t.name + ": its total against what the documents typed", shown, 0, t.typed});
    }

    // The stock on hand is in the books once posted; until then the final
    // accounts say it is not, and what the stock account holds is the
    // year's opening stock. The books hold it at cost: the valuations'
    // figure; a caller without them holds the statement so.
    const auto found = balances.find(books.closingStockAccount);
    const Paise posted = found == balances.end() ? 0 : found->second.closing;
    const auto againstBooks = [&](const std::string& name, Paise value) {
        if (unpostedStock && *unpostedStock)
            out.pairs.push_back({name + ": value against the stock the final accounts say is not posted", value, 0,
                                 *unpostedStock});
        else
            out.pairs.push_back({name + ": value against the closing stock posted to " + books.closingStockAccount,
                                 value, 0, posted});
    };
    if (r.stockStatement) {
        const Paise value = PaiseOfRupees(ReadStockFile(*r.stockStatement).totalValue);
        if (r.stockValuations.empty()) againstBooks("stock statement", value);
        if (books.stockValue)
            out.pairs.push_back({"stock statement: value against the stock left as worked out from the documents",
                                 value, 0, *books.stockValue});
    }
    for (const auto& [name, file] : r.stockValuations) {
        const Paise value = PaiseOfRupees(ReadStockFile(file).totalValue);
        againstBooks(name, value);
        if (books.stockAtCost)
            out.pairs.push_back({name + ": value against the stock at cost worked out from the documents", value, 0,
                                 *books.stockAtCost});
    }
    for (const auto& [reports, figure, rate] :
         {std::tuple{&r.stockBeforeTax, books.stockBeforeTax, "the rate before tax"},
          std::tuple{&r.stockAfterTax, books.stockAfterTax, "the rate after tax"}})
        for (const auto& [name, file] : *reports)
            if (figure)
                out.pairs.push_back({name + ": value against the stock at " + rate + " worked out from the documents",
                                     PaiseOfRupees(ReadStockFile(file).totalValue), 0, *figure});
    // Quantities in thousandths, each item's closing in each godown against
    // the caller's; an item or godown the report lists or leaves out that
    // the documents do not is a fault as well.
    const auto quantities = [&](const std::string& name, std::map<std::pair<std::string, std::string>, std::int64_t> shown) {
        std::map<std::pair<std::string, std::string>, std::int64_t> left;
        for (const auto& [at, qty] : *books.stockQuantities) left[at] = std::llround(qty * 1000);
        for (const auto& [at, qty] : shown)
            if (!left.count(at)) left[at] = 0;
        int held = 0;
        for (const auto& [at, qty] : left) {
            const auto found = shown.find(at);
            const std::int64_t listed = found == shown.end() ? 0 : found->second;
            if (listed == qty) ++held;
            else
                out.faults.push_back(name + " shows " + FormatNumber(listed / 1000.0, "0.000") + " of " + at.first +
                                     " in " + at.second + " where the documents left " + FormatNumber(qty / 1000.0, "0.000"));
        }
        out.counted.push_back(name + ": " + std::to_string(held) +
                              " closing quantities of an item in a godown as the documents left them");
    };
    if (r.stockQuantities && books.stockQuantities) {
        std::map<std::string, std::string> codeOf;
        for (const auto& [code, name] : books.godownNames) codeOf[name] = code;
        std::map<std::pair<std::string, std::string>, std::int64_t> shown;
        for (const StockRow& row : ReadStockFile(*r.stockQuantities).rows) {
            const auto code = codeOf.find(row.godown);
            shown[{row.item, code == codeOf.end() ? row.godown : code->second}] += std::llround(row.closing * 1000);
        }
        quantities("the quantity statement", std::move(shown));
    }
    if (r.stockBook && books.stockQuantities) {
        // The stock book's item totals: the item's code, then what came in,
        // went out and is left, over the godowns, under "Inward", "Outward"
        // and "Balance".
        std::map<std::string, std::int64_t> shown, left;
        for (const auto& row : CsvRecords(*r.stockBook))
            if (row.size() == 6 && !TrimmedCell(row[0]).empty() && !IsShownDate(row[0]) && TrimmedCell(row[1]).empty() &&
                CellAmount(row[3]) && CellAmount(row[5]))
                shown[TrimmedCell(row[0])] += std::llround(CellAmountOr0(row[5]) * 1000);
        for (const auto& [at, qty] : *books.stockQuantities) left[at.first] += std::llround(qty * 1000);
        for (const auto& [item, qty] : shown)
            if (!left.count(item)) left[item] = 0;
        int held = 0;
        for (const auto& [item, qty] : left) {
            const auto found = shown.find(item);
            const std::int64_t listed = found == shown.end() ? 0 : found->second;
            if (listed == qty) ++held;
            else
                out.faults.push_back("the stock book shows " + FormatNumber(listed / 1000.0, "0.000") + " of " + item +
                                     " where the documents left " + FormatNumber(qty / 1000.0, "0.000"));
        }
        out.counted.push_back("the stock book: " + std::to_string(held) +
                              " items' closing quantities as the documents left them");
    }
    if (r.godownQuantities && books.stockQuantities) {
        std::map<std::pair<std::string, std::string>, std::int64_t> shown;
        for (const GodownQuantity& q : ReadGodownQuantityFile(*r.godownQuantities))
            shown[{q.item, q.godown}] += std::llround(q.balance * 1000);
        quantities("the godown-wise quantities", std::move(shown));
    }

    // Excise goods and lots. The duties against what the caller's documents
    // carried; the register's and the lots' quantities, in thousandths,
    // against what the documents left, an item or a lot that only one side
    // holds a fault as well.
    const auto sameQuantities = [&](const std::string& name, const std::string& what,
                                    const std::map<std::string, std::int64_t>& shown,
                                    std::map<std::string, std::int64_t> left) {
        for (const auto& [key, qty] : shown)
            if (!left.count(key)) left[key] = 0;
        int held = 0;
        for (const auto& [key, qty] : left) {
            const auto found = shown.find(key);
            const std::int64_t listed = found == shown.end() ? 0 : found->second;
            if (listed == qty) ++held;
            else
                out.faults.push_back(name + " shows " + FormatNumber(listed / 1000.0, "0.000") + " of " + key +
                                     " where the documents left " + FormatNumber(qty / 1000.0, "0.000"));
        }
        out.counted.push_back(name + ": " + std::to_string(held) + " " + what + " as the documents left them");
    };
    const auto nameOf = [&](const std::string& code) {
        const auto found = books.itemNames.find(code);
        return found == books.itemNames.end() ? code : found->second;
    };
    std::map<std::string, std::int64_t> registerLeft, lotsLeft;
    if (books.registerQuantities)
        for (const auto& [item, qty] : *books.registerQuantities) registerLeft[nameOf(item)] += std::llround(qty * 1000);
    if (books.lotQuantities)
        for (const auto& [at, qty] : *books.lotQuantities)
            lotsLeft[at.first + " lot " + at.second] += std::llround(qty * 1000);
    const auto dutyPair = [&](const std::string& what, Paise shown, const std::optional<Paise>& typed) {
        if (typed) out.pairs.push_back({what, shown, 0, *typed});
    };
    if (r.annexureD) {
        // Its "Total" line: each duty, the duties together, the bills' amount.
        const std::vector<double> total = ReadTotalLine(*r.annexureD);
        dutyPair("Annexure D: its duties against those the register's purchases carried",
                 PaiseOfRupees(total.size() > 4 ? total[4] : 0.0), books.dutyTakenIn);
        dutyPair("Annexure D: its bills' amount against what the purchase bills came to",
                 PaiseOfRupees(total.size() > 5 ? total[5] : 0.0), books.purchaseBills);
    }
    if (r.form2) {
        // Its closing lines: the duties received, the duty passed on net of
        // the returns, and what buyers sent back.
        std::map<std::string, Paise> underLabel;
        for (const auto& row : CsvRecords(*r.form2)) {
            if (row.empty() || TrimmedCell(row[0]) != "Duty received") continue;
            underLabel.clear();
            std::string label;
            for (const std::string& cell : row) {
                if (const auto amount = CellAmount(cell)) underLabel[label] += PaiseOfRupees(*amount);
                else if (!TrimmedCell(cell).empty()) label = TrimmedCell(cell);
            }
        }
        if (!underLabel.count("Duty received")) out.faults.push_back("Form 2 shows no duty received");
        dutyPair("Form 2: the duty received against that the register's purchases carried", underLabel["Duty received"],
                 books.dutyTakenIn);
        dutyPair("Form 2: the duty passed on, net of the returns, against the outward documents' shares",
                 underLabel["Duty passed on"], books.dutyPassedOn);
    }
    if (r.revenueStatement) {
        // Its "Duty passed on" line closes the report: the duties, then all
        // of them together, net of what buyers sent back.
        std::optional<double> passed;
        for (const auto& row : CsvRecords(*r.revenueStatement)) {
            if (row.empty() || TrimmedCell(row[0]) != "Duty passed on") continue;
            for (const std::string& cell : row)
                if (const auto amount = CellAmount(cell)) passed = amount;
        }
        if (!passed) out.faults.push_back("the statement of revenue shows no duty passed on");
        dutyPair("the statement of revenue: the duty passed on, net of the returns, against the outward documents' shares",
                 PaiseOfRupees(passed.value_or(0)), books.dutyPassedOn);
    }
    if (r.rg23dRegister && books.registerQuantities) {
        // Each entry's quantity received stands on every row of it, each
        // drawing on its own row.
        std::map<std::string, std::pair<std::string, std::set<std::int64_t>>> received;  // by line: its item, what came in
        std::map<std::string, std::int64_t> shown;
        for (const auto& row : CsvRecords(*r.rg23dRegister)) {
            if (row.size() < 5 || !IsShownDate(row[2]) || !CellAmount(row[4])) continue;
            // A buyer's return is an entry of its own, its goods named with
            // the register's "Returned: " mark; they are the item's again.
            std::string item = TrimmedCell(row[3]);
            if (item.rfind("Returned: ", 0) == 0) item = TrimmedCell(item.substr(10));
            auto& line = received[TrimmedCell(row[0]) + "|" + TrimmedCell(row[1]) + "|" + TrimmedCell(row[2]) + "|" + item];
            line.first = item;
            line.second.insert(std::llround(CellAmountOr0(row[4]) * 1000));
            if (row.size() >= 8) shown[item] -= std::llround(CellAmountOr0(row[7]) * 1000);
        }
        std::map<std::string, std::multiset<std::int64_t>> made;  // the documents' entries by the line they show on
        if (books.registerEntries)
            for (const auto& [line, entries] : *books.registerEntries) {
                const std::size_t cut = line.rfind('|');
                auto& on = made[line.substr(0, cut + 1) + nameOf(line.substr(cut + 1))];
                for (const double qty : entries) on.insert(std::llround(qty * 1000));
            }
        for (const auto& [line, in] : received) {
            const auto entries = made.find(line);
            if (!books.registerEntries || entries == made.end()) {
                if (books.registerEntries) out.faults.push_back("the RG23D register shows " + line + ", an entry the documents made none of");
                for (const std::int64_t qty : in.second) shown[in.first] += qty;
                continue;
            }
            // The line's rows show only what its entries received, and each
            // of them at least once where the entries' quantities differ.
            const std::set<std::int64_t> receivedByEntries(entries->second.begin(), entries->second.end());
            if (in.second != receivedByEntries) {
                out.faults.push_back("the RG23D register's line " + line + " shows other quantities received than its entries'");
                for (const std::int64_t qty : in.second) shown[in.first] += qty;
            } else {
                for (const std::int64_t qty : entries->second) shown[in.first] += qty;
            }
        }
        for (const auto& [line, entries] : made)
            if (!received.count(line)) out.faults.push_back("the RG23D register shows no line " + line);
        sameQuantities("the RG23D register", "items' quantities left in the register", shown, registerLeft);
    }
    if (r.pendingExcise) {
        std::map<std::string, std::int64_t> shown;
        for (const auto& row : CsvRecords(*r.pendingExcise))
            if (row.size() == 5 && IsShownDate(row[2]) && CellAmount(row[3]))
                shown[TrimmedCell(row[0])] += std::llround(CellAmountOr0(row[3]) * 1000);
        const std::vector<double> total = ReadTotalLine(*r.pendingExcise);
        dutyPair("pending excise stock: the duty on hand against the register's stock left, its duties shared out",
                 PaiseOfRupees(total.empty() ? 0.0 : total.back()), books.dutyOnHand);
        if (books.registerQuantities)
            sameQuantities("the pending excise stock", "items' quantities on hand in the register", shown, registerLeft);
    }
    if (r.lotQuantities && books.lotQuantities) {
        // Under each godown's and then each item's heading (a code and a
        // name), each lot's received, drawn and balance.
        std::string item;
        std::map<std::string, std::int64_t> shown;
        for (const auto& row : CsvRecords(*r.lotQuantities)) {
            if (row.size() == 2 && !CellAmount(row[1])) item = TrimmedCell(row[0]);
            else if (row.size() >= 5 && !CellAmount(row[0]) && CellAmount(row[row.size() - 3]) && CellAmount(row.back()))
                shown[item + " lot " + TrimmedCell(row[0])] += std::llround(CellAmountOr0(row.back()) * 1000);
        }
        sameQuantities("the lot-wise quantities", "lots' quantities", shown, lotsLeft);
    }
    if (r.lotValuation) {
        // Under each item's heading, each receipt's lots ("Lot P1") with
        // their balance and value.
        std::string item;
        std::map<std::string, std::int64_t> shown;
        for (const auto& row : CsvRecords(*r.lotValuation)) {
            if (row.size() == 2 && !CellAmount(row[1]) && !IsShownDate(row[1])) item = TrimmedCell(row[0]);
            else if (row.size() == 7 && TrimmedCell(row[0]).rfind("Lot ", 0) == 0)
                // Under "Receipt / Lot", its balance under "Balance".
                shown[item + " lot " + TrimmedCell(row[0]).substr(4)] += std::llround(CellAmountOr0(row[4]) * 1000);
        }
        if (books.lotQuantities) sameQuantities("the valuation by lot", "lots' balances", shown, lotsLeft);
        if (books.stockValue)
            out.pairs.push_back({"valuation by lot: value at cost against the stock at cost the documents left",
                                 PaiseOfRupees(ReadStockFile(*r.lotValuation).totalValue), 0, *books.stockValue});
    }
    return out;
}

// Prints every pair and fault under `label`, and fails the test on a pair
// that does not hold or a fault.
inline void ExpectAgreement(const AgreementResult& result, const std::string& label) {
    std::cout << "[agreement: " << label << "]\n";
    for (const AgreementPair& p : result.pairs) std::cout << "  " << (p.Held() ? "held   " : "FAILED ") << p.Text() << "\n";
    for (const std::string& c : result.counted) std::cout << "  held   " << c << "\n";
    for (const std::string& f : result.faults) std::cout << "  FAILED " << f << "\n";
    std::cout.flush();
    for (const AgreementPair& p : result.pairs) EXPECT_TRUE(p.Held()) << label << ": " << p.Text();
    for (const std::string& f : result.faults) ADD_FAILURE() << label << ": " << f;
}

}  // namespace veltrano::test
