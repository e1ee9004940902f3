// A return set against the bill it returns goods of. A buyer's return with
// value is a bill of its own among the purchase bills (kind "P", its party
// the buyer), a return to a supplier one among the sales invoices (kind "S",
// its party the supplier); left so, the invoice it returns would stay open
// at its full amount in every bill list, the return beside it as a credit,
// and each clerk would work out by hand what is still owed.
//
// So the save of a return sets it against the bills it names: the buyer's
// return against his sales invoice of the number its bill names (Invoice
// No.), dated on or before it; the return to a supplier against his purchase
// bills that brought its goods in, the latest first. Each bill takes what it
// still owes, in the order given, until the return is used up; both the
// bill's and the return's settled amounts rise by what was set off (through
// BillSettlement, under the rows' locks), and ReturnSetOff keeps it, so the
// bill lists, the ageing and the year-end all read what is still owed from
// the one place they read it from (total less settled). What a bill no longer
// owes stays open on the return: a credit of the party, offered by
// Bill Adjustment under the return's own kind, that a voucher sets off.
//
// A change or deletion of the return takes its set-offs back first; nothing
// here begins or commits: it runs inside the return's save.
// Read next: BillSettlement.h, app/shell/BillTables.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/Date.h"

namespace veltrano {

class Connection;

namespace ReturnSetOff {

// A bill by kind ("S" or "P"), number and year.
struct BillRef {
    std::string kind;
    std::string number;
    int year = 0;
};

// The sales invoices of `buyer` numbered `invoiceNo` dated on or before
// `returnDate` (a purchase return, "47", is none), this year's first, then
// those carried in from earlier years, latest first.
std::vector<BillRef> InvoicesNamed(Connection& db, std::string_view buyer, std::string_view invoiceNo,
                                   const Date& returnDate);

// The purchase bills of `supplier` dated on or before `returnDate` that
// brought in an item of the despatch `stockId`, latest first: goods go back
// from the bill they came on most lately, as the screen proposes that
// bill's rate for them; the return draws its stock from those bills' receipt
// lines first (BillsOfItem).
std::vector<BillRef> BillsOfItems(Connection& db, std::string_view supplier, std::string_view stockId,
                                  const Date& returnDate);

// The same bills of `supplier` for the one item `itemCode`, in the same
// order: the bills whose receipt lines the return's stock leaves from
// first, so that the goods that go back are the ones it is set against
// and leave at their cost (none for a blank supplier).
std::vector<BillRef> BillsOfItem(Connection& db, std::string_view supplier, std::string_view itemCode,
                                 const Date& returnDate);

// Sets what is open of the return `ret` (of `party`) against `bills`, each
// taking at most what it still owes, and records each part. Returns the
// amount set off. A bill of another party, or one not there, takes nothing.
// Requires the caller's transaction.
double SetOff(Connection& db, const BillRef& ret, std::string_view party, const std::vector<BillRef>& bills);

// Takes every set-off of the return back off both bills and forgets it.
// Requires the caller's transaction.
void Undo(Connection& db, const BillRef& ret);

// Every return of `party` of the year `year` of the kind `returnKind` ("P":
// the buyer's returns with value, "S": the returns to him as a supplier)
// set against its bills again, in the order the returns were entered: each
// takes back its set-offs, then each in turn sets off what is open of it
// against the bills it names. After a return was deleted or changed, every
// bill and return stands at what entering the returns that remain, as they
// now are, would have left. Requires the caller's transaction.
void SetOffAgain(Connection& db, std::string_view returnKind, std::string_view party, int year);

// What the return has set off against bills in all: part of its settled
// amount, not money received or paid against it.
double SetOffOf(Connection& db, const BillRef& ret);

// What returns have set off against the bill `bill`, in all, and the
// returns' numbers ("T4/001, T4/002"; empty when none).
double SetOffAgainst(Connection& db, const BillRef& bill);
std::string ReturnsAgainst(Connection& db, const BillRef& bill);

}  // namespace ReturnSetOff
}  // namespace veltrano
