// The credit check of sales documents: a party's open sales invoices aged
// into overdue, due (within the grace days) and outstanding, plus the change
// the document being saved makes, against the party's credit limit; then
// whether the user's level opens the party's credit lock. Reads
// AccountMaster and InvoiceHeader (on the file kind the party's invoices
// summed per date and credit terms, PartyOpenBills); writes nothing (ApplyCreditLockLevel is
// the despatch save's write of the raised level).
// Read next: ZRGBL.h (gCreditLockOption, gGraceCreditDays, gUserLevel).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/Date.h"

namespace veltrano {

class ZRGBL;
class Connection;

struct CreditCheckResult {
    // True when the party is overdue or over its limit: the screens show the
    // report and then look at maySave.
    bool flagged = false;
    // What flagged it: an overdue bill, the limit passed.
    bool overdue = false;
    bool exceeded = false;
    // False when the check did not run (switched off, no account code, no such
    // account): report and maySave are then not meaningful.
    bool ran = false;
    std::string report;
    bool maySave = true;
    // The level the account is to carry after a save under an opened lock.
    // Set only when the check flagged the party and the lock was open: a
    // document that passed the check never raises the lock.
    std::optional<double> raisedLockLevel;
    // The document's own stored invoice as this check found it (none for a
    // new document): the check inside the save counts the document as it was
    // shown here, since by then the save has written the document's new bill,
    // whose own date may already make it overdue. Only what other documents
    // changed meanwhile can refuse the save there.
    struct OwnBill {
        double storedTotal = 0;      // netted out of the document's amount
        bool aged = false;           // an open bill of this party, aged below
        int group = 0;               // overdue, due, outstanding
        std::int64_t openPaise = 0;  // its total less what was received
        std::optional<Date> date;
    };
    OwnBill own;
};

// Checks `accountCode` for a document of `amount` numbered `documentNo`
// (a stored invoice of that number in the open year is netted out). `today`
// ages the invoices. Raises the engine's errors.
CreditCheckResult CheckCreditLimit(const ZRGBL& g, std::string_view accountCode, double amount,
                                   std::string_view documentNo, const Date& today = Date::Today());

// The check again at the end of a save's transaction on `db`, once the
// document's own rows are written (`documentNo` is then the stored invoice's
// number): the other documents' bills are read again, while the document
// itself counts as `asked` found it, its `amount` less the total stored
// then, so its own new bill (overdue already when back-dated) never refuses
// its own save. It first takes the party's account row for update
// (the file engine's save holds the database's write lock from its start),
// so of two documents of one party saved at once the second is checked with
// the first counted: together they cannot pass the limit. `asked` is the
// check the user saw before the transaction. The save is refused, with the
// text to show, when the party is now locked to the user or flagged for
// what the user was not shown.
struct CreditRecheck {
    std::optional<std::string> refusal;
    // The level the account is to carry, from the party's level as it is now.
    std::optional<double> raisedLockLevel;
};
CreditRecheck RecheckCreditLimit(const ZRGBL& g, Connection& db, std::string_view accountCode, double amount,
                                 std::string_view documentNo, const CreditCheckResult& asked,
                                 const Date& today = Date::Today());

// The lock level after one more save under an opened lock: tenths up to .2,
// then the next whole level (1 -> 1.1 -> 1.2 -> 2; 1.5 -> 2).
double NextCreditLockLevel(double level);

// The despatch save's write, inside its transaction: sets CreditLock and
// CreditLockLevel of the account when `level` is set, rounds (halves to
// even) to a whole level other than 0 and the user is below level 99: a
// party still at the tenths below level 1 is left unlocked. Returns whether
// it wrote.
bool ApplyCreditLockLevel(Connection& db, std::string_view accountCode, std::optional<double> level,
                          int userLevel);

// On the file kind, works out again from the invoices the per-party sums the
// check reads (PartyOpenBills and PartyOpenTotals, which triggers keep from
// then on): for a database made before they were kept. Does nothing on the
// server.
void RefillPartyOpenBills(Connection& db);

}  // namespace veltrano
