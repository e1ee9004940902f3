// A ledger account (table AccountMaster, key Accountcode): its place in the
// chart (category and sub-category), title, opening and running balances
// with their credit/debit flags, interest and tax-deduction settings and
// credit control. The account code is the sub-category code followed by a
// serial (daReadAll::GetMaxAccountNo proposes the next). Filled by
// daReadAll::GetAccounts; the writers come with the accounts issue and build
// on Columns().
// Read next: daCategory.h (the chart above it), daTransaction.h (postings).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daAccount {
public:
    static constexpr std::string_view kTable = "AccountMaster";
    // The columns of AccountMaster in table order, with their insert and update rules.
    static std::span<const daColumn<daAccount>> Columns();

    std::string Categorycode;
    std::string Subcategorycode;
    std::string accountcode;
    std::string Accounttitle;
    double Openingbal = 0;
    bool Obcrdr = false;
    double Turnovercr = 0;
    double Turnoverdr = 0;
    double Closingbal = 0;
    bool Cbcrdr = false;
    bool Closed = false;
    std::string Description;
    double Depreciation = 0;
    double Interest = 0;
    bool InterestCrDr = false;
    double TDS = 0;
    bool TDSCrDr = false;
    std::string AccountMap;
    std::string MachineNo;
    bool TBOBCrDr = false;
    double TBOpeningBal = 0;
    bool TrialBalance = false;
    double InterestRate = 0;
    bool NoTDS = false;
    double CreditLimit = 0;
    std::int32_t CreditDays = 0;
    bool CreditLock = false;
    double CreditLockLevel = 0;
};

}  // namespace veltrano
