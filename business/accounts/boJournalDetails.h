// The lines of one journal voucher, keyed as the caller chooses (the
// new-company wizard: VoucherNo followed by EntryNo), saved by the voucher
// header in the order they were added. No ReadAll.
// Read next: boJournalDetail.h, boJournalHeader.h.
#pragma once

#include "business/accounts/boJournalDetail.h"
#include "business/core/boCollection.h"

namespace veltrano {

class boJournalDetails : public boCollection<boJournalDetail> {
public:
    boJournalDetails();
};

}  // namespace veltrano
