// The company's order settings (the Par columns of one order series, "PO" or
// "SO") and the visible order number they shape. The style comes from the
// one table of number styles (common/NumberStyles.h), party styles carrying
// the party's abbreviation; the next serial follows the largest numeric one
// among stored numbers of exactly that shape, found in SQL, so PO/999 is
// followed by PO/1000 and then PO/1001.
// Read next: common/NumberStyles.h, data/core/StoredSerials.h.
#pragma once

#include <string>
#include <string_view>

#include "common/Date.h"
#include "common/Numbering.h"

namespace veltrano {

class Connection;

struct OrderSettings {
    bool autoNumbering = false;
    std::string numberStyle;
    std::string numberFormat;
    bool lineLevelDisc = false;
    bool lineLevelSalesTax = false;
    bool agreedRate = false;
    // Purchase orders only: one order-level sales-tax head (else the terms
    // get a tax sentence), excise duty and commission fields.
    bool orderLevelSalesTax = false;
    bool orderLevelED = false;
    bool commission = false;
};

// `series` is "PO" or "SO"; every switch off when there is no Par row.
OrderSettings ReadOrderSettings(Connection& db, std::string_view series);

NumberStyle OrderNumberStyle(const OrderSettings& settings, int yearCode, const Date& date, std::string_view partyAbbr);

// The next number of that shape in `column` of `table`.
std::string NextOrderNumber(Connection& db, std::string_view table, std::string_view column,
                            const OrderSettings& settings, int yearCode, const Date& date, std::string_view partyAbbr);

// The same as the order screens number: they know only the plain, year,
// month, party and serial-then-year styles of their own series (`table`,
// "PO" or "SO") and the three "O/" ones; any other style text numbers by the
// serial alone.
std::string NextScreenOrderNumber(Connection& db, std::string_view table, std::string_view column,
                                  const OrderSettings& settings, int yearCode, const Date& date,
                                  std::string_view partyAbbr);

}  // namespace veltrano
