// The next visible number of a stock document, the one rule the stock
// screens and the stock business objects number by: the company's style and
// picture around the serial after the largest stored one of the document
// type's series. Types "14" and "37" share one series (one unique index of
// the company schema guards it, and one series lock); a challan cum invoice
// ("35") counts with the year's sales invoices, whose numbers it shares.
// Read next: common/NumberStyles.h (the styles), StoredSerials.h (the draw).
#pragma once

#include <string>
#include <string_view>

namespace veltrano {

class Connection;

struct StockSeries {
    std::string numberStyle;   // Par's style text, "GRF/FY/" and the like
    std::string numberFormat;  // the serial's picture, "0000"
    int yearCode = 0;          // 2007-08 is 708
    bool comInvNoDiff4ExInv = false;
};

// The proposed number of a document of `docType` dated in `month` (1..12).
std::string NextStockDocNo(Connection& db, const StockSeries& series, std::string_view docType, int month);

}  // namespace veltrano
