/*
 * Ties a draw of an issue line on a receipt line to its StockOut2In row and writes it through the
 * shared writers, using the holder kept by Initial and the layout from Columns().
 */
#include "data/lots/daStockOut2In.h"

#include <string_view>

#include "data/core/daWriter.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daStockOut2In. Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daStockOut2In. Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daStockOut2In. Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daStockOut2In>> daStockOut2In::Columns() {
    using C = daColumn<daStockOut2In>;
    // An issue line of 10 that takes 7 from receipt line R1 and 3 from R2 needs two rows, told
    // apart by StockItemInId. Correcting a quantity is an update; drawing from another receipt
    // line is a delete and an insert.
    static const C columns[] = {
        {"StockItemOutId", ColumnType::Text, &daStockOut2In::StockItemOutId, InsertRule::Value, UpdateRule::Key},
        {"StockItemInId", ColumnType::Text, &daStockOut2In::StockItemInId, InsertRule::Value, UpdateRule::Key},
        {"Quantity", ColumnType::Double, &daStockOut2In::Quantity},
    };
    return columns;
}

void daStockOut2In::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daStockOut2In::InsertRecords() { return veltrano::InsertRecords(common_.get(), *this, kInsertLocation); }

bool daStockOut2In::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

bool daStockOut2In::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano
