// A manufacturer's document of a receipt line (table StockItemMfgDoc): the
// register entry, the manufacturer and its excise invoice, the supplier's
// quantities, the unit assessable value and the duty rates and the three
// round-offs that the excise credit is taken on. The round-offs are stored at
// three decimals by insert and update alike (AsStored), as every writer of
// the table stores them. Filled by daReadAll::GetStockItemMfgDoc.
// Read next: daStockItemMfgDocLot.h (the lots under it),
// daStockOutItemMfgDoc.h (what despatches drew under it).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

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
    double UnitAssVal = 0;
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

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction and return true when done. A failure (no holder, closed
    // connection, a key already held, or for update and delete no row under
    // the full key) raises the 5555 chain with the member's location text and
    // writes nothing.
    bool InsertRecords();
    // The row as it is stored: the round-offs at three decimals, halves away
    // from zero; MfgrExInvDate ("dd/MM/yyyy") as a date.
    daStockItemMfgDoc AsStored() const;
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
