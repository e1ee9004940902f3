/*
 * Saves one invoice line through the shared WriteRecord, which is told whether to insert, update
 * or delete and is given Fill to load the row. The stock line held in memory takes no part in a
 * save; only its id, StockItemID, is written.
 */
#include "business/sales/boInvoiceDetail.h"

#include "business/orders/OrderSaving.h"
#include "business/stock/boStockItems.h"
#include "data/sales/daInvoiceDetail.h"

namespace veltrano {

namespace {

// The number is checked before anything is copied. Delete uses Fill as well, so it too refuses a
// line without an invoice number.
void Fill(const boInvoiceDetail& line, daInvoiceDetail& row) {
    RequireKey(line.InvoiceNo, "InvoiceNo");
    row.InvoiceNo = line.InvoiceNo;
    row.Year = line.year;
    row.StockItemId = line.StockItemID;
    row.SInvItemID = line.SInvItemID;
    row.EntryNo = line.EntryNo;
    row.Quantity = line.Quantity;
    row.Rate = line.Rate;
    row.PerUnitOfMeasure = line.PerUnitOfMeasure;
    row.DiscPercent = line.DiscPercent;
    row.Surcharge = line.Surcharge;
    row.ED = line.ED;
    row.GrossRate = line.GrossRate;
    row.GrossDisc = line.GrossDisc;
}

}  // namespace

// A line that was given no stock line reads as an empty collection, so callers can loop over the
// result without a null check.
const std::shared_ptr<boStockItems>& boInvoiceDetail::StockItems() { return HeldObject(stockItems_); }

bool boInvoiceDetail::Add() {
    return WriteRecord<daInvoiceDetail>(RecordWrite::Insert, "Business Object: boInvoiceDetail. Method: ADD",
                                        [&](daInvoiceDetail& row) { Fill(*this, row); });
}

bool boInvoiceDetail::Edit() {
    return WriteRecord<daInvoiceDetail>(RecordWrite::Update, "Business Object: boInvoiceDetail. Method: Edit",
                                        [&](daInvoiceDetail& row) { Fill(*this, row); });
}

bool boInvoiceDetail::Delete() {
    return WriteRecord<daInvoiceDetail>(RecordWrite::Delete, "Business Object: boInvoiceDetail. Method: Delete",
                                        [&](daInvoiceDetail& row) { Fill(*this, row); });
}

}  // namespace veltrano
