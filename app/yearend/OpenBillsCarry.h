// The open sales invoices and purchase bills of the closing year, carried
// into a next year that is already in use. One walk serves both sides and
// the notes that stand as bills: for each bill of the open year it finds the
// same bill (number and Year) in the next year and adds, overwrites, deletes
// or leaves it by what is still open here and what the next year's own
// vouchers have already settled against it there. A bill the next year has
// settled beyond what is open here is never touched: two status lines name
// it, and a clerk decides. A bill carried from here that this year no longer
// holds (deleted after the run that carried it) leaves the next year with a
// line naming it, unless the next year has settled some of it: then it is
// named and left. A bill moved here to another party after the next year
// settled some of it as the first party's is named and left as well (a bill
// belongs to its party). The next year's own bills (its own year code) are
// never touched.
//
// The copies go through the bill writers' column tables on the next year's
// connection, so the next year stores a bill exactly as its own screens do;
// an overwrite keeps the columns the carry does not own (challan, transport,
// form) and steps the bill's change counter, so a clerk who displayed the
// bill in the next year cannot save over the carried figures unseen.
//
// Nothing here begins or commits: the caller runs the whole carry in one
// next-year transaction and reads the open year as one snapshot.
// Read next: AdvancesCarry.h (the third step of the run).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "app/yearend/NewYearFill.h"
#include "app/yearend/NextYearAdjustments.h"

namespace veltrano {
class daInvoiceHeader;
class daPurchaseHeader;
}  // namespace veltrano

namespace veltrano::yearend {

// The places in a carry a test may act on (a failure raised there).
enum class CarryStep { Receivables, Payables, Advances, NoteBills };

// What every carry step works with.
struct CarryRun {
    Side current;  // the open year, only read
    Side next;     // the next year, inside the caller's transaction
    int yearCode = 0;     // the open year's code
    int nextYearCode = 0;
    std::function<void(const std::string&)> status;
    std::function<void(CarryStep)> atStep;  // tests only

    void Line(const std::string& text) const {
        if (status) status(text);
    }
    void At(CarryStep step) const {
        if (atStep) atStep(step);
    }
    // A next-year table as the column-table writers name it.
    std::string NextTable(std::string_view name) const;
};

// Brings one bill of the open year into line in the next year (the decision
// above), for the notes that stand as bills. An added bill whose source has
// no internal id (a note) gets a new one of its type; an overwrite keeps the
// id the next year knows the bill by.
void CarryInvoice(const CarryRun& run, const daInvoiceHeader& source);
void CarryPurchaseBill(const CarryRun& run, const daPurchaseHeader& source);

// The party accounts (of a category of account type 3), joined as alias `a`
// (AccountMaster) and `c` (CategoryMaster) on `account`; the callers choose
// the side of the category (-1 assets, 0 liabilities).
std::string PartyJoin(const Side& side, const std::string& account);

// The notes of the open year's own code that stand as bills of a side: debit
// notes on asset parties for the receivables, credit notes on liability
// parties for the payables, whatever is open of them.
std::set<BillKey> NoteBillsHeld(const CarryRun& run, bool payables);

// The receivables and payables steps: every bill of the open year, whatever
// year it was entered in, in date order.
void TransferReceivables(const CarryRun& run);
void TransferPayables(const CarryRun& run);

}  // namespace veltrano::yearend
