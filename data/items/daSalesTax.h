// A sales-tax code (table SalesTaxMaster, key TaxID): a group name ("CST",
// "LST", "VAT", "ST", "TE") followed by a counter of at least two digits
// (VAT01), with its rate, form, surcharge and turnover tax, set-off factor
// and the account its tax is posted to. daReadAll::NewTaxCode proposes the
// next code of a group. Filled by daReadAll::GetSalesTax. The writers store
// the properties unchanged except PostTxnAccCode, which both insert and
// update store as Null when it is empty or only blanks (a code with blanks
// around it is kept as given).
// Read next: data/core/daReadAll.h (NewTaxCode).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daSalesTax {
public:
    static constexpr std::string_view kTable = "SalesTaxMaster";
    // The columns of SalesTaxMaster in table order, with their insert and update rules.
    static std::span<const daColumn<daSalesTax>> Columns();

    std::string TaxID;
    std::string SalesTax;
    double Rate = 0;
    std::string Form;
    std::string Status;
    double TurnOverTax = 0;
    double Surcharge = 0;
    std::int32_t CST = 0;
    double SetOffFactor = 0;
    std::int32_t TaxType = 0;
    std::string TaxClass;
    std::string PostTxn;
    std::string PostTxnAccCode;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // Writers on the holder's open connection inside the caller's
    // transaction; true when done, otherwise the 5555 chain with the
    // member's location text and nothing written. Update never changes TaxID.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
