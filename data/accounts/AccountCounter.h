// The account numbering of the chart: a ledger account's code is its
// sub-category's code followed by the sub-category's next serial, and the
// serial last given is Lastaccountno of the sub-category's CategoryMaster
// row. The screens (through app/core's GetNewAccountCode) and the account
// business object draw here, so there is one counter and one rule.
//
// A draw moves the stored counter by one in SQL and reads back what it
// stored, inside the caller's transaction: the row stays locked until that
// transaction ends, so two saves never take the same serial, and a save that
// rolls back gives its serial back with everything else it wrote. Serials
// are not capped at 32,767: the counter column holds full integers.
// Read next: daCategory.h (the row that keeps the counter), LedgerPosting.h
// (the other counter, of voucher numbers).
#pragma once

#include <string>
#include <string_view>

namespace veltrano {

class Connection;

namespace ledger {

// The next account code of the sub-category ("SD" with Lastaccountno 15
// gives "SD16"); empty when CategoryMaster has no row of the two codes. With
// peekOnly the code the next draw would give, writing nothing; otherwise the
// counter is moved inside the caller's transaction (kErrNoTransaction when
// there is none).
std::string GetNewAccountCode(Connection& db, std::string_view categoryCode, std::string_view subCategoryCode,
                              bool peekOnly);

}  // namespace ledger
}  // namespace veltrano
