/*
 * Writes the header row of a journal voucher. Insert and update both pass through
 * WriteJournalHeaderRow, which checks the date and picks the statement by its flag, and the
 * class's members add their location text to whatever it raises. Delete goes straight to the
 * generic writer.
 */
#include "data/accounts/daJournalHeader.h"

#include <string_view>

#include "common/Error.h"
#include "data/accounts/StoredDate.h"
#include "data/core/daWriter.h"

namespace veltrano {

namespace {

// The insert and update texts carry a blank before the first full stop.
constexpr std::string_view kInsertLocation = "Data Acces:daJournalHeader . Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daJournalHeader . Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daJournalHeader. Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daJournalHeader>> daJournalHeader::Columns() {
    using C = daColumn<daJournalHeader>;
    static const C columns[] = {
        {"VoucherNo", ColumnType::Text, &daJournalHeader::voucherno, InsertRule::Value, UpdateRule::Key},
        {"Year", ColumnType::Integer, &daJournalHeader::Year, InsertRule::Value, UpdateRule::Key},
        // A text property ("dd/MM/yyyy") stored into a date column.
        {"VoucherDate", ColumnType::Date, &daJournalHeader::voucherdate},
        {"Narration", ColumnType::Text, &daJournalHeader::Narration},
        {"TrnType", ColumnType::Text, &daJournalHeader::TrnType},
    };
    return columns;
}

void daJournalHeader::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

// The flag alone decides between insert and update; nothing here looks up whether the voucher
// exists. The date is checked first for both, so an empty one writes nothing.
void WriteJournalHeaderRow(daCommon* holder, const daJournalHeader& h, bool adding) {
    RequireDateText(h.voucherdate);
    if (adding) {
        InsertRow(holder, h);
    } else {
        UpdateRow(holder, h);
    }
}

bool daJournalHeader::InsertRecords() {
    return WithLocation(kInsertLocation, [&] {
        // The two blanks go into a copy, so this object's Narration stays empty. A later
        // UpdateRecords on the same object therefore writes the empty text over the stored blanks.
        // Direct callers of WriteJournalHeaderRow do not get this padding.
        daJournalHeader row = *this;
        if (row.Narration.empty()) row.Narration = "  ";
        WriteJournalHeaderRow(common_.get(), row, true);
        return true;
    });
}

bool daJournalHeader::UpdateRecords() {
    return WithLocation(kUpdateLocation, [&] {
        WriteJournalHeaderRow(common_.get(), *this, false);
        return true;
    });
}

// Needs only voucherno and Year, so the date text may be empty here.
bool daJournalHeader::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano
