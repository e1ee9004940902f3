#include "data/stock/daStockItemValue.h"

#include <string_view>

#include "data/core/daWriter.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daStockItemValue . Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daStockItemValue. Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daStockItemValue . Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daStockItemValue>> daStockItemValue::Columns() {
    using C = daColumn<daStockItemValue>;
    static const C columns[] = {
        {"StockItemId", ColumnType::Text, &daStockItemValue::StockItemId, InsertRule::Value, UpdateRule::Key},
        {"InvItemID", ColumnType::Text, &daStockItemValue::InvItemID, InsertRule::Value, UpdateRule::Key},
        {"Quantity", ColumnType::Double, &daStockItemValue::Quantity},
        {"BaseRate", ColumnType::Double, &daStockItemValue::BaseRate},
        {"AfterDiscRate", ColumnType::Double, &daStockItemValue::AfterDiscRate},
        {"BeforeTaxRate", ColumnType::Double, &daStockItemValue::BeforeTaxRate},
        {"AfterTaxRate", ColumnType::Double, &daStockItemValue::AfterTaxRate},
        {"NetRate", ColumnType::Double, &daStockItemValue::NetRate},
        // Null when empty on insert only: an update stores the empty text.
        {"SalesTaxID", ColumnType::Text, &daStockItemValue::SalesTaxId, InsertRule::NullWhenEmpty},
        {"SalesTax", ColumnType::Double, &daStockItemValue::SalesTax},
    };
    return columns;
}

void daStockItemValue::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daStockItemValue::InsertRecords() { return veltrano::InsertRecords(common_.get(), *this, kInsertLocation); }

bool daStockItemValue::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

bool daStockItemValue::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano
