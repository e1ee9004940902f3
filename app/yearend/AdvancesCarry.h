// The open advances of the closing year, and the notes that stand as bills,
// carried into a next year already in use (the third step of the AR/AP run).
//
// An open advance is an amount standing on a party's account against no
// document: a cash or bank line of type "N" on a party account of an asset
// or liability category, a credit note on an asset party or a debit note on
// a liability party with something still open, or a register row of type
// "N" of any year. In the next year each stands in Advances under its own
// voucher number, year code and entry number. A voucher is
// always addressed by number and year together: numbers start again every
// year, and the next year's own voucher of the same number is another one.
//
// The carry first withdraws every carried voucher of the open year that is
// no longer open here (register advances count as open too, so one is not
// undone and redone on every run), then for each open voucher: copies it
// when the next year lacks it; replaces all of it when its total changed;
// else replaces the rows of each account whose share changed; else leaves
// it, whatever the next year settled with it. Replacing undoes first what the next year's
// rows settled, through the voucher screens' own settlement rule, each row
// against the kind of bill its type names; a bill that would be left with
// less than nothing settled stops the run, naming it.
//
// Debit notes on asset parties and credit notes on liability parties are
// carried as opening bills of type "43" and "21" by the bill walk.
// Read next: OpenBillsCarry.h, app/accounts/BillSettlement.h.
#pragma once

#include "app/yearend/OpenBillsCarry.h"

namespace veltrano::yearend {

// The advances and note-bills step of the AR/AP run.
void TransferAdvances(const CarryRun& run);

// The cash and bank advances alone, for a run that has nothing else to
// carry: the same withdrawal and per-voucher rule, so it and the AR/AP run
// may follow each other in any order and every open advance stands in the
// next year once.
void SyncAdvances(const CarryRun& run);

}  // namespace veltrano::yearend
