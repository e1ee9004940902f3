#include "data/lots/daStockItemMfgDoc.h"

namespace veltrano {

std::span<const daColumn<daStockItemMfgDoc>> daStockItemMfgDoc::Columns() {
    using C = daColumn<daStockItemMfgDoc>;
    static const C columns[] = {
        {"StockMfgDocId", ColumnType::Text, &daStockItemMfgDoc::StockMfgDocId, InsertRule::Value, UpdateRule::Key},
        {"StockItemId", ColumnType::Text, &daStockItemMfgDoc::StockItemId},
        {"RG23DNo", ColumnType::Text, &daStockItemMfgDoc::RG23DNo},
        {"MfgrCode", ColumnType::Text, &daStockItemMfgDoc::MfgrCode},
        {"MfgrExInvNo", ColumnType::Text, &daStockItemMfgDoc::MfgrExInvNo},
        {"MfgrExInvDate", ColumnType::Text, &daStockItemMfgDoc::MfgrExInvDate},
        {"MfgrExInvQty", ColumnType::Double, &daStockItemMfgDoc::MfgrExInvQty},
        {"UnitAssVal", ColumnType::Text, &daStockItemMfgDoc::UnitAssVal},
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
