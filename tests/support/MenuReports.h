// Every report the menus run, each with what the agreement check holds it
// against (tests/support/LedgerAgreement.h): the ledger, the stock at cost,
// at the rate type a statement is headed with, or the stock's quantities as
// the documents left them, or the documents as typed, worked out apart from
// the report's own query; or why it has no such figure. A report with
// a figure the check does not hold yet says so, with what it would take.
//
// The reports are named as the menus reach them: a report of a report
// family's tree by its id ("R0127"), a report screen of its own by its menu
// item ("mnuRTrialBalance"). The test that walks the menu map
// (tests/app/main/MenuReports_test.cpp) fails on a report of the menus that
// is not listed here and on an entry that names none.
// Read next: tests/support/LedgerAgreement.h, tests/app/main/RandomBooks_test.cpp.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace veltrano::test {

enum class ReportVerdict {
    Ledger,         // its figures held against the ledger
    StockAtCost,    // its value held against the stock at cost the documents left
    StockAtRate,    // its value held against the stock the documents left at the rate type it is headed with
    StockQuantity,  // no money figure; its quantities held against the stock the documents left
    Typed,          // its total held against what the documents it lists typed
    NoFigure,       // no figure the ledger or the stock holds: why
    NotHeldYet,     // a figure the check does not hold yet: what it would take
};

inline std::string_view VerdictText(ReportVerdict v) {
    switch (v) {
        case ReportVerdict::Ledger: return "held against the ledger";
        case ReportVerdict::StockAtCost: return "held against stock at cost";
        case ReportVerdict::StockAtRate: return "held against stock at its rate";
        case ReportVerdict::StockQuantity: return "quantities held against stock";
        case ReportVerdict::Typed: return "held against the documents as typed";
        case ReportVerdict::NoFigure: return "no figure";
        case ReportVerdict::NotHeldYet: return "NOT HELD YET";
    }
    return "";
}

struct MenuReport {
    ReportVerdict verdict;
    std::string_view why;  // the pair that holds it, or why none does
    // The journey that holds it where the random books hold none of its
    // documents (excise goods, lots); empty where the random books hold it.
    std::string_view journey = {};
};

