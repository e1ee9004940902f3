// A purchase bill line (table PurchaseDetail): the owning bill (PNumber,
// Year), its own id PInvItemID, the line's number EntryNo within the bill,
// and the received stock line it bills (column StockItemID, property
// StockItemId), with quantity, rate, rate unit and discount. The writers
// store every column as held, never Null, and address one line by PNumber,
// Year and EntryNo; PInvItemID is written by the insert only, so a stale id
// cannot orphan the line's value row. Filled by
// daReadAll::GetPurchaseDetails.
// Read next: daPurchaseHeader.h (the bill), data/stock/daStockItem.h (the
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

class daPurchaseDetail {
public:
    static constexpr std::string_view kTable = "PurchaseDetail";
    // The columns of PurchaseDetail in table order, with their insert and update rules.
    static std::span<const daColumn<daPurchaseDetail>> Columns();

    std::string PNumber;
    double Quantity = 0;
    double Rate = 0;
    double Year = 0;
    std::string PInvItemID;
    std::string StockItemId;
    std::int32_t EntryNo = 0;
    double PerUnitOfMeasure = 0;
    double DiscPercent = 0;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // As daPurchaseHeader's writers, for the one line of the key.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
