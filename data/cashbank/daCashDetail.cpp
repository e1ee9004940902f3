/*
 * Maps one row of a cash or bank voucher to its table columns and forwards insert, update and
 * delete to the generic writers. Initial has to come first, because the three writers work through
 * the holder it stores.
 */
#include "data/cashbank/daCashDetail.h"

#include <string_view>

#include "data/core/daWriter.h"

namespace veltrano {

namespace {

// Part of the error a failed write raises; each member passes its own text, so the error tells
// which of the three failed.
constexpr std::string_view kInsertLocation = "Data Acces:daCashDetail. Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daCashDetail. Function: UpdateRecodrs.";
// Without the closing "s" of the other two.
constexpr std::string_view kDeleteLocation = "Data Acces:daCashDetail. Function: DeleteRecodr.";

}  // namespace

// Voucher number, year and entry number together find the row. Setting EntryNo from 2 to 3 and
// calling UpdateRecords therefore addresses row 3; it does not renumber row 2.
std::span<const daColumn<daCashDetail>> daCashDetail::Columns() {
    using C = daColumn<daCashDetail>;
    // Each entry pairs a column name with a property. Swapping two properties of the same type,
    // such as amount and pamount, would still compile and store each value in the other's column.
    static const C columns[] = {
        {"VoucherNo", ColumnType::Text, &daCashDetail::voucherno, InsertRule::Value, UpdateRule::Key},
        {"Year", ColumnType::Integer, &daCashDetail::Year, InsertRule::Value, UpdateRule::Key},
        {"EntryNo", ColumnType::Integer, &daCashDetail::EntryNo, InsertRule::Value, UpdateRule::Key},
        {"VoucherDate", ColumnType::Date, &daCashDetail::voucherdate},
        {"AccountNo", ColumnType::Text, &daCashDetail::AccountNo},
        {"Narration", ColumnType::Text, &daCashDetail::Narration},
        {"TransType", ColumnType::Text, &daCashDetail::TransType},
        {"Amount", ColumnType::Double, &daCashDetail::amount},
        {"om", ColumnType::Boolean, &daCashDetail::om},
        {"InstrumentNo", ColumnType::Text, &daCashDetail::InstrumentNo},
        {"pendingvoucherno", ColumnType::Text, &daCashDetail::pendingvoucherno},
        {"CrDr", ColumnType::Boolean, &daCashDetail::crdr},
        {"PVoucherYear", ColumnType::Integer, &daCashDetail::PVoucherYear},
        {"pamount", ColumnType::Double, &daCashDetail::pamount},
        // Text properties stored into date columns; an empty text is Null.
        {"ChqDate", ColumnType::Date, &daCashDetail::ChqDate},
        {"Bank", ColumnType::Text, &daCashDetail::Bank},
        {"Branch", ColumnType::Text, &daCashDetail::Branch},
        {"Cleared", ColumnType::Boolean, &daCashDetail::Cleared},
        {"ClearingDate", ColumnType::Date, &daCashDetail::ClearingDate},
    };
    // The span only points at the array, so the array is static: an ordinary local one would be
    // gone before the caller read it.
    return columns;
}

void daCashDetail::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

// The namespace prefix is needed: inside the class the bare name means this member, which takes no
// arguments, and the call would not compile.
bool daCashDetail::InsertRecords() { return veltrano::InsertRecords(common_.get(), *this, kInsertLocation); }

bool daCashDetail::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

bool daCashDetail::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano
