// The closing stock as the books hold it against the stock valuation at cost
// on the year's last day: CS1's credit (what the trading account closes
// with), CK1's debit (the asset held against it) and the valuation's
// figure. The year-end asks about them before it carries a year; a document
// saved late in a carried year is told when it has moved the valuation away
// from the journal. Reads AccountMaster and the stock documents.
// Read next: app/yearend/ClosingStockQuestion.h, data/stock/StockValue.h.
#pragma once

#include <string>

#include "common/Date.h"

namespace veltrano {

class Connection;

struct ClosingStockAccount {
    bool exists = false;
    double closing = 0;  // credit positive, at paise
    std::string title;
};

struct ClosingStockFigures {
    ClosingStockAccount cs1, ck1;
    double valued = 0;  // the stock valuation at cost on the day

    double Credited() const { return cs1.closing > 0 ? cs1.closing : 0; }
    double Held() const { return -ck1.closing; }
};

ClosingStockFigures ReadClosingStock(Connection& company, const Date& yearEnd);

// A balance with its side: "124,200.00 Dr", or "0.00" when nil.
std::string ClosingBalanceText(double signedCredit);

// Said after a document saved in a year already carried forward, when the
// year's closing stock is journaled and the valuation at cost of its last
// day now differs from it: by how much, and what to do. Empty otherwise.
std::string ClosingStockDriftNote(Connection& company, const Date& yearEnd);

}  // namespace veltrano
