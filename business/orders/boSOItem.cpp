#include "business/orders/boSOItem.h"

#include "business/items/boItem.h"
#include "business/items/boSalesTax.h"
#include "business/orders/OrderSaving.h"
#include "data/orders/daSOItem.h"

namespace veltrano {

namespace {

void Fill(boSOItem& line, daSOItem& row) {
    row.SOItemId = line.SOItemId;
    row.SOId = line.SOId;
    row.ItemCode = line.Item()->itemcode;
    row.Narration = line.Narration;
    row.Quantity = line.Quantity;
    row.Rate = line.Rate;
    row.DiscPercent = line.DiscPercent;
    row.SalesTaxId = line.SalesTax()->TaxID;
    row.SalesTaxRate = line.SalesTaxRate;
    row.ConfirmationNo = line.ConfirmationNo;
    row.AgreedRate = line.AgreedRate;
}

}  // namespace

const std::shared_ptr<boSalesTax>& boSOItem::SalesTax() { return HeldObject(salesTax_); }
const std::shared_ptr<boItem>& boSOItem::Item() { return HeldObject(item_); }

bool boSOItem::Add() {
    return WriteRecord<daSOItem>(RecordWrite::Insert, "Business Object: boSOItem. Method: ADD",
                                 [&](daSOItem& row) { Fill(*this, row); });
}

bool boSOItem::Edit() {
    return WriteRecord<daSOItem>(RecordWrite::Update, "Business Object: boSOItem. Method: Edit", [&](daSOItem& row) {
        RequireKey(SOItemId, "SOItemId");
        Fill(*this, row);
    });
}

bool boSOItem::Delete() {
    return WriteRecord<daSOItem>(RecordWrite::Delete, "Business Object: boSOItem. Method: Delete", [&](daSOItem& row) {
        RequireKey(SOItemId, "SOItemId");
        row.SOItemId = SOItemId;
        row.SOId = SOId;
    });
}

}  // namespace veltrano
