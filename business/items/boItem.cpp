/*
 * Moves a product between the object and its daItem row. Add and Edit share CopyInto, so both
 * store the same substitutes for empty values, and both write the full set of columns: whatever
 * the caller left unset replaces what was stored. Delete sets just the code, after asking which
 * documents hold the product.
 */
#include "business/items/boItem.h"

#include "business/items/boAttribute.h"
#include "business/items/boItemClass.h"
#include "data/core/daCommon.h"
#include "data/items/ItemUsage.h"
#include "data/items/daItem.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

namespace {

std::string BlankWhenEmpty(const std::string& text) { return text.empty() ? std::string(" ") : text; }
// Replaces exactly 0: a price quoted per 0 is stored per 1, while per 12 stays 12 and a negative
// quantity passes as it is.
std::int32_t OneWhenZero(std::int32_t perUom) { return perUom == 0 ? 1 : perUom; }

// The item is not const because reading its category or class may create the object.
void CopyInto(boItem& item, daItem& row) {
    row.ItemCode = item.itemcode;
    row.ItemDesc = item.ItemDesc;
    row.AttributeNo = item.AttributeNo()->AttributeNo;
    row.AddlSpecs = item.AddlSpecs;
    // With no class set, Classification() supplies a new one whose ICNo is 0, so 0 is stored and
    // no null pointer is followed.
    row.ICNo = item.Classification()->ICNo;
    row.BasicSpecs = item.BasicSpecs;
    row.UOM = BlankWhenEmpty(item.UOM);
    row.Price = item.Price;
    row.PerUOM = OneWhenZero(item.PerUOM);
    row.Discount = BlankWhenEmpty(item.Discount);
    row.UnitAssVal = item.UnitAssVal;
    row.PurchasePrice = item.PurchasePrice;
    row.PurchasePricePerUOM = OneWhenZero(item.PurchasePricePerUOM);
    row.ReorderLevel = item.ReorderLevel;
    row.MinOrdQty = item.MinOrdQty;
    row.Make = BlankWhenEmpty(item.Make);
    row.ListPrice = item.ListPrice;
    row.ListPricePerUOM = OneWhenZero(item.ListPricePerUOM);
}

}  // namespace

const std::shared_ptr<boAttribute>& boItem::AttributeNo() { return HeldObject(attribute_); }
const std::shared_ptr<boItemClass>& boItem::Classification() { return HeldObject(class_); }

bool boItem::Add() {
    return WriteRecord<daItem>(RecordWrite::Insert, "Business Object: boItem. Method: ADD",
                               [&](daItem& row) { CopyInto(*this, row); });
}

bool boItem::Edit() {
    return WriteRecord<daItem>(RecordWrite::Update, "Business Object: boItem.Method: Edit",
                               [&](daItem& row) { CopyInto(*this, row); });
}

bool boItem::Delete() {
    return WriteRecord<daItem>(RecordWrite::Delete, "Business Object: boItem.Method: Delete", [&](daItem& row) {
        // The usage text doubles as the answer: empty means the product is free, otherwise it
        // follows the heading on a new line of the message.
        const std::string holders = ProductUsage(*Holder()->Connection(), itemcode);
        if (!holders.empty()) {
            throw Error(kErrRelatedRecord, kBusinessSource, std::string(kProductInUseHeading) + "\n" + holders);
        }
        row.ItemCode = itemcode;
    });
}

}  // namespace veltrano
