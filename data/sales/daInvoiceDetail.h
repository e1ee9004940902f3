// A sales invoice line (table InvoiceDetail): the owning invoice (InvoiceNo,
// Year), the line's number EntryNo within it, its own id SInvItemID, and the
// despatched stock line it bills (StockItemId), with quantity, rate, rate
// unit, discount, surcharge, excise and the gross figures. The writers store
// every column as held, never Null. Filled by daReadAll::GetInvoiceDetail.
// Read next: daInvoiceHeader.h (the invoice), data/stock/daStockItem.h (the
// stock line billed).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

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

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. Update and delete
    // address the line by InvoiceNo, Year and EntryNo. A failure (no
    // holder, closed connection, a refused value, a key already held, or for
    // update and delete a key no row has) raises the 5555 chain with the
    // member's location text and writes nothing.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
