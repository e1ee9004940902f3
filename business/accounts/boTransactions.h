// Ledger postings, keyed as the caller chooses or, by ReadAll, by VoucherNo,
// year and EntryNo (KeyOf: entry 1112 of year 1 and entry 2 of year 1111 of
// one voucher are both held), each with its account read in full
// (boAccounts). The
// journal voucher header saves its postings from one in the order added.
// Read next: boTransaction.h, boAccounts.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "business/accounts/boTransaction.h"
#include "business/core/boCollection.h"

namespace veltrano {

class boTransactions : public boCollection<boTransaction> {
public:
    boTransactions();
    // The key ReadAll holds a posting under.
    static std::string KeyOf(const boTransaction& posting);
    // Adds the stored postings of the voucher (empty: any), year (0: any) and
    // type (blank: any), in entry-number order; true when a row was read. A
    // posting whose account is missing keeps no account link. Items are not
    // given the holder.
    bool ReadAll(std::string_view varVoucherNo, std::int32_t varYear, std::string_view TrnType);
};

}  // namespace veltrano
