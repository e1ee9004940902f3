// The company's quotation settings (the Par columns the quotation screen
// reads) and the visible quotation number they shape. A style names a
// prefix and a suffix around the serial ("Q/FY/" gives Q/0708/0001 in
// 2007-08, "Q/FYMM/" Q/070805/0001 in May, "Q/Party/" Q/<abbreviation>/...,
// "Q/SrNo/F-Y" Q/0001/07-08); the serial is written with the number format
// ("0000": at least four digits). The next number follows the largest
// numeric serial among stored numbers of exactly that shape, so Q/0708/9999
// is followed by Q/0708/10000, a number of another shape never counts and
// a "%" in an abbreviation matches only itself.
// Read next: common/Numbering.h, data/core/StoredSerials.h.
#pragma once

#include <string>
#include <string_view>

#include "common/Date.h"
#include "common/Numbering.h"

namespace veltrano {

class Connection;

struct QuotationSettings {
    bool autoNumbering = false;  // a Null switch reads as off
    std::string numberStyle;
    std::string numberFormat;
    std::string salesTaxReg, cSalesTaxReg, salesTaxAuthNo;
    std::string companyName;
    std::string companyAddress;  // Address1, a blank, Address2
    std::string companyPhones;   // "Tel: " telephone " Fax: " fax
    bool perUOMReqd = false;
    bool lineLevelDisc = false;
    bool lineLevelSurcharge = false;
};

// The first Par row; every setting empty or off when there is none.
QuotationSettings ReadQuotationSettings(Connection& db);

// The shape of the number for the year code, date and party abbreviation.
// A style text not listed is the serial alone.
NumberStyle QuotationNumberStyle(std::string_view style, std::string_view format, int yearCode, const Date& date,
                                 std::string_view partyAbbr);

// The next number of that shape among Quotation.QuotationNo.
std::string NextQuotationNumber(Connection& db, const QuotationSettings& settings, int yearCode, const Date& date,
                                std::string_view partyAbbr);

}  // namespace veltrano