// The report number of a report key ("R0127": 127), 0 for a menu item.
inline int ReportNumberOf(std::string_view key) {
    if (key.size() != 5 || key[0] != 'R' || key[1] == 'M') return 0;
    int n = 0;
    for (const char c : key.substr(1)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

inline const std::map<std::string, MenuReport>& MenuReports() {
    using V = ReportVerdict;
    static const std::map<std::string, MenuReport> reports{
        // Final accounts: screens of their own.
        {"mnu_balancesheet", {V::Ledger, "trading, profit and loss and balance sheet against the trial balance"}},
        {"mnuRTrialBalance", {V::Ledger, "its two sides, and every other pair's accounts read from it"}},
        {"mnuRAccountBalances", {V::Ledger, "the schedules of both sides and of each: every account's balance against "
                                            "the trial balance's"}},
        {"mnu_ledger", {V::NoFigure, "one account's postings as the ledger holds them: it is the ledger"}},
        {"mnuRQuickLedger", {V::NoFigure, "one account's postings as the ledger holds them: it is the ledger"}},
        {"mnuRLTDSCetificate", {V::NoFigure, "a certificate printed for one deduction, a document print"}},
        {"mnuRChitthiRpt", {V::NoFigure, "letters to parties naming their open bills, a document print"}},
        {"mnuRFreeFormatChqRpt", {V::NoFigure, "a cheque printed on a layout, a document print"}},
        {"mnuRCustomerReport", {V::NoFigure, "hidden at design time; runs nothing"}},
        {"mnuRSStockViewer", {V::NoFigure, "an enquiry screen over one item's stock; the stock reports hold the figures"}},
        {"mnuRSProdQuery", {V::NoFigure, "an enquiry screen over one item; the stock reports hold the figures"}},
        {"mnuMISSCustProf", {V::NoFigure, "a customer's profile shown on a screen; its balance is the ledger's, read by it"}},
        {"mnuMISCSales", {V::NoFigure, "a chart of the sales by month, drawn from the sales book's figures"}},
        {"mnuMISCPurchase", {V::NoFigure, "a chart of the purchases by month, drawn from the purchase book's figures"}},

        // Loans.
        {"R0118", {V::Ledger, "each loan account of a credit balance against the trial balance's"}},
        {"R0119", {V::Ledger, "each loan account of a debit balance against the trial balance's"}},
        {"R0238", {V::NoFigure, "a confirmation letter of one account's balance, a document print"}},
        // Cash and bank.
        {"R0103", {V::Ledger, "each cash and bank book's opening, movement and closing against its account"}},
        {"R0125", {V::NoFigure, "a pay-in slip of the cheques to deposit, a document print"}},
        {"R0138", {V::Ledger, "the narrow book's opening, movement and closing against its account"}},
        {"R0229", {V::Typed, "the receipts' lines set against no bill against those typed"}},
        {"R0230", {V::Typed, "the payments' lines set against no bill against those typed"}},
        {"R0236", {V::Ledger, "the daily balances' opening, movement and closing against the account"}},
        // Journal.
        {"R0104", {V::Ledger, "its debits and credits against the journal vouchers' postings"}},
        {"R0109", {V::Ledger, "the balance sheet's report file: its sides' totals against the trial balance"}},
        // Notes.
        {"R0113", {V::Typed, "the notes' total against the notes as typed"}},
        {"R0250", {V::Typed, "the credit notes' total against the credit notes as typed"}},
        {"R0251", {V::Typed, "the inward debit notes' total against those typed (none)"}},
        {"R0252", {V::Typed, "the debit notes' total against the debit notes as typed"}},
        {"R0253", {V::Typed, "the inward credit notes' total against those typed (none)"}},
        // Sales.
        {"R0101", {V::Ledger, "the sales book against its sales accounts"}},
        {"R0111", {V::Ledger, "the sales tax summary against the tax accounts"}},
        {"R0123", {V::NoFigure, "reminder letters to parties naming their open bills, a document print"}},
        {"R0127", {V::Ledger, "bills receivable against the debtors' balances and the open bills"}},
        {"R0133", {V::Ledger, "the book debts: each debtor's invoice of the year still pending against Bill "
                              "Adjustment"}},
        {"R0136", {V::Ledger, "the debtors over an amount: each party's invoices of the period against what they "
                              "posted to it (a turnover, not a balance)"}},
        {"R0139", {V::Ledger, "the columnwise sales book's tax against the tax accounts"}},
        {"R0226", {V::Ledger, "the tax summary of sales against the tax accounts"}},
        {"R0255", {V::Ledger, "the sales book by account against its sales accounts"}},
        {"R0256", {V::NoFigure, "the cancelled invoices, which post nothing"}},
        {"R0267", {V::Ledger, "bills receivable on account against the debtors' balances and the open bills"}},
        {"R0268", {V::Ledger, "the older bills receivable against the debtors' balances"}},
        {"R0269", {V::Ledger, "the receivables ageing against the debtors' balances and the open bills"}},
        {"R0270", {V::Ledger, "the older ageing against the debtors' balances"}},
        {"R0274", {V::Ledger, "the ageing summary against the debtors' balances"}},
        {"R0280", {V::NoFigure, "quotations post nothing; their amounts are the quotations' own"}},
        {"R0281", {V::Typed, "the item lines' total against the goods the invoices typed less the sales returns'"}},
        // Purchase.
        {"R0102", {V::Ledger, "the purchase book against its purchase accounts"}},
        {"R0112", {V::Ledger, "the purchase tax summary against the tax accounts"}},
        {"R0126", {V::Ledger, "bills payable against the creditors' balances and the open bills"}},
        {"R0137", {V::Ledger, "the creditors over an amount: each party's bills of the period against what they "
                              "posted to it (a turnover, not a balance)"}},
        {"R0140", {V::Ledger, "the columnwise purchase book's tax against the tax accounts"}},
        {"R0227", {V::Ledger, "the tax summary of purchases against the tax accounts"}},
        {"R0260", {V::Ledger, "the purchase book by account against its purchase accounts"}},
        {"R0271", {V::Ledger, "bills payable wide against the creditors' balances"}},
        {"R0272", {V::Ledger, "bills payable on account against the creditors' balances and the open bills"}},
        {"R0273", {V::Ledger, "the older bills payable against the creditors' balances"}},
        {"R0282", {V::Typed, "the item lines' total against the goods the bills typed less the purchase returns'"}},
        // Stock.
        {"R0201", {V::StockQuantity, "each item's closing quantity in each godown against what the documents left there"}},
        {"R0205", {V::StockQuantity, "each item's quantity left in the register against the documents"}},
        {"R0206", {V::NoFigure, "the gate passes of despatches, a list of documents"}},
        {"R0209", {V::StockAtRate, "the valuation before tax against the stock the documents left at the rate before tax"}},
        {"R0211", {V::StockAtCost, "the statement at cost against the stock at cost the documents left"}},
        {"R0215", {V::StockQuantity, "each item's closing quantity against what the documents left"}},
        {"R0216", {V::NoFigure, "where each receipt's goods went, a list of documents"}},
        {"R0217", {V::StockQuantity, "each item's balance in each godown against what the documents left there"}},
        {"R0221", {V::NoFigure, "the stock by gate pass, a list of documents"}},
        {"R0222", {V::StockQuantity, "each lot's balance against what the paint shop's documents left in it", "the paint shop's journey"}},
        {"R0223", {V::NoFigure, "the stock by document, a list of documents"}},
        {"R0225", {V::NoFigure, "where each lot's goods went, a list of documents"}},
        {"R0231", {V::NoFigure, "transfers sent and not yet received, a list of documents"}},
        {"R0232", {V::StockAtCost, "the statement by tax head at cost: its total against the stock at cost the documents left"}},
        {"R0263", {V::StockAtCost, "the valuation at cost against the stock at cost the documents left"}},
        {"R0264", {V::StockAtRate, "the valuation before tax against the stock the documents left at the rate before tax"}},
        {"R0265", {V::StockAtRate, "the valuation after tax against the stock the documents left at the rate after tax"}},
        {"R0266", {V::StockAtCost, "each lot's balance against the documents and the value at cost against the stock "
                                   "at cost left", "the paint shop's journey"}},
        {"R0283", {V::NoFigure, "the receipts' lines by item, a list of documents"}},
        {"R0284", {V::NoFigure, "the despatches' lines by item, a list of documents"}},
        {"R0287", {V::StockQuantity, "each item's register stock against the documents, its duty against the entries' "
                                     "duties shared out for what is left"}},
        {"R0288", {V::StockAtRate, "the statement before tax against the stock the documents left at the rate before tax"}},
        {"R0289", {V::StockAtRate, "the statement after tax against the stock the documents left at the rate after tax"}},
        {"R0295", {V::StockAtCost, "the valuation with its details at cost against the stock at cost the documents left"}},
        // Sales tax.
        {"R0237", {V::Ledger, "the VAT detail against the tax accounts"}},
        {"R0285", {V::Ledger, "the sales VAT form against the tax accounts"}},
        {"R0286", {V::Ledger, "the purchase VAT form against the tax accounts"}},
        // Excise, TDS, service tax.
        {"R0122", {V::Typed, "the duties and the bills' amount against the purchase bills as typed"}},
        {"R0210", {V::Typed, "the duty received against the purchase bills' duties, the duty passed on net of "
                              "returns against the invoices' shares of the entries they drew"}},
        {"R0120", {V::Ledger, "the tax deducted against the tax's account, the amounts against those credited"}},
        {"R0234", {V::Ledger, "the service tax liability against the service tax accounts"}},
        {"R0235", {V::Typed, "the service tax paid against the payments of it typed"}},
        // Status reports: documents still pending, which post nothing of their own.
        {"R0202", {V::NoFigure, "purchase challans not yet billed, which post nothing"}},
        {"R0203", {V::NoFigure, "despatches not yet invoiced, which post nothing"}},
        {"R0207", {V::Typed, "the duty passed on, net of buyers' returns, against the entries' shares the documents "
                              "drew"}},
        {"R0208", {V::NoFigure, "the brokers' commission worked out on invoices; no account holds it"}},
        {"R0212", {V::NoFigure, "purchase orders and what was received against them; orders post nothing"}},
        {"R0213", {V::NoFigure, "purchase orders and what was received against them; orders post nothing"}},
        {"R0214", {V::NoFigure, "purchase orders and what was received against them; orders post nothing"}},
        {"R0218", {V::NoFigure, "sales orders and what was despatched against them; orders post nothing"}},
        {"R0219", {V::NoFigure, "sales orders and what was despatched against them; orders post nothing"}},
        {"R0220", {V::NoFigure, "sales orders and what was despatched against them; orders post nothing"}},
        {"R0224", {V::NoFigure, "the delivery orders, which post nothing"}},
        {"R0233", {V::Ledger, "the sales against the purchases: its tax against the tax accounts"}},
        {"R0239", {V::NoFigure, "direct despatches not yet invoiced, which post nothing"}},
        {"R0240", {V::NoFigure, "delivery notes not yet despatched, which post nothing"}},
        // Range-bound documents: each prints documents as their stationery.
        {"R0290", {V::NoFigure, "sales documents printed in a range, a document print"}},
        {"R0291", {V::NoFigure, "purchase documents printed in a range, a document print"}},
        {"R0292", {V::NoFigure, "stock documents printed in a range, a document print"}},
        {"R0293", {V::NoFigure, "excise documents printed in a range, a document print"}},
        {"R0294", {V::NoFigure, "vouchers printed in a range, a document print"}},
        // Management summaries.
        {"R1001", {V::Typed, "the class-wise sales turnover: its total against the goods the invoices typed less the sales returns'"}},
        {"R1002", {V::Typed, "the party totals' sum against the goods the invoices typed less the sales returns'"}},
        {"R1003", {V::Typed, "the item totals' sum against the goods the invoices typed less the sales returns'"}},
        {"R1006", {V::Typed, "the party-wise sales' total against the goods the invoices typed less the sales returns'"}},
        {"R1004", {V::Typed, "the party totals' sum against the goods the bills typed less the purchase returns'"}},
        {"R1005", {V::Typed, "the item totals' sum against the goods the bills typed less the purchase returns'"}},
        {"R1007", {V::Typed, "the party-wise purchases' total against the goods the bills typed less the purchase returns'"}},
    };
    return reports;
}

}  // namespace veltrano::test
