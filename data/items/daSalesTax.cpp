#include "data/items/daSalesTax.h"

#include <utility>

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daSalesTax>> daSalesTax::Columns() {
    using C = daColumn<daSalesTax>;
    static const C columns[] = {
        {"TaxID", ColumnType::Text, &daSalesTax::TaxID, InsertRule::Value, UpdateRule::Key},
        {"SalesTax", ColumnType::Text, &daSalesTax::SalesTax},
        {"Rate", ColumnType::Double, &daSalesTax::Rate},
        {"Form", ColumnType::Text, &daSalesTax::Form},
        {"Status", ColumnType::Text, &daSalesTax::Status},
        {"TurnoverTax", ColumnType::Double, &daSalesTax::TurnOverTax},
        {"Surcharge", ColumnType::Double, &daSalesTax::Surcharge},
        {"CST", ColumnType::Integer, &daSalesTax::CST},
        {"SetOffFactor", ColumnType::Double, &daSalesTax::SetOffFactor},
        {"TaxType", ColumnType::Integer, &daSalesTax::TaxType},
        {"TaxClass", ColumnType::Text, &daSalesTax::TaxClass},
        {"PostTxn", ColumnType::Text, &daSalesTax::PostTxn},
        {"PostTxnAccCode", ColumnType::Text, &daSalesTax::PostTxnAccCode, InsertRule::NullWhenEmpty,
         UpdateRule::NullWhenEmpty},
    };
    return columns;
}

void daSalesTax::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daSalesTax::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daSalesTax. Function: DeleteRecords.");
}

bool daSalesTax::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daSalesTax. Function: UpdateRecords.");
}

bool daSalesTax::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daSalesTax. Function: InsertRecords.");
}

}  // namespace veltrano
