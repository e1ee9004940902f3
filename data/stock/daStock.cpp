/*
 * Writes the header row of a stock document through the shared writers, steered by one table that
 * pairs a column with the member holding its value and its insert and update rules. Initial must
 * hand over the connection holder first; a writer then passes on that holder, the record itself
 * and its own location text.
 */
#include "data/stock/daStock.h"

#include <string_view>

#include "data/core/daWriter.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daStock . Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daStock . Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daStock . Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daStock>> daStock::Columns() {
    using C = daColumn<daStock>;
    static const C columns[] = {
        {"StockID", ColumnType::Text, &daStock::StockID, InsertRule::Value, UpdateRule::Key},
        // The visible number and the key are set once, by the insert.
        {"DocNo", ColumnType::Text, &daStock::DocNo, InsertRule::Value, UpdateRule::Never},
        {"DocDate", ColumnType::Date, &daStock::DocDate},
        {"DocType", ColumnType::Text, &daStock::DocType},
        {"Consignor", ColumnType::Text, &daStock::Consignor},
        {"Consignee", ColumnType::Text, &daStock::Consignee},
    };
    return columns;
}

void daStock::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

// The namespace prefix is needed: a plain InsertRecords here would find this member, which takes
// no arguments, and not the shared writer.
bool daStock::InsertRecords() { return veltrano::InsertRecords(common_.get(), *this, kInsertLocation); }

bool daStock::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

bool daStock::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano
