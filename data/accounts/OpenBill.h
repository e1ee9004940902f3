// When a bill (a sales invoice, a purchase bill, a note) is open: the one
// rule the year-end build, the carries, the bill lists and the delete checks
// share, in C++ over a row already read and in SQL over the stored columns.
//
// A bill still owes its total less what has been settled against it, that
// difference rounded to the paisa. It is open while it still owes a paisa or
// more. An over-settled bill (it owes less than nothing) is not open: the
// excess is a credit that already stands on the party's account, and nothing
// can be set against the bill any more, so no list offers it and no year
// carries it. A difference below half a paisa is binary noise: settled.
// Read next: common/Numbers.h (paise), LedgerPosting.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrano {

class Dialect;

namespace ledger {

// What the bill still owes, in whole paise (negative when over-settled).
std::int64_t PendingPaise(double total, double settled);
bool BillIsOpen(double total, double settled);
// Whether anything at all stands settled against the bill (a receipt or a
// payment made, to the paisa, either way): what decides that a bill may no
// longer be deleted or have its figures changed.
bool AnythingSettled(double settled);

// The same rule as an SQL condition over two column expressions of a row
// (written by code, never by a user); an empty column counts as zero.
std::string BillIsOpenSql(const Dialect& dialect, std::string_view total, std::string_view settled);

}  // namespace ledger
}  // namespace veltrano
