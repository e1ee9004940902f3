// One item line of a sales invoice (table InvoiceDetail): the despatched
// stock line it bills, quantity, rate, the quantity the rate is per
// (PerUnitOfMeasure, a number as the invoice screens write it), discount,
// surcharge and excise percentages (every digit kept) and the gross figures.
// The caller gives InvoiceNo, year, EntryNo and SInvItemID; Edit and Delete
// address the line's own row by InvoiceNo, year and EntryNo, so the other
// lines of the invoice stay. An empty InvoiceNo is refused.
// Read next: boInvoiceDetails.h, boInvoiceHeader.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boStockItems;

class boInvoiceDetail : public boObject {
public:
    bool Delete();
    bool Edit();
    bool Add();

    double GrossDisc = 0;
    double GrossRate = 0;
    double ED = 0;
    double Surcharge = 0;
    double DiscPercent = 0;
    double PerUnitOfMeasure = 0;
    double Rate = 0;
    double Quantity = 0;
    std::int32_t EntryNo = 0;
    std::string SInvItemID;
    std::string StockItemID;
    std::int32_t year = 0;
    std::string InvoiceNo;

    // The stock line billed, as the collection read it; never saved here.
    const std::shared_ptr<boStockItems>& StockItems();
    void SetStockItems(std::shared_ptr<boStockItems> value) { stockItems_ = std::move(value); }

private:
    std::shared_ptr<boStockItems> stockItems_;
};

}  // namespace veltrano
