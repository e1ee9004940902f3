/*
 * Subtracts what is settled from a bill's total, rounds once to whole paise and tests that
 * integer, in C++ or as SQL text.
 */
#include "data/accounts/OpenBill.h"

#include "common/Numbers.h"
#include "platform/db/Dialect.h"

namespace veltrano::ledger {

// Rounding comes after the subtraction: 100.30 less 100.10 gives 20 paise despite the binary
// remainder.
std::int64_t PendingPaise(double total, double settled) { return ToPaise(total - settled); }

bool BillIsOpen(double total, double settled) { return PendingPaise(total, settled) > 0; }

bool AnythingSettled(double settled) { return ToPaise(settled) != 0; }

std::string BillIsOpenSql(const Dialect& dialect, std::string_view total, std::string_view settled) {
    return dialect.PaiseOf("COALESCE(" + std::string(total) + ", 0) - COALESCE(" + std::string(settled) + ", 0)") +
           " > 0";
}

}  // namespace veltrano::ledger
