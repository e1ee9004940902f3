/*
 * Stores and reads the rates and tax at which a stock line is priced. On a save CopyInto flattens
 * the object into a row, reducing the tax head to its id. On a read the head is looked up again
 * from that id, while the rate comes from the row itself. Both ids must be set before Add, Edit or
 * Delete, as together they identify the row.
 */
#include "business/stock/boStockItemValue.h"

#include "business/items/boSalesTax.h"
#include "business/items/boSalesTaxes.h"
#include "data/core/daRecord.h"
#include "data/stock/daStockItemValue.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boStockItemValues. Function: Add ",
                               "Business Object: boStockItemValues. Property: Get Item ",
                               "Business Object: boStockItemValues. Property: Get Count ",
                               "Business Object: boStockItemValues. Sub: Remove ",
                               "Business Object: boStockItemValues. Property: Get NewEnum ",
                               "Business Object: boStockItemValues. Sub: Initial ",
                               "Business Object: boStockItemValues. Method: ReadAll"};

// The object is taken by non-const reference because SalesTaxId() may have to create a blank head.
// That keeps the TaxID read below from following a null pointer.
void CopyInto(boStockItemValue& v, daStockItemValue& row) {
    row.StockItemId = v.StockItemID;
    row.InvItemID = v.InvItemID;
    row.Quantity = v.Quantity;
    row.BaseRate = v.BaseRate;
    row.AfterDiscRate = v.AfterDiscRate;
    row.BeforeTaxRate = v.BeforeTaxRate;
    row.AfterTaxRate = v.AfterTaxRate;
    row.NetRate = v.NetRate;
    row.SalesTaxId = v.SalesTaxId()->TaxID;
    // The SalesTax column holds the rate applied, not an amount; ReadAll puts it back into
    // SalesTaxRate.
    row.SalesTax = v.SalesTaxRate;
}

}  // namespace

const std::shared_ptr<boSalesTax>& boStockItemValue::SalesTaxId() { return HeldObject(salesTax_); }

bool boStockItemValue::Add() {
    return WriteRecord<daStockItemValue>(RecordWrite::Insert, "Business Object: boStockItemValue. Method: ADD",
                                         [&](daStockItemValue& row) { CopyInto(*this, row); });
}

bool boStockItemValue::Edit() {
    return WriteRecord<daStockItemValue>(RecordWrite::Update, "Business Object: boStockItemValue. Method: Edit",
                                         [&](daStockItemValue& row) { CopyInto(*this, row); });
}

bool boStockItemValue::Delete() {
    return WriteRecord<daStockItemValue>(RecordWrite::Delete, "Business Object: boStockItemValue. Method: Delete",
                                         [&](daStockItemValue& row) {
                                             // Both ids are needed: with the line's id alone, the
                                             // row meant could not be told from those other
                                             // documents keep for the same line.
                                             row.StockItemId = StockItemID;
                                             row.InvItemID = InvItemID;
                                         });
}

boStockItemValues::boStockItemValues() : boCollection<boStockItemValue>(kTexts) {}

// The key joins both ids because one line can have several rows. Rows (S1, S1) and (S1, N7) are
// held side by side, whereas keyed by S1 alone they would clash.
bool boStockItemValues::ReadAll(std::string_view StockItemID, std::string_view InvItemID) {
    Clear();
    return ReadAllFrom([&](daReadAll& reader) { return reader.GetStockItemValue(StockItemID, InvItemID); },
                       [&](const daStockItemValue& row) {
                           auto v = std::make_shared<boStockItemValue>();
                           v->StockItemID = row.StockItemId;
                           v->InvItemID = row.InvItemID;
                           v->Quantity = row.Quantity;
                           v->BaseRate = row.BaseRate;
                           v->AfterDiscRate = row.AfterDiscRate;
                           v->BeforeTaxRate = row.BeforeTaxRate;
                           v->AfterTaxRate = row.AfterTaxRate;
                           v->NetRate = row.NetRate;
                           // A head no longer in the master leaves the row
                           // without one; the read goes on.
                           if (!row.SalesTaxId.empty()) {
                               // A new list is made and read for each row that names a head, so a
                               // long result costs one extra lookup per such row.
                               boSalesTaxes heads;
                               heads.Initial(Holder());
                               // Item is called only after both tests pass: the first says that
                               // something was read, the second that this very id is among it.
                               if (heads.ReadAll(row.SalesTaxId) && heads.Contains(row.SalesTaxId))
                                   v->SetSalesTaxId(heads.Item(row.SalesTaxId));
                           }
                           // Taken from the row whether or not a head was found. A line saved at 4
                           // still reads 4 after the head's own rate has moved to 5.
                           v->SalesTaxRate = row.SalesTax;
                           return v;
                       },
                       [](const boStockItemValue& v) { return CompositeKey({v.StockItemID, v.InvItemID}); });
}

}  // namespace veltrano
