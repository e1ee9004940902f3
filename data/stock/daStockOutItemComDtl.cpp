#include "data/stock/daStockOutItemComDtl.h"

#include <string_view>

#include "data/core/daWriter.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daStockOutItemComDtl . Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daStockOutItemComDtl . Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daStockOutItemComDtl . Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daStockOutItemComDtl>> daStockOutItemComDtl::Columns() {
    using C = daColumn<daStockOutItemComDtl>;
    static const C columns[] = {
        {"StockItemId", ColumnType::Text, &daStockOutItemComDtl::StockItemId, InsertRule::Value, UpdateRule::Key},
        {"Rate", ColumnType::Double, &daStockOutItemComDtl::Rate},
        {"PerUnitOfMeasure", ColumnType::Double, &daStockOutItemComDtl::PerUnitOfMeasure},
        {"DiscPercent", ColumnType::Single, &daStockOutItemComDtl::DiscPercent},
        {"Surcharge", ColumnType::Single, &daStockOutItemComDtl::Surcharge},
        {"ED", ColumnType::Single, &daStockOutItemComDtl::ED},
    };
    return columns;
}

void daStockOutItemComDtl::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daStockOutItemComDtl::InsertRecords() { return veltrano::InsertRecords(common_.get(), *this, kInsertLocation); }

bool daStockOutItemComDtl::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

bool daStockOutItemComDtl::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano
