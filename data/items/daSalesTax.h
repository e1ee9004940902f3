// A sales-tax code (table SalesTaxMaster, key TaxID): a group name ("CST",
// "LST", "VAT", "ST", "TE") followed by a counter of at least two digits
// (VAT01), with its rate, form, surcharge and turnover tax, set-off factor
// and the account its tax is posted to (Null when none). daReadAll::NewTaxCode
// proposes the next code of a group. Filled by daReadAll::GetSalesTax;
// InsertRecords writes a new code through the generic writers of
// data/core/daWriter.h.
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
    // The writers run on the holder's open connection inside the caller's
    // transaction; a failure (a code already held, a text too long, for
    // update and delete a code no row has) raises the 5555 chain with the
    // member's location text and writes nothing.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
