// A sales invoice line (table InvoiceDetail): the owning invoice (InvoiceNo,
// Year), the line's number EntryNo within it, its own id SInvItemID, and the
// despatched stock line it bills (StockItemId), with quantity, rate, rate
// unit, discount, surcharge, excise and the gross figures. The writers store
// every column as held, never Null. Filled by daReadAll::GetInvoiceDetail;
// the writers come with the sales invoice issue and build on Columns().
// Read next: daInvoiceHeader.h (the invoice), data/stock/daStockItem.h (the
// stock line billed).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daInvoiceDetail {
public:
    static constexpr std::string_view kTable = "InvoiceDetail";
    // The columns of InvoiceDetail in table order, with their insert and update rules.
    static std::span<const daColumn<daInvoiceDetail>> Columns();

    std::string InvoiceNo;
    std::int32_t Year = 0;
    std::string StockItemId;
    std::string SInvItemID;
    std::int32_t EntryNo = 0;
    double Quantity = 0;
    double Rate = 0;
    double PerUnitOfMeasure = 0;
    double DiscPercent = 0;
    double Surcharge = 0;
    double ED = 0;
    double GrossRate = 0;
    double GrossDisc = 0;
};

}  // namespace veltrano
