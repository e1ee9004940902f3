/*
 * Inserts, updates and deletes the receipt particulars of an inward document by handing the shared
 * writers a column table and the holder Initial stored. Empty text is where the columns differ:
 * some turn it into Null on insert and update alike, some on insert alone, and ChallanNo names no
 * rule and takes the defaults of daColumn.
 */
#include "data/stock/daStockInward.h"

#include <string_view>

#include "data/core/daWriter.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daStockInward . Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daStockInward . Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daStockInward . Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daStockInward>> daStockInward::Columns() {
    using C = daColumn<daStockInward>;
    // OutwardStockID is what ends a transfer's transit: StockInTransit drops a transfer of type 36
    // once a row here names its StockID and that row's own document is dated up to the day asked
    // for. Its Null rule is named for insert alone, as with Transporter.
    static const C columns[] = {
        {"StockID", ColumnType::Text, &daStockInward::StockID, InsertRule::Value, UpdateRule::Key},
        {"ChallanNo", ColumnType::Text, &daStockInward::ChallanNo},
        {"ChallanDate", ColumnType::Date, &daStockInward::ChallanDate, InsertRule::NullWhenEmpty,
         UpdateRule::NullWhenEmpty},
        // Null when empty on insert only: an update stores the empty text.
        {"Transporter", ColumnType::Text, &daStockInward::Transporter, InsertRule::NullWhenEmpty},
        {"LRNo", ColumnType::Text, &daStockInward::LRno, InsertRule::NullWhenEmpty, UpdateRule::NullWhenEmpty},
        {"LRDate", ColumnType::Date, &daStockInward::LRDate, InsertRule::NullWhenEmpty, UpdateRule::NullWhenEmpty},
        {"Freight", ColumnType::Double, &daStockInward::Freight},
        {"OutwardStockID", ColumnType::Text, &daStockInward::OutwardStockID, InsertRule::NullWhenEmpty},
    };
    return columns;
}

void daStockInward::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daStockInward::InsertRecords() { return veltrano::InsertRecords(common_.get(), *this, kInsertLocation); }

bool daStockInward::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

bool daStockInward::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano
