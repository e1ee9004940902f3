/*
 * Maps the header of a cash or bank voucher to its table columns and passes this object, the
 * holder set by Initial and a location text to the generic writers. It touches the header row
 * alone, so a full save or delete of a voucher needs further calls by the caller.
 */
#include "data/cashbank/daCashHeader.h"

#include <string_view>

#include "data/core/daWriter.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daCashHeader. Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daCashHeader. Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daCashHeader. Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daCashHeader>> daCashHeader::Columns() {
    using C = daColumn<daCashHeader>;
    // The key has no entry number, so one number can be held once a year: the same VoucherNo in
    // another Year is a separate voucher, and changing either property before an update addresses
    // a different one.
    static const C columns[] = {
        {"VoucherNo", ColumnType::Text, &daCashHeader::voucherno, InsertRule::Value, UpdateRule::Key},
        {"Year", ColumnType::Integer, &daCashHeader::Year, InsertRule::Value, UpdateRule::Key},
        // A text property ("dd/MM/yyyy") stored into a date column.
        {"VoucherDate", ColumnType::Date, &daCashHeader::voucherdate},
        {"AccountCode", ColumnType::Text, &daCashHeader::accountcode},
        {"Amount", ColumnType::Double, &daCashHeader::amount},
        {"CrDr", ColumnType::Boolean, &daCashHeader::crdr},
        {"Narration", ColumnType::Text, &daCashHeader::Narration},
        {"ClearingNo", ColumnType::Integer, &daCashHeader::ClearingNo},
    };
    return columns;
}

// Shares ownership of the holder, which stays alive at least until this object is destroyed or
// given another one.
void daCashHeader::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daCashHeader::InsertRecords() { return veltrano::InsertRecords(common_.get(), *this, kInsertLocation); }

bool daCashHeader::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

bool daCashHeader::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano
