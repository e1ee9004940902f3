/*
 * Ties a draw on a lot to its StockOutItemLot row. Update and delete go straight to the shared
 * writers, but an insert first looks up the document the lot is listed under and stores that id
 * with the draw. InsertDrawnLot does this work for InsertRecords, which adds the location text to
 * its failures.
 */
#include "data/lots/daStockOutItemLot.h"

#include <string_view>

#include "data/core/daWriter.h"
#include "data/lots/LotListing.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daStockOutItemLot . Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daStockOutItemLot. Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daStockOutItemLot. Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daStockOutItemLot>> daStockOutItemLot::Columns() {
    using C = daColumn<daStockOutItemLot>;
    // The lot column is spelled StockLotID in this table, while the member is StockLotId.
    static const C columns[] = {
        {"StockItemOutId", ColumnType::Text, &daStockOutItemLot::StockItemOutId, InsertRule::Value, UpdateRule::Key},
        {"StockLotID", ColumnType::Text, &daStockOutItemLot::StockLotId, InsertRule::Value, UpdateRule::Key},
        {"StockItemInId", ColumnType::Text, &daStockOutItemLot::StockItemInId, InsertRule::Value, UpdateRule::Key},
        {"Quantity", ColumnType::Double, &daStockOutItemLot::Quantity},
        // Set on insert from the lot's listings (InsertDrawnLot), never by
        // the caller; Null when the lot stands under no document.
        {"StockMfgDocId", ColumnType::Text, &daStockOutItemLot::StockMfgDocId, InsertRule::NullWhenEmpty,
         UpdateRule::Never},
    };
    return columns;
}

void daStockOutItemLot::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daStockOutItemLot::InsertRecords() {
    // The wrapper spans the lookup as well as the insert, so a failure in either carries this
    // location.
    return WithLocation(kInsertLocation, [&] {
        InsertDrawnLot(common_.get(), *this);
        return true;
    });
}

// Takes the row by value: the id found goes into the copy, and the caller's StockMfgDocId stays as
// it was.
void InsertDrawnLot(daCommon* holder, daStockOutItemLot row) {
    // Must come before InsertRow, which stores whatever id the row then holds.
    row.StockMfgDocId = FirstListingOfLot(OpenConnectionOf(holder), row.StockLotId);
    InsertRow(holder, row);
}

bool daStockOutItemLot::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

bool daStockOutItemLot::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano
