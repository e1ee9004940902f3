// One journal voucher: its header (JournalHeader: number, year code, date,
// narration, type letter), its lines (JournalDetails) and its ledger
// postings (Transactions). The new-company wizard enters its opening
// vouchers through it.
//
// Add saves the whole voucher in the caller's transaction: it checks that
// the postings balance at paise and that VoucherDate is a date
// ("dd/MM/yyyy") before anything moves, draws the next number of the
// voucher's month ("J4/001", the shared counter of
// data/accounts/LedgerPosting.h), gives that number, the year and the date
// to every line and posting and the journal's type "J" to every posting,
// and writes the header, the lines, then the postings through the posting
// routine. The header and the lines go through the journals' one writers
// (WriteJournalHeaderRow, WriteJournalLineRow), so an opening voucher is
// stored as the journal screen stores a clerk's. Edit and Delete replace or
// remove the whole stored voucher: lines and postings of type "J" (their
// accounts moved back) together with the header; another kind's postings
// under the same number are not its own. A voucher whose postings do not
// balance, and an Edit or Delete of one no longer stored, are refused in the
// screen's words (kJournalTotalsDiffer, kJournalNotPresent). A failing child
// stops the save with false; the caller rolls back.
// Read next: boJournalDetails.h, boTransactions.h, boVoucher.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "business/accounts/boJournalDetails.h"
#include "business/accounts/boTransactions.h"
#include "business/core/boObject.h"

namespace veltrano {

class boJournalHeader : public boObject {
public:
    std::shared_ptr<boTransactions> Transactions() { return HeldObject(transactions_); }
    void SetTransactions(std::shared_ptr<boTransactions> postings) { transactions_ = std::move(postings); }
    std::shared_ptr<boJournalDetails> JournalDetails() { return HeldObject(details_); }
    void SetJournalDetails(std::shared_ptr<boJournalDetails> lines) { details_ = std::move(lines); }

    std::string TrnType;
    std::string Narration;
    std::string VoucherDate;  // "dd/MM/yyyy"
    std::int32_t year = 0;    // financial-year code
    std::string VoucherNo;
    // The header row's change counter as this object last read or saved it
    // (0 for a voucher it added): Edit and Delete require the stored row to
    // still hold it, so a second save of the same voucher from an older
    // reading is refused with the change-counter message.
    std::int64_t ChangeCount = 0;

    // Replaces the stored voucher of VoucherNo and year: its lines and
    // postings are removed (accounts moved back) and this object's header,
    // lines and postings written in their place, under the same number.
    bool Edit();
    // Removes the stored voucher of VoucherNo and year: header, lines and
    // postings, its accounts moved back. The number is not given back.
    bool Delete();
    // Numbers and saves the whole voucher (see above); VoucherNo then holds
    // the drawn number.
    bool Add();
    // Draws the next journal number of VoucherDate's month and year, moving
    // the counter. Raises (5555, "Data Acces:boJournalHeader. Function:
    // GetNewVoucherNo ." before the inner description) instead of showing.
    std::string GetNewVoucherNo();

private:
    // The checks and writes Add and Edit share, after the number is fixed.
    void WriteVoucher(bool inserting);

    std::shared_ptr<boTransactions> transactions_;
    std::shared_ptr<boJournalDetails> details_;
};

}  // namespace veltrano
