// SalesTaxMaster as the main program's tax-head model stores it: the same
// table as daSalesTax, written by a column table of its own because the two
// store differently. Here every text is stored as given (an empty posting
// account stays "", never Null) and TaxType and TaxClass are not among the
// columns, so an insert leaves them to the table's defaults and an update
// keeps what they hold. Written through daWriter (InsertRow, UpdateRow,
// DeleteRow) by the tax-head model, clsTax of app/tax.
// Read next: daSalesTax.h (the data-access class), TaxGroups.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

struct TaxHeadRow {
    static constexpr std::string_view kTable = "SalesTaxMaster";
    // TaxID is the key; the other ten columns are stored as given.
    static std::span<const daColumn<TaxHeadRow>> Columns();

    std::string TaxID;
    std::string SalesTax;
    double Rate = 0;
    std::string Form;
    std::string Status;
    double TurnoverTax = 0;
    double Surcharge = 0;
    std::int32_t CST = 0;
    double SetOffFactor = 0;
    std::string PostTxn;
    std::string PostTxnAccCode;
};

}  // namespace veltrano
