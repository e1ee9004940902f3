/*
 * Turns one posting object into calls on the shared ledger routines, over the connection of the
 * object's holder and inside Guarded.
 */
#include "business/accounts/boTransaction.h"

#include "data/accounts/LedgerPosting.h"
#include "data/accounts/StoredDate.h"
#include "data/core/daWriter.h"

namespace veltrano {

bool boTransaction::Edit() {
    return Guarded("Business Object: boTransaction. Method: Edit", [&] {
        Connection& db = OpenConnectionOf(Holder().get());
        // Detailentryno is not passed, so a value changed on the object does not reach the ledger
        // through an edit.
        ledger::UpdatePosting(db, year, VoucherNo, VoucherDateOf(TransactionDate), EntryNo, Amount,
                              AccountNo()->Account, TransactionType, CrDr, TrnSubType);
    });
}

bool boTransaction::Delete() {
    return Guarded("Business Object: boTransaction. Method: Delete", [&] {
        Connection& db = OpenConnectionOf(Holder().get());
        // Account, amount and side are not passed either: the key alone decides what is removed,
        // whatever this object holds for them.
        ledger::DeleteVoucherPostings(db, year, VoucherNo, EntryNo, TransactionType);
    });
}

bool boTransaction::Add() {
    return Guarded("Business Object: boTransaction. Method: ADD", [&] {
        Connection& db = OpenConnectionOf(Holder().get());
        ledger::PostToLedger(db, year, VoucherNo, VoucherDateOf(TransactionDate), EntryNo, Detailentryno, Amount,
                             AccountNo()->Account, TransactionType, CrDr, TrnSubType);
    });
}

}  // namespace veltrano
