/*
 * Reads product rows into objects and resolves the category and class numbers of each row into
 * full objects. Every lookup uses a short-lived collection on this collection's holder, so it
 * reads through the same connection state as the product query. A number of 0, or one that finds
 * no row, leaves that link unset and the product is still returned.
 */
#include "business/items/boItems.h"

#include <string>

#include "business/items/boAttributes.h"
#include "business/items/boItemClasses.h"
#include "data/items/daItem.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boItems. Function: Add ",
                               "Business Object: boItems. Property: Get Item",
                               "Business Object: boItems. Property: Get Count",
                               "Business Object: boItems. Sub: remove",
                               "Business Object: boItems. Property: Get NewEnum",
                               "Business Object: boItems. Sub:Initial ",
                               "Business Object: boItems. Method: ReadAll"};

}  // namespace

boItems::boItems() : boCollection<boItem>(kTexts) {}

bool boItems::ReadAll(std::string_view itemcode, std::int32_t ICNo) {
    // A given code wins and the class is passed as 0, so a product is found whichever class the
    // caller named.
    return ReadAllFrom(
        [&](daReadAll& reader) { return itemcode.empty() ? reader.GetItem({}, ICNo) : reader.GetItem(itemcode, 0); },
        [&](const daItem& row) {
            auto item = std::make_shared<boItem>();
            item->itemcode = row.ItemCode;
            item->ItemDesc = row.ItemDesc;
            // Lookups are made per row and not shared between rows: 100 products with both a
            // category and a class cost 200 further reads, plus one for each class that has a
            // tariff.
            if (row.AttributeNo != 0) {
                boAttributes categories;
                categories.Initial(Holder());
                const std::string key = std::to_string(row.AttributeNo);
                if (categories.ReadAll(row.AttributeNo) && categories.Contains(key)) {
                    item->SetAttributeNo(categories.Item(key));
                }
            }
            item->AddlSpecs = row.AddlSpecs;
            if (row.ICNo != 0) {
                boItemClasses classes;
                classes.Initial(Holder());
                const std::string key = std::to_string(row.ICNo);
                // FillItem stays false here, which ends the recursion: a class list read with
                // products calls boItems::ReadAll, which reads the class again but not its
                // products. The class set on a product is thus a new object, separate from the one
                // whose list holds the product, and a change to one does not show in the other.
                if (classes.ReadAll(row.ICNo) && classes.Contains(key)) item->SetClassification(classes.Item(key));
            }
            item->BasicSpecs = row.BasicSpecs;
            item->UOM = row.UOM;
            item->Price = row.Price;
            item->PerUOM = row.PerUOM;
            item->Discount = row.Discount;
            item->UnitAssVal = row.UnitAssVal;
            item->PurchasePrice = row.PurchasePrice;
            item->PurchasePricePerUOM = row.PurchasePricePerUOM;
            item->ReorderLevel = row.ReorderLevel;
            item->MinOrdQty = row.MinOrdQty;
            item->Make = row.Make;
            item->ListPrice = row.ListPrice;
            item->ListPricePerUOM = row.ListPricePerUOM;
            return item;
        },
        [](const boItem& item) { return item.itemcode; });
}

}  // namespace veltrano
