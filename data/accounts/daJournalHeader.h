// A journal voucher (table JournalHeader, key VoucherNo + Year): its date
// (as text, "dd/MM/yyyy"), type and narration. Its lines are
// daJournalDetail rows of the same voucher number and year. Filled by
// daReadAll::GetJournalHeader; the writers come with the accounts issue and
// build on Columns().
// Read next: daJournalDetail.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daJournalHeader {
public:
    static constexpr std::string_view kTable = "JournalHeader";
    // The columns of JournalHeader in table order, with their insert and update rules.
    static std::span<const daColumn<daJournalHeader>> Columns();

    std::string voucherno;
    std::string voucherdate;
    std::string TrnType;
    std::string Narration;
    std::int32_t Year = 0;
};

}  // namespace veltrano
