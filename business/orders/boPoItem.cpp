/*
 * Saves single purchase order lines and terms by copying each object into its data row inside
 * WriteRecord. The Add, Edit and Delete methods differ in the kind of write they pass and in how
 * much of the row they fill. Edit and Delete check the object's own id within the callback, ahead
 * of the copying, while Add expects the order to have set the ids already.
 */
#include "business/orders/boPoItem.h"

#include "business/items/boItem.h"
#include "business/items/boSalesTax.h"
#include "business/orders/OrderSaving.h"
#include "data/orders/daPOTC.h"
#include "data/orders/daPoItem.h"

namespace veltrano {

namespace {

// The line is not const because Item() and SalesTax() are non-const accessors. Both results are
// used without a null test, so this relies on HeldObject giving a real object for a line with no
// item or tax head.
void Fill(boPoItem& line, daPoItem& row) {
    row.POItemId = line.POItemId;
    row.POId = line.POId;
    row.ItemCode = line.Item()->itemcode;
    row.Narration = line.Narration;
    row.Quantity = line.Quantity;
    row.Rate = line.Rate;
    row.DiscPercent = line.DiscPercent;
    // Two different things with similar names: the row's SalesTaxId takes the tax head's code, its
    // SalesTax the rate, such as 12.5.
    row.SalesTaxId = line.SalesTax()->TaxID;
    row.SalesTax = line.SalesTaxRate;
    row.ConfirmationNo = line.ConfirmationNo;
    row.AgreedRate = line.AgreedRate;
    row.DeliveryDate = line.DeliveryDate;
}

void Fill(const boPOTC& term, daPOTC& row) {
    row.POTCId = term.TermsId;
    row.POId = term.POId;
    row.AttributeType = term.AttributeType;
    row.Narration = term.Narration;
}

}  // namespace

const std::shared_ptr<boSalesTax>& boPoItem::SalesTax() { return HeldObject(salesTax_); }
const std::shared_ptr<boItem>& boPoItem::Item() { return HeldObject(item_); }

bool boPoItem::Add() {
    return WriteRecord<daPoItem>(RecordWrite::Insert, "Business Object: boPoItem. Method: ADD",
                                 [&](daPoItem& row) { Fill(*this, row); });
}

bool boPoItem::Edit() {
    return WriteRecord<daPoItem>(RecordWrite::Update, "Business Object: boPoItem. Method: Edit", [&](daPoItem& row) {
        RequireKey(POItemId, "POItemId");
        Fill(*this, row);
    });
}

bool boPoItem::Delete() {
    return WriteRecord<daPoItem>(RecordWrite::Delete, "Business Object: boPoItem. Method: Delete", [&](daPoItem& row) {
        RequireKey(POItemId, "POItemId");
        // A delete needs no more than the ids, so the line's item and tax head are not touched.
        row.POItemId = POItemId;
        row.POId = POId;
    });
}

bool boPOTC::Add() {
    return WriteRecord<daPOTC>(RecordWrite::Insert, "Business Object: boPOTC. Method: ADD",
                               [&](daPOTC& row) { Fill(*this, row); });
}

bool boPOTC::Edit() {
    return WriteRecord<daPOTC>(RecordWrite::Update, "Business Object: boPOTC. Method: Edit", [&](daPOTC& row) {
        RequireKey(TermsId, "TermsId");
        Fill(*this, row);
    });
}

bool boPOTC::Delete() {
    return WriteRecord<daPOTC>(RecordWrite::Delete, "Business Object: boPOTC. Method: Delete", [&](daPOTC& row) {
        RequireKey(TermsId, "TermsId");
        row.POTCId = TermsId;
        row.POId = POId;
    });
}

}  // namespace veltrano
