/*
 * Maps one line of a debit or credit note to its table columns and forwards the three writes to
 * the generic writers through the holder given to Initial. Each object stands for a single line,
 * so a note of three lines takes three inserts with different EntryNo values.
 */
#include "data/cashbank/daCrDrNoteDtl.h"

#include <string_view>

#include "data/core/daWriter.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daCrDrNoteDtl. Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daCrDrNoteDtl. Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daCrDrNoteDtl. Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daCrDrNoteDtl>> daCrDrNoteDtl::Columns() {
    using C = daColumn<daCrDrNoteDtl>;
    using L = daCrDrNoteDtl;
    // Two sets of number, year and amount lie side by side: VoucherNo, Year and Amount belong to
    // the note, PVoucherNo, PVYear and PVAmount to the bill. Only the note's number and year, with
    // EntryNo, address the line.
    static const C columns[] = {
        {"VoucherNo", ColumnType::Text, &L::voucherno, InsertRule::Value, UpdateRule::Key},
        {"Year", ColumnType::Integer, &L::Year, InsertRule::Value, UpdateRule::Key},
        {"EntryNo", ColumnType::Integer, &L::EntryNo, InsertRule::Value, UpdateRule::Key},
        {"VoucherDate", ColumnType::Date, &L::voucherdate},
        {"SorP", ColumnType::Text, &L::SorP},
        {"PVoucherNo", ColumnType::Text, &L::PVoucherNo},
        {"PVYear", ColumnType::Integer, &L::PVYear},
        {"PVAmount", ColumnType::Double, &L::PVAmount},
        {"RefNo", ColumnType::Text, &L::RefNo},
        {"Particulars", ColumnType::Text, &L::Particulars},
        {"Amount", ColumnType::Double, &L::amount},
        {"CrDr", ColumnType::Boolean, &L::crdr},
        {"Narration", ColumnType::Text, &L::Narration},
    };
    return columns;
}

void daCrDrNoteDtl::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daCrDrNoteDtl::InsertRecords() { return veltrano::InsertRecords(common_.get(), *this, kInsertLocation); }

bool daCrDrNoteDtl::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

bool daCrDrNoteDtl::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano
