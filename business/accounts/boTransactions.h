// Ledger postings, keyed as the caller chooses or, by ReadAll, by VoucherNo
// followed by year and EntryNo in plain decimal ("J4/001", 708, 2 give
// "J4/0017082"), each with its account read in full (boAccounts). The
// journal voucher header saves its postings from one in the order added.
// Read next: boTransaction.h, boAccounts.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "business/accounts/boTransaction.h"
#include "business/core/boCollection.h"

namespace veltrano {

class boTransactions : public boCollection<boTransaction> {
public:
    boTransactions();
    // Adds the stored postings of the voucher (empty: any), year (0: any) and
    // type (blank: any), in entry-number order; true when a row was read. A
    // posting whose account is missing keeps no account link. Items are not
    // given the holder.
    bool ReadAll(std::string_view varVoucherNo, std::int32_t varYear, std::string_view TrnType);
};

}  // namespace veltrano
