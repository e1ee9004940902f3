// One item line of a purchase bill (table PurchaseDetail): the received
// stock line it bills, quantity, rate, the quantity the rate is per
// (PerUnitOfMeasure, a number as the purchase bill screen writes it: the
// rate is divided by it) and the discount percentage, every digit kept.
// The caller gives PurchaseNumber, year, EntryNo and PInvItemID; Edit and
// Delete address the line's own row by PurchaseNumber, year and EntryNo, so
// the other lines of the bill stay. An empty PurchaseNumber is refused.
// Read next: boPurchaseDetails.h, boPurchaseHeader.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boStockItems;

class boPurchaseDetail : public boObject {
public:
    bool Edit();
    bool Delete();
    bool Add();

    double DiscPercent = 0;
    double PerUnitOfMeasure = 0;
    std::int32_t EntryNo = 0;
    std::string StockItemID;
    std::string PInvItemID;
    // The financial-year code of the bill (708 for 2007-08).
    double year = 0;
    double Rate = 0;
    double Quantity = 0;
    std::string PurchaseNumber;

    // The stock line billed, as the collection read it; never saved here.
    const std::shared_ptr<boStockItems>& StockItems();
    void SetStockItems(std::shared_ptr<boStockItems> value) { stockItems_ = std::move(value); }

private:
    std::shared_ptr<boStockItems> stockItems_;
};

}  // namespace veltrano
