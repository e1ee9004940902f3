// The date columns of the journal, the postings and the purchase order
// header are written from text properties ("dd/MM/yyyy", as the callers
// format a voucher date). The generic writer turns an empty text into Null; these rows are read back
// without a NULL guard, so an empty date text is refused here instead, with
// the "Type mismatch" an engine gives for a text that is no date. The
// business objects that post read the same texts as dates through
// VoucherDateOf.
// Read next: daTransaction.h, daJournalHeader.h, daJournalDetail.h,
// data/orders/daPO.h.
#pragma once

#include <string_view>

#include "common/Date.h"
#include "common/Error.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

// Raises kErrTypeMismatch when `text` is empty; any other text is left to the
// writer, which refuses a text that is no date the same way.
inline void RequireDateText(std::string_view text) {
    if (text.empty()) throw Error(kErrTypeMismatch, kDbSource, "Type mismatch");
}

// The date a voucher's date text names, read as "dd/MM/yyyy" (never through
// the locale); kErrTypeMismatch for an empty text or one that is no date.
inline Date VoucherDateOf(std::string_view text) {
    if (auto date = ParseDate(text, kDatePattern)) return *date;
    throw Error(kErrTypeMismatch, kDbSource, "Type mismatch");
}

}  // namespace veltrano
