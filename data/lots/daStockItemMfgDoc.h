// A manufacturer's document of a receipt line (table StockItemMfgDoc): the
// register entry, the manufacturer and its excise invoice, the supplier's
// quantities, the unit assessable value (carried as text) and the duty rates
// and amounts that the excise credit is taken on. Filled by
// daReadAll::GetStockItemMfgDoc.
// Read next: daStockItemMfgDocLot.h (the lots under it),
// daStockOutItemMfgDoc.h (what despatches drew under it).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daStockItemMfgDoc {
public:
    static constexpr std::string_view kTable = "StockItemMfgDoc";
    // The columns of StockItemMfgDoc in table order, with their insert and update rules.
    static std::span<const daColumn<daStockItemMfgDoc>> Columns();

    std::string StockMfgDocId;
    std::string StockItemId;
    std::string RG23DNo;
    std::string MfgrCode;
    std::string MfgrExInvNo;
    std::string MfgrExInvDate;
    double MfgrExInvQty = 0;
    double SuppQty = 0;
    std::string UnitAssVal;
    double ExDutyPercent = 0;
    double ExDutyEduCess = 0;
    std::string SuppRG23DNo;
    double SuppQtyBF = 0;
    double AddlDuty1UnitVal = 0;
    double AddlDuty1Percent = 0;
    double PFCharges = 0;
    double SHEduCessPercent = 0;
    double SHEduCessAmt = 0;
    double ExDutyAmt = 0;
    double ExDutyEduCessAmt = 0;
};

}  // namespace veltrano
