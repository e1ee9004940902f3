/*
 * Binds the fields of TaxHeadRow to SalesTaxMaster columns, giving the generic writers their
 * column list and the key.
 */
#include "data/items/TaxHeadRow.h"

namespace veltrano {

std::span<const daColumn<TaxHeadRow>> TaxHeadRow::Columns() {
    using C = daColumn<TaxHeadRow>;
    // Static because the returned span only points at the array, which must outlive the call.
    // TaxID is marked as key, so an update finds its row by it instead of changing it.
    static const C columns[] = {
        {"TaxID", ColumnType::Text, &TaxHeadRow::TaxID, InsertRule::Value, UpdateRule::Key},
        {"SalesTax", ColumnType::Text, &TaxHeadRow::SalesTax},
        {"Rate", ColumnType::Double, &TaxHeadRow::Rate},
        {"Form", ColumnType::Text, &TaxHeadRow::Form},
        {"Status", ColumnType::Text, &TaxHeadRow::Status},
        {"TurnoverTax", ColumnType::Double, &TaxHeadRow::TurnoverTax},
        {"Surcharge", ColumnType::Double, &TaxHeadRow::Surcharge},
        {"CST", ColumnType::Integer, &TaxHeadRow::CST},
        {"SetOffFactor", ColumnType::Double, &TaxHeadRow::SetOffFactor},
        {"PostTxn", ColumnType::Text, &TaxHeadRow::PostTxn},
        {"PostTxnAccCode", ColumnType::Text, &TaxHeadRow::PostTxnAccCode},
    };
    return columns;
}

}  // namespace veltrano
