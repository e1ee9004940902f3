// The double-entry check of a voucher's postings: the last step of every
// save that posts a document, inside its transaction, before the commit.
// The debits and the credits that the voucher's postings of one type hold in
// the year, each summed and rounded to paise, must be equal; otherwise the
// save raises and its transaction rolls back, so an unbalanced voucher never
// reaches the books. (The screens already refuse a voucher whose totals
// differ; this check is what holds when a rule of theirs goes wrong.)
// Read next: LedgerPosting.h (the postings it sums).
#pragma once

#include <cstdint>
#include <string_view>

namespace veltrano {

class Connection;

namespace ledger {

inline constexpr long kErrUnbalancedVoucher = 3198;

// Raises kErrUnbalancedVoucher ("Voucher <no> does not balance: debits <d>,
// credits <c>. Nothing was saved.") when the postings of the voucher of
// `voucherType` in `yearCode` do not balance at paise. Runs only inside the
// caller's transaction (kErrNoTransaction).
void RequireBalancedVoucher(Connection& db, std::int32_t yearCode, std::string_view voucherNo,
                            std::string_view voucherType);

}  // namespace ledger
}  // namespace veltrano
