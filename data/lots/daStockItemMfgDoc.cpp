#include "data/lots/daStockItemMfgDoc.h"

#include "common/Numbers.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

namespace {

// The unit value is carried as text and stored as the number it holds; a
// text that is no number fails the write instead of reaching the column.
void ReadUnitAssVal(daStockItemMfgDoc& doc, const Value& value) { doc.UnitAssVal = NumberText(value.AsDouble()); }

Value WrittenUnitAssVal(const daStockItemMfgDoc& doc) {
    if (doc.UnitAssVal.empty()) return Value(0.0);
    const auto number = PlainNumber(doc.UnitAssVal);
    if (!number) throw Error(kErrTypeMismatch, "Veltrano", "Type mismatch");
    return Value(*number);
}

}  // namespace

std::span<const daColumn<daStockItemMfgDoc>> daStockItemMfgDoc::Columns() {
    using C = daColumn<daStockItemMfgDoc>;
    static const C columns[] = {
        {"StockMfgDocId", ColumnType::Text, &daStockItemMfgDoc::StockMfgDocId, InsertRule::Value, UpdateRule::Key},
        {"StockItemId", ColumnType::Text, &daStockItemMfgDoc::StockItemId},
        {"RG23DNo", ColumnType::Text, &daStockItemMfgDoc::RG23DNo},
        {"MfgrCode", ColumnType::Text, &daStockItemMfgDoc::MfgrCode},
        {"MfgrExInvNo", ColumnType::Text, &daStockItemMfgDoc::MfgrExInvNo},
        // A date kept as text: Null when empty, a text that is no date fails.
        {"MfgrExInvDate", ColumnType::Date, &daStockItemMfgDoc::MfgrExInvDate},
        {"MfgrExInvQty", ColumnType::Double, &daStockItemMfgDoc::MfgrExInvQty},
        {"UnitAssVal", ColumnType::Double, &ReadUnitAssVal, InsertRule::Value, UpdateRule::Value, &WrittenUnitAssVal},
        {"ExDutyPercent", ColumnType::Single, &daStockItemMfgDoc::ExDutyPercent},
        {"ExDutyAmt", ColumnType::Double, &daStockItemMfgDoc::ExDutyAmt},
        {"ExDutyEduCess", ColumnType::Single, &daStockItemMfgDoc::ExDutyEduCess},
        {"ExDutyEduCessAmt", ColumnType::Double, &daStockItemMfgDoc::ExDutyEduCessAmt},
        {"SuppQty", ColumnType::Double, &daStockItemMfgDoc::SuppQty},
        {"SuppRG23DNo", ColumnType::Text, &daStockItemMfgDoc::SuppRG23DNo},
        {"SuppQtyBF", ColumnType::Double, &daStockItemMfgDoc::SuppQtyBF},
        {"AddlDuty1UnitVal", ColumnType::Double, &daStockItemMfgDoc::AddlDuty1UnitVal},
        {"AddlDuty1Percent", ColumnType::Single, &daStockItemMfgDoc::AddlDuty1Percent},
        {"PFCharges", ColumnType::Double, &daStockItemMfgDoc::PFCharges},
        {"SHEduCessPercent", ColumnType::Single, &daStockItemMfgDoc::SHEduCessPercent},
        {"SHEduCessAmt", ColumnType::Double, &daStockItemMfgDoc::SHEduCessAmt},
    };
    return columns;
}

}  // namespace veltrano
