// One row of a cash or bank voucher (table CashDetail, key VoucherNo + Year +
// EntryNo): the account on the other side with its amount and side, the
// bill the row settles (kind TransType "S", "P", "C" or "D", its number
// pendingvoucherno and year PVoucherYear, the bill's pending amount pamount
// when it was picked) and the cheque or draft that carried the money, with
// its clearing by bank reconciliation. Dates are text properties
// ("dd/MM/yyyy"); an empty ChqDate or ClearingDate is stored as Null.
// The settlement of the bill is the voucher screen's (app/accounts
// BillSettlement.h), not this writer's.
// Read next: daCashHeader.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daCashDetail {
public:
    static constexpr std::string_view kTable = "CashDetail";
    // The columns of CashDetail in table order, with their insert and update rules.
    static std::span<const daColumn<daCashDetail>> Columns();

    std::string voucherno;
    std::int32_t Year = 0;
    std::int32_t EntryNo = 0;
    std::string voucherdate;
    std::string AccountNo;
    std::string Narration;
    std::string TransType;
    double amount = 0;
    bool om = false;
    std::string InstrumentNo;
    std::string pendingvoucherno;
    bool crdr = false;
    std::int32_t PVoucherYear = 0;
    double pamount = 0;
    std::string ChqDate;
    std::string Bank;
    std::string Branch;
    bool Cleared = false;
    std::string ClearingDate;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // As daCashHeader's writers, for the one row of this voucher, year and
    // entry number. DeleteRecords removes that row alone.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
