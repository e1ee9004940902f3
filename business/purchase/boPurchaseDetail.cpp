#include "business/purchase/boPurchaseDetail.h"

#include "business/orders/OrderSaving.h"
#include "business/stock/boStockItems.h"
#include "data/purchase/daPurchaseDetail.h"

namespace veltrano {

namespace {

void Fill(const boPurchaseDetail& line, daPurchaseDetail& row) {
    RequireKey(line.PurchaseNumber, "PNumber");
    row.PNumber = line.PurchaseNumber;
    row.Quantity = line.Quantity;
    row.Rate = line.Rate;
    row.Year = line.year;
    row.PInvItemID = line.PInvItemID;
    row.StockItemId = line.StockItemID;
    row.EntryNo = line.EntryNo;
    row.PerUnitOfMeasure = line.PerUnitOfMeasure;
    row.DiscPercent = line.DiscPercent;
}

}  // namespace

const std::shared_ptr<boStockItems>& boPurchaseDetail::StockItems() { return HeldObject(stockItems_); }

bool boPurchaseDetail::Add() {
    return WriteRecord<daPurchaseDetail>(RecordWrite::Insert, "Business Object: boPurchaseDetail. Method: ADD",
                                         [&](daPurchaseDetail& row) { Fill(*this, row); });
}

bool boPurchaseDetail::Edit() {
    return WriteRecord<daPurchaseDetail>(RecordWrite::Update, "Business Object: boPurchaseDetail. Method: Edit",
                                         [&](daPurchaseDetail& row) { Fill(*this, row); });
}

bool boPurchaseDetail::Delete() {
    return WriteRecord<daPurchaseDetail>(RecordWrite::Delete, "Business Object: boPurchaseDetail. Method: Delete",
                                         [&](daPurchaseDetail& row) { Fill(*this, row); });
}

}  // namespace veltrano
