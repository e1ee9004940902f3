/*
 * Writes the lines of journal vouchers. Inserts, by the class or by other callers, meet in
 * WriteJournalLineRow, which checks the date, settles the bill's year and then inserts. Updates
 * check the date too but store the properties unchanged, and deletes go by the key alone. Errors
 * leave the shared function bare, and the class's members wrap them with their own location.
 */
#include "data/accounts/daJournalDetail.h"

#include <string_view>

#include "common/Error.h"
#include "data/accounts/StoredDate.h"
#include "data/core/daWriter.h"

namespace veltrano {

namespace {

// The insert and update texts carry a blank before the first full stop.
constexpr std::string_view kInsertLocation = "Data Acces:daJournalDetail . Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daJournalDetail . Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daJournalDetail. Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daJournalDetail>> daJournalDetail::Columns() {
    using C = daColumn<daJournalDetail>;
    // Applies to inserts only: an update of the same four columns writes an empty text without
    // turning it into a blank.
    constexpr auto Space = InsertRule::SpaceWhenEmpty;
    static const C columns[] = {
        {"VoucherNo", ColumnType::Text, &daJournalDetail::voucherno, InsertRule::Value, UpdateRule::Key},
        {"Year", ColumnType::Integer, &daJournalDetail::Year, InsertRule::Value, UpdateRule::Key},
        {"EntryNo", ColumnType::Integer, &daJournalDetail::EntryNo, InsertRule::Value, UpdateRule::Key},
        // A text property ("dd/MM/yyyy") stored into a date column.
        {"VoucherDate", ColumnType::Date, &daJournalDetail::voucherdate},
        {"accountNo", ColumnType::Text, &daJournalDetail::AccountNo},
        {"Narration", ColumnType::Text, &daJournalDetail::Narration, Space},
        {"Amount", ColumnType::Double, &daJournalDetail::amount},
        {"Crdr", ColumnType::Boolean, &daJournalDetail::crdr},
        {"TrnType", ColumnType::Text, &daJournalDetail::TrnType},
        {"PVoucherNo", ColumnType::Text, &daJournalDetail::PVoucherNo, Space},
        {"PVYear", ColumnType::Integer, &daJournalDetail::PVYear},
        {"PVAmount", ColumnType::Double, &daJournalDetail::PVAmount},
        {"TDSPercent", ColumnType::Single, &daJournalDetail::TDSPercent},
        {"TDSChallan", ColumnType::Text, &daJournalDetail::TDSChallan, Space},
        {"TDSBankBranch", ColumnType::Text, &daJournalDetail::TDSBankBranch, Space},
        {"TDSSCPercent", ColumnType::Single, &daJournalDetail::TDSSCPercent},
        {"TDSEDCessPercent", ColumnType::Single, &daJournalDetail::TDSEDCessPercent},
        {"TDSSHEDCessPercent", ColumnType::Single, &daJournalDetail::TDSSHEDCessPercent},
    };
    return columns;
}

void daJournalDetail::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

void WriteJournalLineRow(daCommon* holder, const daJournalDetail& line) {
    // Comes before the write, so an empty date stops the line with "Type mismatch" and no row is
    // stored.
    RequireDateText(line.voucherdate);
    daJournalDetail row = line;
    // The test must look at the property before the writer replaces an empty text by a blank. A
    // line with PVoucherNo "" and PVYear 2023 is stored as " " and 0. A PVoucherNo that already
    // holds " ", as a line read back may, is not empty and keeps its PVYear.
    if (row.PVoucherNo.empty()) row.PVYear = 0;
    InsertRow(holder, row);
}

bool daJournalDetail::InsertRecords() {
    return WithLocation(kInsertLocation, [&] {
        WriteJournalLineRow(common_.get(), *this);
        return true;
    });
}

// Does not go through WriteJournalLineRow, so PVYear is stored as it stands even when PVoucherNo
// is empty. A caller that clears the bill number has to clear the year itself.
bool daJournalDetail::UpdateRecords() {
    return WithLocation(kUpdateLocation, [&] {
        RequireDateText(voucherdate);
        UpdateRow(common_.get(), *this);
        return true;
    });
}

// No date check: the voucher number, year and entry number find the line, so an object with only
// these three set is enough.
bool daJournalDetail::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano
