// What a report says below its totals where the accounts it speaks for hold
// more than it lists: the ledger's figure for those accounts and, line by
// line, what the ledger holds that the report leaves out and how much, each
// worked out from the documents and postings themselves (never as the
// difference), so a report that misses documents says so in a last line,
// "Not accounted for ...". A line reads "<what>: <amount> Dr|Cr" (amounts
// debit positive, "#,##0.00"); the first names the ledger's figure, each
// "Not listed above: ..." line a part of it the rows above leave out.
//
// The notes reach the report files as the formulas note1 to note6 (slots 40
// to 45 on the control face), each printed by a part of the report footer
// that is left out while its formula is empty.
// Read next: BillsReceivable.cpp, BillsPayable.cpp (the bills reports),
// TdsServiceTax.cpp and VatReports.cpp (the tax reports), TradingBooks.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Date.h"

namespace veltrano {

class Connection;
struct FormulaSlot;

using LedgerNote = std::vector<std::string>;

inline constexpr int kLedgerNoteLines = 6;
inline constexpr int kLedgerNoteFirstSlot = 40;

// The note's lines as the formulas note1 to note6, empty ones for the lines
// it does not have; a note longer than six lines keeps its first five and
// the last (the one that says what is not accounted for).
void AddLedgerNote(std::vector<FormulaSlot>& formulas, const LedgerNote& note);

// "84,517.20 Dr", "1,000.00 Cr", "0.00": whole paise, debit positive.
std::string LedgerAmountText(std::int64_t paise);

// The bills receivable (or payable) as a report over the view AccRcbl (or
// AccPybl) selects them: every account of its side but cash, the party's
// account, group or regions chosen, the items dated (due) up to `upto`.
struct PartiesNoteCriteria {
    bool payables = false;
    int yearCode = 0;
    Date upto;
    bool dueBasis = true;
    std::string account;            // one account; empty for all
    std::optional<long long> group;  // a customer group (receivables)
    std::vector<long long> regions;  // customer regions (receivables)
    // Only some bills of a party are chosen (a broker or sales man, a
    // lower date bound, an amount other than "<> 0"): no comparison.
    bool billsOnly = false;
    // The older on-account layouts: the bills and notes of each party are
    // the rows, its voucher lines set against no bill shown apart under it
    // (not in the totals).
    bool linesApart = false;
};

// The ledger balance of the accounts such a report lists, and what of it
// the rows leave out: items falling due (dated) after `upto`, opening
// balances not entered bill by bill, voucher lines that settle no bill on
// accounts that are not parties (whose lines the views leave out), for the
// older on-account layouts the voucher lines shown apart, postings that
// match no bill or voucher line, and whatever none of these account for.
LedgerNote PartiesLedgerNote(Connection& db, const PartiesNoteCriteria& criteria);

// A tax register over the view SalesTaxDocuments: the documents of a period
// (from and to, "yyyy,MM,dd" as the criteria give them) under the heads of
// one tax group (none: every head and none), the notes too or the invoices
// and sales returns only. Or, `purchases`, a register over the view
// PurchaseTaxSummary of the purchase bills and purchase returns of a
// period, on our voucher's date or the supplier's invoice date, whose tax
// the heads' tax accounts take as a debit. Each side lists its own returns,
// negative, and never the other side's.
struct TaxNoteCriteria {
    std::string from, to;
    std::optional<int> taxGroup;
    bool notes = true;
    bool purchases = false;
    bool voucherDate = true;
};

// What the tax accounts of those heads (the heads that post their tax) took
// in the period, and what of it the rows leave out or show beside it: tax
// listed under heads that post none (booked into the sales or note's other
// account), the surcharge and turnover tax the tax postings add, the
// postings of other documents by their kind, and whatever none of these
// account for; for the purchase bills by the supplier's date, the tax of
// those listed but posted outside the period.
LedgerNote TaxLedgerNote(Connection& db, const TaxNoteCriteria& criteria);

// A sales (purchase) book: the invoices (bills) of a period with the sales
// (purchase) returns, negative, over the view SalesTaxSummary
// (PurchaseTaxSummary), of one sales (purchase) account or all, dated by
// the invoice (by the supplier's invoice or our voucher); a party chosen:
// no comparison.
struct BookNoteCriteria {
    bool purchases = false;
    std::string from, to;
    std::string account;
    bool partyChosen = false;
    bool voucherDate = false;
};

// What the book's accounts (the one chosen, else every sales (purchase)
// account and every account a listed document names) took in the ledger
// in the period, and what of it the rows leave out, by the kind of the
// documents that made it; a bill listed by the supplier's date but posted
// on our voucher's date outside the period; whatever none of these account
// for.
LedgerNote BookLedgerNote(Connection& db, const BookNoteCriteria& criteria);

}  // namespace veltrano
